#include "app/record_command.h"

#include "app/option_values.h"
#include "record/record_csv.h"
#include "record/record_queries.h"
#include "record/sql_record_store.h"
#include "ui/system.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>
#include <optional>

namespace tav {

namespace {

struct RecordRequest {
    QString output;  // --record-csv
    QString input;   // --record-import
    std::optional<QString> child;
    QString error;
};

RecordRequest readArguments(const QStringList& arguments)
{
    const OptionValues options = ReadOptionValues(
        arguments, {QStringLiteral("--record-csv"), QStringLiteral("--record-import"), QStringLiteral("--child")},
        QStringLiteral("記録の CSV"));
    RecordRequest request;
    request.error = options.error;
    request.output = options.value("--record-csv");
    request.input = options.value("--record-import");
    if (options.has("--child"))
        request.child = options.value("--child");
    if (!request.error.isEmpty())
        return request;
    if (options.has("--record-csv") && options.has("--record-import"))
        request.error = QStringLiteral("tavelmo: --record-import: --record-csv と一緒には使えません");
    else if (options.has("--record-import") && request.child)
        request.error = QStringLiteral("tavelmo: --child: --record-import と一緒には使えません");
    else if (request.output.isEmpty() && request.input.isEmpty())
        request.error = QStringLiteral("tavelmo: --record-csv: 書き出す CSV ファイルの指定がありません (標準出力なら -)");
    return request;
}

bool writeCsv(const QString& output, const QByteArray& csv, QString& why)
{
    if (output == QLatin1String("-")) {
        const bool ok = std::fwrite(csv.constData(), 1, size_t(csv.size()), stdout) == size_t(csv.size()) && std::fflush(stdout) == 0;
        if (!ok)
            why = QStringLiteral("標準出力に書けませんでした");
        return ok;
    }
    QSaveFile file(output);
    if (file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size() && file.commit())
        return true;
    why = file.errorString();
    return false;
}

// A CSV file into the user's record: each sheet not there yet, all or none.
int importCsv(const QString& input)
{
    const RecordCsvReading reading = ReadRecordCsvFile(input);
    if (!reading.refused.isEmpty()) {
        writeText(stderr, QStringLiteral("tavelmo: --record-import \"%1\": 読み込みませんでした: %2\n").arg(input, reading.refused));
        return 1;
    }
    SqlRecordStore store(SqlRecordStore::defaultPath());
    const std::optional<int> added = store.merge(reading.records);
    if (!added) {
        const QString why = store.problem().isEmpty() ? QStringLiteral("記録に書き込めませんでした") : store.problem();
        writeText(stderr, QStringLiteral("tavelmo: --record-import \"%1\": 読み込みませんでした: %2\n").arg(input, why));
        return 1;
    }
    writeText(stdout, QStringLiteral("%1 枚を読み込みました (%2 枚はもうありました)\n").arg(*added).arg(reading.records.size() - *added));
    if (!reading.skipped.isEmpty())
        writeText(stderr, QStringLiteral("tavelmo: --record-import \"%1\": %2\n").arg(input, reading.skipped));
    return 0;
}

} // namespace

bool IsRecordCommand(const QStringList& arguments)
{
    for (const QString& argument : arguments)
        for (const char* option : {"--record-csv", "--record-import"})
            if (argument == QLatin1String(option) || argument.startsWith(QLatin1String(option) + QLatin1Char('=')))
                return true;
    return false;
}

int RunRecordCommand(int argc, char** argv)
{
    prepareStandardStreams();
    const RecordRequest request = readArguments(commandLineArguments(argc, argv));
    if (!request.error.isEmpty()) {
        writeText(stderr, request.error + QLatin1Char('\n'));
        return 2;
    }
    // The application finds the SQLite driver beside the program (where Windows keeps it) and
    // names the store's place after the program, as the windows see it; it sees only the
    // program's name.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    QCoreApplication app(toolkitArgc, toolkitArgv);
    QCoreApplication::setApplicationName(QStringLiteral("tavelmo"));
    if (!request.input.isEmpty())
        return importCsv(request.input);
    const QString path = SqlRecordStore::defaultPath();
    QList<SheetRecord> records;
    // Reading makes no store where there is none.
    if (QFileInfo::exists(path)) {
        SqlRecordStore store(path);
        if (store.state() == RecordStore::State::Refused) {
            writeText(stderr, QStringLiteral("tavelmo: --record-csv: ") + store.problem() + QLatin1Char('\n'));
            return 1;
        }
        records = store.all();
    }
    RecordFilter filter;
    filter.child = request.child;
    QString why;
    if (!writeCsv(request.output, RecordsToCsv(Selected(records, filter)), why)) {
        writeText(stderr, QStringLiteral("tavelmo: --record-csv \"%1\": 書き出せませんでした (%2)\n").arg(request.output, why));
        return 1;
    }
    return 0;
}

} // namespace tav
