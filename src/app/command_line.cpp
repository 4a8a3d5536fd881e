#include "app/command_line.h"

#include "product.h"

#include "app/program.h"
#include "app/stop_signals.h"
#include "app/worksheets.h"
#include "paper/names.h"
#include "paper/pdf_pages.h"
#include "sheet/problem_types.h"
#include "ui/system.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QRegularExpression>

#include <cstdio>
#include <map>
#include <utility>

namespace tav {

namespace {

struct OptionSpec {
    const char* name;  // as the parser knows it, without the leading "--"
    bool takesValue;
};

constexpr OptionSpec kOptions[] = {{"type", true},  {"level", true}, {"sheets", true},  {"answers", false},
                                   {"names", true}, {"seed", true},  {"output", true}, {"help", false},
                                   {"version", false}, {"answer-code", false}};

bool takesValue(const QString& name)
{
    for (const OptionSpec& o : kOptions)
        if (name == QLatin1String(o.name))
            return o.takesValue;
    return false;
}

CommandLine failure(const QString& option, const QString& value, const QString& why)
{
    CommandLine result;
    result.action = CommandLine::Action::Error;
    QString named = option;
    if (!value.isNull())
        named += QStringLiteral(" \"%1\"").arg(value);
    result.error = QStringLiteral("tavelmo: %1: %2").arg(named, why);
    return result;
}

// A whole number in lo..hi written in plain digits.
std::optional<int> numberIn(const QString& text, int lo, int hi)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int value = text.toInt();
    if (value < lo || value > hi)
        return std::nullopt;
    return value;
}

std::optional<qint64> wholeNumber(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!whole.match(text).hasMatch() || !ok)
        return std::nullopt;
    return value;
}

// The types as the help and a wrong --type list them: "1 足し算、2 引き算、…".
QString typeList()
{
    QStringList types;
    for (int type = 1; type <= kTypeCount; ++type)
        types << QStringLiteral("%1 %2").arg(type).arg(QString::fromUtf8(TypeCaption(type)));
    return types.join(QStringLiteral("、"));
}

// The options as given: option -> value (empty for a switch).
struct Given {
    std::map<QString, QString> values;
    bool has(const char* name) const { return values.count(QLatin1String(name)) != 0; }
    QString valueOf(const char* name) const
    {
        const auto it = values.find(QLatin1String(name));
        return it == values.end() ? QString() : it->second;
    }
};

// Each step below answers with the failure that ends the reading, or nothing to go on.
using Failure = std::optional<CommandLine>;

// Splits the arguments with QCommandLineParser, which reads a value after a space or an "=",
// takes the next argument as a value whatever it looks like (--seed -42), and finds unknown
// options. It reads on past a fault and accepts repeats, so the list is parsed one more
// argument at a time: the first start of it that shows a fault ends with the argument to blame.
class Splitter {
public:
    Splitter()
    {
        for (const OptionSpec& o : kOptions)
            parser_.addOption(QCommandLineOption(QString::fromLatin1(o.name), QString(),
                                                 o.takesValue ? QStringLiteral("value") : QString()));
    }

    Failure split(const QStringList& arguments, Given& given)
    {
        bool isValue = false;  // the next argument is the value of the option before it
        for (qsizetype end = 1; end <= arguments.size(); ++end) {
            const bool parsed = parser_.parse(QStringList{QStringLiteral("tavelmo")} + arguments.first(end));
            const bool wasValue = std::exchange(isValue, awaitsValue());
            if (isValue && end == arguments.size())
                return failure(QStringLiteral("--") + parser_.optionNames().last(), QString(), QStringLiteral("値がありません"));
            if (isValue)
                continue;
            if (Failure failed = wasValue ? std::nullopt : refused(arguments[end - 1], parsed))
                return failed;
            if (Failure failed = repeated())
                return failed;
        }
        for (const QString& name : parser_.optionNames())
            given.values[QStringLiteral("--") + name] = takesValue(name) ? parser_.value(name) : QStringLiteral("");
        return std::nullopt;
    }

private:
    // The last option found takes a value that is not there yet.
    bool awaitsValue() const
    {
        const QStringList found = parser_.optionNames();
        return !found.isEmpty() && takesValue(found.last()) && parser_.values(found.last()).size() < found.count(found.last());
    }

