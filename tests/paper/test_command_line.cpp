// How the worksheet command line is split into options and values, and which wrong argument is
// reported when there are several. The program is not run: ParseCommandLine is called directly.
#include "app/command_line.h"
#include "test_main.h"

#include <QTest>

namespace {

// The reason printed after an argument that does not begin with "--" (a positional word, a lone
// "-", a single-dash option).
const QString kUnknownArgument = QStringLiteral("知らない引数です (tavelmo --help で使い方を表示)");
// The reason printed after a name that begins with "--" but is no option: a misspelling, capitals,
// or "--" alone.
const QString kUnknownOption = QStringLiteral("知らないオプションです (tavelmo --help で使い方を表示)");

// The outcome as one line: the error itself, or what was asked for.
QString outcome(const tav::CommandLine& line)
{
    using Action = tav::CommandLine::Action;
    // Every action but Worksheets is its own whole outcome; Worksheets falls through so that a
    // row's expected text checks every field of the request at once.
    switch (line.action) {
    case Action::Window: return QStringLiteral("window");
    case Action::Help: return QStringLiteral("help");
    case Action::Version: return QStringLiteral("version");
    case Action::Error: return line.error;
    case Action::Worksheets: break;
    }
    const tav::WorksheetRequest& r = line.request;
    // The switches print as 0 or 1 and an absent seed as "none". For example "--type 5 --level 2
    // --sheets 3 --answers --answer-code --seed 7 --output -" becomes "type 5 level 2 sheets 3
    // answers 1 code 1 seed 7 output -"; an unset level shows 0 and unset sheets 1.
    return QStringLiteral("type %1 level %2 sheets %3 answers %4 code %5 seed %6 output %7")
        .arg(r.type)
        .arg(r.level)
        .arg(r.sheets)
        .arg(int(r.answers))
        .arg(int(r.answerCode))
        .arg(r.seed ? QString::number(*r.seed) : QStringLiteral("none"))
        .arg(r.output);
}

// The whole line the parser reports: program, then the argument, with its value in quotes when it
// has one, then the reason. error("--type \"1\"", twice) gives `tavelmo: --type "1": ` and the
// reason.
QString error(const QString& named, const QString& why)
{
    return QStringLiteral("tavelmo: %1: %2").arg(named, why);
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void splitting_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        const QString twice = QStringLiteral("二度指定されています");
        const QString noValue = QStringLiteral("値がありません");
        const QString switchValue = QStringLiteral("このオプションに値は付けません");
        // Arguments are split on single spaces with empty parts dropped, so "nothing" is an empty
        // list and "--answers=" keeps its empty value.
        auto row = [](const char* name, const QString& args, const QString& expected) {
            QTest::newRow(name) << args.split(QLatin1Char(' '), Qt::SkipEmptyParts) << expected;
        };
        // A complete valid request, so that whatever a row adds to it is the only thing that can
        // go wrong.
        const QString stdOut = QStringLiteral("--type 6 --output -");
        const QString plain = QStringLiteral("type 6 level 0 sheets 1 answers 0 code 0 seed %1 output -");

        row("nothing", QString(), QStringLiteral("window"));
        row("values after a space", QStringLiteral("--type 5 --level 2 --sheets 3 --answers --answer-code --seed 7 --output -"),
            QStringLiteral("type 5 level 2 sheets 3 answers 1 code 1 seed 7 output -"));
        row("values after =", QStringLiteral("--type=5 --level=2 --sheets=3 --answers --answer-code --seed=7 --output=-"),
            QStringLiteral("type 5 level 2 sheets 3 answers 1 code 1 seed 7 output -"));
        // A value after a space may begin with "-"; "--answers" after "--seed" is likewise taken
        // as the seed's value and then fails as no integer.
        row("negative seed after a space", stdOut + QStringLiteral(" --seed -42"), plain.arg(-42));
        row("negative seed after =", stdOut + QStringLiteral(" --seed=-42"), plain.arg(-42));
        row("value that looks like an option", stdOut + QStringLiteral(" --seed --answers"),
            error(QStringLiteral("--seed \"--answers\""),
                  QStringLiteral("種は整数です (-9223372036854775808 から 9223372036854775807)")));
        // Only the first "=" splits name from value, so "5=6" reaches the type check whole.
        row("= inside a value", QStringLiteral("--type=5=6 --output -"),
            error(QStringLiteral("--type \"5=6\""),
                  QStringLiteral("種類は 1 から 6 の数です (1 足し算、2 引き算、3 掛け算、4 割り算、5 余り付き、6 複合計算)")));

        row("positional argument", stdOut + QStringLiteral(" extra"), error(QStringLiteral("extra"), kUnknownArgument));
        row("lone dash", stdOut + QStringLiteral(" -"), error(QStringLiteral("-"), kUnknownArgument));
        row("single-dash option", QStringLiteral("-type 6 --output -"), error(QStringLiteral("-type"), kUnknownArgument));
        row("single-dash letter", stdOut + QStringLiteral(" -h"), error(QStringLiteral("-h"), kUnknownArgument));
        row("unknown option", stdOut + QStringLiteral(" --colour red"), error(QStringLiteral("--colour"), kUnknownOption));
        row("unknown option with =", stdOut + QStringLiteral(" --colour=red"), error(QStringLiteral("--colour"), kUnknownOption));
        row("option in capitals", QStringLiteral("--TYPE 6 --output -"), error(QStringLiteral("--TYPE"), kUnknownOption));
        // "--" is no end of options here; it is reported as an unknown option.
        row("double dash alone", stdOut + QStringLiteral(" -- --answers"), error(QStringLiteral("--"), kUnknownOption));
        row("double dash with =", stdOut + QStringLiteral(" --=x"), error(QStringLiteral("--"), kUnknownOption));

        row("switch with a value", stdOut + QStringLiteral(" --answers=yes"), error(QStringLiteral("--answers \"yes\""), switchValue));
        row("switch with an empty value", stdOut + QStringLiteral(" --answers="), error(QStringLiteral("--answers \"\""), switchValue));
        row("version with a value", QStringLiteral("--version=2"), error(QStringLiteral("--version \"2\""), switchValue));
        row("help with a value", QStringLiteral("--help=2"), error(QStringLiteral("--help \"2\""), switchValue));

        row("missing value at the end", QStringLiteral("--type 6 --output"), error(QStringLiteral("--output"), noValue));
        row("missing value of a repeat", stdOut + QStringLiteral(" --type"), error(QStringLiteral("--type"), noValue));
        // A repeat is reported at its second occurrence with that occurrence's value; a repeated
        // switch shows its empty value "".
        row("option twice", QStringLiteral("--type 6 --type 1 --output -"), error(QStringLiteral("--type \"1\""), twice));
        row("option twice with =", QStringLiteral("--type=6 --output - --type=6"), error(QStringLiteral("--type \"6\""), twice));
        row("switch twice", stdOut + QStringLiteral(" --answers --answers"), error(QStringLiteral("--answers \"\""), twice));
        // A value on a switch is reported rather than the repeat it also is.
        row("switch twice, then with a value", stdOut + QStringLiteral(" --answers --answers=x"),
            error(QStringLiteral("--answers \"x\""), switchValue));

        // When several arguments are wrong, the earliest wins whatever its fault, except that
        // splitting faults are found before any value is checked: "--type 9 extra" reports
        // "extra", not the type.
        row("first: unknown before missing value", QStringLiteral("--colour --type"), error(QStringLiteral("--colour"), kUnknownOption));
        row("first: argument before unknown", QStringLiteral("extra --colour"), error(QStringLiteral("extra"), kUnknownArgument));
        row("first: twice before unknown", QStringLiteral("--type 1 --type 2 --colour"), error(QStringLiteral("--type \"2\""), twice));
        row("first: switch value before twice", QStringLiteral("--answers=1 --type 1 --type 2"),
            error(QStringLiteral("--answers \"1\""), switchValue));
        row("first: splitting before values", QStringLiteral("--type 9 extra"), error(QStringLiteral("extra"), kUnknownArgument));

        // Help wins over every error, even as the value of "--output", and over version; version
        // wins over a "--help" that carries a value.
        row("help anywhere", QStringLiteral("--colour --help"), QStringLiteral("help"));
        row("help as a value", QStringLiteral("--type 6 --output --help"), QStringLiteral("help"));
        row("help before version", QStringLiteral("--version --help"), QStringLiteral("help"));
        row("version anywhere", QStringLiteral("extra --version"), QStringLiteral("version"));
        row("version with a wrong help", QStringLiteral("--help=1 --version"), QStringLiteral("version"));
    }
    void splitting()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        // The parser is called directly on the list, without the program name in front.
        QCOMPARE(outcome(tav::ParseCommandLine(args)), expected);
    }
};

TAVELMO_TEST_MAIN(CommandLineTest)
#include "test_command_line.moc"
