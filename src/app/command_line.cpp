#include "app/command_line.h"

#include "app/worksheets.h"
#include "paper/names.h"
#include "paper/pdf_pages.h"
#include "ui/system.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <map>

namespace tav {

namespace {

struct OptionSpec {
    const char* name;
    bool takesValue;
};

constexpr OptionSpec kOptions[] = {{"--type", true},  {"--level", true}, {"--sheets", true},  {"--answers", false},
                                   {"--names", true}, {"--seed", true},  {"--output", true}, {"--help", false},
                                   {"--version", false}};

const OptionSpec* findOption(const QString& name)
{
    for (const OptionSpec& o : kOptions)
        if (name == QLatin1String(o.name))
            return &o;
    return nullptr;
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

// Why the output cannot be written, or nothing when it can be tried.
QString outputProblem(const QString& output)
{
    if (output.isEmpty())
        return QStringLiteral("ファイル名が空です");
    if (output == QLatin1String("-"))
        return {};
    const QFileInfo target(output);
    if (target.isDir())
        return QStringLiteral("フォルダです。ファイル名を指定して下さい");
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists() || !folder.isDir())
        return QStringLiteral("フォルダ %1 がありません").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isWritable())
        return QStringLiteral("フォルダ %1 に書き込めません").arg(QDir::toNativeSeparators(folder.filePath()));
    return {};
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

// The argument at `i` and, for an option that takes one, its value (which moves `i` on).
Failure readOption(const QStringList& arguments, int& i, Given& given)
{
    const QString& argument = arguments[i];
    if (!argument.startsWith(QLatin1String("--")))
        return failure(argument, QString(), QStringLiteral("知らない引数です (tavelmo --help で使い方を表示)"));
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    const QString name = equals < 0 ? argument : argument.left(equals);
    const OptionSpec* option = findOption(name);
    if (!option)
        return failure(name, QString(), QStringLiteral("知らないオプションです (tavelmo --help で使い方を表示)"));
    QString value;
    if (!option->takesValue) {
        if (equals >= 0)
            return failure(name, argument.mid(equals + 1), QStringLiteral("このオプションに値は付けません"));
        value = QLatin1String("");
    } else if (equals >= 0) {
        value = argument.mid(equals + 1);
    } else if (i + 1 < arguments.size()) {
        value = arguments[++i];
    } else {
        return failure(name, QString(), QStringLiteral("値がありません"));
    }
    if (given.values.count(name))
        return failure(name, value, QStringLiteral("二度指定されています"));
    given.values[name] = value;
    return std::nullopt;
}

Failure readTypeAndLevel(const Given& given, WorksheetRequest& r)
{
    if (!given.has("--type"))
        return failure(QStringLiteral("--type"), QString(), QStringLiteral("種類 (1 から 6) の指定がありません"));
    const std::optional<int> type = numberIn(given.valueOf("--type"), 1, 6);
    if (!type)
        return failure(QStringLiteral("--type"), given.valueOf("--type"),
                       QStringLiteral("種類は 1 から 6 の数です (1 足し算、2 引き算、3 掛け算、4 割り算、5 余り付き、6 複合計算)"));
    r.type = *type;

    if (r.type == 6 && given.has("--level"))
        return failure(QStringLiteral("--level"), given.valueOf("--level"),
                       QStringLiteral("種類 6 (複合計算) にはレベルがありません"));
    if (r.type != 6) {
        if (!given.has("--level"))
            return failure(QStringLiteral("--level"), QString(),
                           QStringLiteral("レベル (1 から 4) の指定がありません"));
        const std::optional<int> level = numberIn(given.valueOf("--level"), 1, 4);
        if (!level)
            return failure(QStringLiteral("--level"), given.valueOf("--level"), QStringLiteral("レベルは 1 から 4 の数です"));
        r.level = *level;
    }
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
    if (const QString problem = outputProblem(r.output); !problem.isEmpty())
        return failure(QStringLiteral("--output"), r.output, problem);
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
    if (names->isEmpty())
        return failure(QStringLiteral("--names"), path, QStringLiteral("名前が 1 つもありません"));
    if (names->size() > kMaxSheets)
        return failure(QStringLiteral("--names"), path,
                       QStringLiteral("名前が %1 を超えています (%2)").arg(kMaxSheets).arg(names->size()));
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
    for (int i = 0; i < arguments.size(); ++i)
        if (Failure failed = readOption(arguments, i, given))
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
        "  tavelmo --type 種類 [--level レベル] [--sheets 枚数] [--answers]\n"
        "          [--names ファイル] [--seed 種] --output ファイル.pdf\n"
        "      窓を開かずに、問題用紙 (と正解付きの用紙) を A4 縦の PDF に書き出します。\n"
        "      1 枚 1 枚が、窓で「問題 原稿」を選んで印刷したときと同じページです。\n"
        "\n"
        "オプション:\n"
        "  --type 種類        1 足し算、2 引き算、3 掛け算、4 割り算、5 余り付き、6 複合計算\n"
        "  --level レベル     1 から 4。種類 1 から 5 には必要、種類 6 には指定しません\n"
        "  --sheets 枚数      1 から 1000 (省略すると 1)。1 枚ごとに新しい問題を作ります\n"
        "  --answers          各問題用紙の次のページに、その正解付きの用紙を入れます\n"
        "  --names ファイル   UTF-8 のテキストで、1 行に 1 人の名前 (空行は飛ばします)。\n"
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
        "終了状態: 0 書き出した、1 書き出せなかった、2 引数の誤り (何も書き出しません)\n");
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
    // The target is opened before the toolkit starts, so that an output that cannot be
    // written is reported on its own line like every other wrong argument.
    PdfPages pages;
    QString error;
    if (!pages.open(line.request.output, WorksheetTitle(line.request), &error)) {
        writeText(stderr, QStringLiteral("tavelmo: --output \"%1\": %2\n").arg(line.request.output, error));
        return 2;
    }
    // No display is needed or wanted: the pages are drawn off screen whatever the session has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The toolkit sees only the program's name, so that no option of ours is taken for one of its own.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    QApplication app(toolkitArgc, toolkitArgv);
    return WriteWorksheets(line.request, pages);
}

} // namespace tav