    // A fault of the argument that is not a value, the last one read.
    Failure refused(const QString& argument, bool parsed) const
    {
        // The parser would take every argument after "--" as a positional one.
        if (argument == QLatin1String("--"))
            return failure(argument, QString(), QStringLiteral("知らないオプションです (tavelmo --help で使い方を表示)"));
        // Not a value and not a long option: a positional argument, or short options (there are none).
        if (!argument.startsWith(QLatin1String("--")))
            return failure(argument, QString(), QStringLiteral("知らない引数です (tavelmo --help で使い方を表示)"));
        if (!parser_.unknownOptionNames().isEmpty())
            return failure(QStringLiteral("--") + parser_.unknownOptionNames().last(), QString(),
                           QStringLiteral("知らないオプションです (tavelmo --help で使い方を表示)"));
        // Known, and refused: the only fault left is a switch given a value.
        if (!parsed)
            return failure(QStringLiteral("--") + parser_.optionNames().last(), argument.mid(argument.indexOf(QLatin1Char('=')) + 1),
                           QStringLiteral("このオプションに値は付けません"));
        return std::nullopt;
    }

    // The option just read was given before; named with its second value.
    Failure repeated() const
    {
        const QStringList found = parser_.optionNames();
        if (found.isEmpty() || found.count(found.last()) < 2)
            return std::nullopt;
        const QString& name = found.last();
        return failure(QStringLiteral("--") + name, takesValue(name) ? parser_.values(name).last() : QStringLiteral(""),
                       QStringLiteral("二度指定されています"));
    }

    QCommandLineParser parser_;
};

Failure readTypeAndLevel(const Given& given, WorksheetRequest& r)
{
    if (!given.has("--type"))
        return failure(QStringLiteral("--type"), QString(), QStringLiteral("種類 (1 から %1) の指定がありません").arg(kTypeCount));
    const std::optional<int> type = numberIn(given.valueOf("--type"), 1, kTypeCount);
    if (!type)
        return failure(QStringLiteral("--type"), given.valueOf("--type"),
                       QStringLiteral("種類は 1 から %1 の数です (%2)").arg(kTypeCount).arg(typeList()));
    r.type = *type;

    if (!TypeHasLevels(r.type)) {
        if (given.has("--level"))
            return failure(QStringLiteral("--level"), given.valueOf("--level"),
                           QStringLiteral("種類 %1 (%2) にはレベルがありません").arg(r.type).arg(QString::fromUtf8(TypeCaption(r.type))));
        return std::nullopt;
    }
    if (!given.has("--level"))
        return failure(QStringLiteral("--level"), QString(), QStringLiteral("レベル (1 から %1) の指定がありません").arg(kLevelCount));
    const std::optional<int> level = numberIn(given.valueOf("--level"), 1, kLevelCount);
    if (!level)
        return failure(QStringLiteral("--level"), given.valueOf("--level"), QStringLiteral("レベルは 1 から %1 の数です").arg(kLevelCount));
    r.level = *level;
    return std::nullopt;
}

Failure readSheetsAndSeed(const Given& given, WorksheetRequest& r)
{
    if (given.has("--sheets")) {
        if (given.has("--names"))
            return failure(QStringLiteral("--sheets"), given.valueOf("--sheets"),
                           QStringLiteral("--names と一緒には使えません (名前 1 つに 1 枚)"));
        const std::optional<int> sheets = numberIn(given.valueOf("--sheets"), 1, kMaxSheets);
        if (!sheets)
            return failure(QStringLiteral("--sheets"), given.valueOf("--sheets"),
                           QStringLiteral("枚数は 1 から %1 の数です").arg(kMaxSheets));
        r.sheets = *sheets;
    }

    r.answers = given.has("--answers");
    r.answerCode = given.has("--answer-code");

    if (given.has("--seed")) {
        const std::optional<qint64> seed = wholeNumber(given.valueOf("--seed"));
        if (!seed)
            return failure(QStringLiteral("--seed"), given.valueOf("--seed"),
                           QStringLiteral("種は整数です (-9223372036854775808 から 9223372036854775807)"));
        r.seed = seed;
    }
    return std::nullopt;
}

Failure readOutput(const Given& given, WorksheetRequest& r)
{
    if (!given.has("--output"))
        return failure(QStringLiteral("--output"), QString(),
                       QStringLiteral("書き出す PDF ファイルの指定がありません (標準出力なら -)"));
    r.output = given.valueOf("--output");
    if (const std::optional<Reason> why = WhyNotWritable(r.output))
        return failure(QStringLiteral("--output"), r.output, why->text());
    return std::nullopt;
}

// The names file, read now so that a missing or empty one stops the run before any page.
Failure readNames(const Given& given, WorksheetRequest& r)
{
    if (!given.has("--names"))
        return std::nullopt;
    const QString path = given.valueOf("--names");
    QString error;
    const std::optional<QStringList> names = ReadNames(path, &error);
    if (!names)
        return failure(QStringLiteral("--names"), path, error);
    switch (CheckNameCount(names->size())) {
    case NameCount::None:
        return failure(QStringLiteral("--names"), path, QStringLiteral("名前が 1 つもありません"));
    case NameCount::TooMany:
        return failure(QStringLiteral("--names"), path,
                       QStringLiteral("名前が %1 を超えています (%2)").arg(kMaxSheets).arg(names->size()));
    case NameCount::Fits:
        break;
    }
    r.names = *names;
    r.sheets = int(names->size());
    return std::nullopt;
}

// The request the options make; the first check that fails is the one reported.
Failure readRequest(const Given& given, WorksheetRequest& r)
{
    for (auto step : {readTypeAndLevel, readSheetsAndSeed, readOutput, readNames})
        if (Failure failed = step(given, r))
            return failed;
    return std::nullopt;
}

void reportOutputFault(const QString& output, const Reason& why)
{
    writeText(stderr, QStringLiteral("tavelmo: --output \"%1\": %2\n").arg(output, why.text()));
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    CommandLine result;
    if (arguments.isEmpty())
        return result;
    if (arguments.contains(QStringLiteral("--help"))) {
        result.action = CommandLine::Action::Help;
        return result;
    }
    if (arguments.contains(QStringLiteral("--version"))) {
        result.action = CommandLine::Action::Version;
        return result;
    }
    Given given;
    if (Failure failed = Splitter().split(arguments, given))
        return *failed;
    if (Failure failed = readRequest(given, result.request))
        return *failed;
    result.action = CommandLine::Action::Worksheets;
    return result;
}

QString HelpText()
{
    return QStringLiteral(
        "使い方:\n"
        "  tavelmo\n"
        "      ドリルの窓を開きます。\n"
        "  tavelmo --no-record\n"
        "      ドリルの窓を開きます。終わったドリルを記録しません (みんなで使うパソコンに)。\n"
        "  tavelmo --worksheet-window\n"
        "      プリント作りの窓を開きます。下と同じプリントを、窓で選んで保存・印刷します。\n"
        "  tavelmo --record-window\n"
        "      きろくの窓を開きます。終わったドリルの時間と点数を、グラフと表で見られます。\n"
        "  tavelmo --record-csv ファイル [--child 名前]\n"
        "      記録を CSV (UTF-8、Excel で開ける形) に書き出します。- なら標準出力へ。\n"
        "  tavelmo --record-import ファイル\n"
        "      その CSV の記録のうち、まだないものを読み込みます。\n"
        "  tavelmo --site-sheet アドレス --output ファイル.pdf\n"
        "      ブラウザー版のサイトのアドレスを、QR コードと文字で A4 の 1 ページにします。\n"
        "  tavelmo --type 種類 [--level レベル] [--sheets 枚数] [--answers] [--answer-code]\n"
        "          [--names ファイル] [--seed 種] --output ファイル.pdf\n"
        "      窓を開かずに、問題用紙 (と正解付きの用紙) を A4 縦の PDF に書き出します。\n"
        "      1 枚 1 枚が、窓で「問題 原稿」を選んで印刷したときと同じページです。\n"
        "\n"
        "オプション:\n"
        "  --type 種類        %1\n"
        "  --level レベル     1 から 4。種類 1 から 5 には必要、種類 6 には指定しません\n"
        "  --sheets 枚数      1 から 1000 (省略すると 1)。1 枚ごとに新しい問題を作ります\n"
        "  --answers          各問題用紙の次のページに、その正解付きの用紙を入れます\n"
        "  --answer-code      各問題用紙の右下に、正解を読み取れる QR コードを入れます\n"
        "                     (例: 1:8 2:12 … 16:96...4。... の後は余り)\n"
        "  --names ファイル   UTF-8 か Shift_JIS のテキストで、1 行に 1 人の名前 (空行は飛ばします)。\n"
        "                     1 人に 1 枚、名前欄に名前を、その上に今日の日付を入れます。\n"
        "                     --sheets とは一緒に使えません\n"
        "  --seed 種          整数。同じ種なら同じ問題になります。省略すると毎回違う問題です\n"
        "  --output ファイル  書き出す PDF。- なら標準出力へ書きます (例: | lp)。\n"
        "                     ファイルは書き終えてから置き換えるので、途中で失敗しても\n"
        "                     書きかけのファイルは残らず、元のファイルも壊れません\n"
        "  --help             この説明を表示します\n"
        "  --version          版を表示します\n"
        "\n"
        "例:\n"
        "  tavelmo --type 5 --level 2 --sheets 30 --answers --output 余り付き.pdf\n"
        "  tavelmo --type 1 --level 3 --names 3年1組.txt --output - | lp\n"
        "\n"
        "終了状態: 0 書き出した、1 書き出せなかった、2 引数の誤り (何も書き出しません)\n")
        .arg(typeList());
}

QString VersionText()
{
    return QStringLiteral("tavelmo %1\n").arg(QStringLiteral(TAVELMO_VERSION));
}

int RunCommandLine(int argc, char** argv)
{
    prepareStandardStreams();
    const CommandLine line = ParseCommandLine(commandLineArguments(argc, argv));
    switch (line.action) {
    case CommandLine::Action::Help:
        writeText(stdout, HelpText());
        return 0;
    case CommandLine::Action::Version:
        writeText(stdout, VersionText());
        return 0;
    case CommandLine::Action::Error:
        writeText(stderr, line.error + QLatin1Char('\n'));
        return 2;
    case CommandLine::Action::Window:
    case CommandLine::Action::Worksheets:
        break;
    }
    // Made before the pages, and so ended after them: a signal ends the process only once the
    // unfinished file is gone. Standard output leaves no file, and a blocked pipe must not
    // keep the program from ending.
    std::optional<StopSignals> stop;
    if (line.request.output != QLatin1String("-"))
        stop.emplace();
    // The toolkit starts after the target is opened but must outlive the pages: an unfinished
    // file still ends its painter, which needs the toolkit's fonts. It sees only the program's
    // name, so that no option of ours is taken for one of its own.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    std::optional<QApplication> app;
    // The target is opened before the toolkit starts, so that an output that cannot be
    // written is reported on its own line like every other wrong argument.
    PdfPages pages;
    if (!pages.open(line.request.output, WorksheetTitle(line.request))) {
        reportOutputFault(line.request.output, pages.failure());
        return 2;
    }
    // No display is needed or wanted: the pages are drawn off screen whatever the session has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app.emplace(toolkitArgc, toolkitArgv);
    SetUpApplication();
    const WorksheetResult result = WriteWorksheets(line.request, pages, [](int, int) { return !StopRequested(); });
    // A run stopped by a signal says nothing: the signal ends the process once the pages are gone.
    if (result.outcome == WorksheetResult::Outcome::Failed)
        reportOutputFault(line.request.output, result.reason);
    return result.written() ? 0 : 1;
}

} // namespace tav
