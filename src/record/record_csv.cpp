#include "record/record_csv.h"

#include "product.h"

#include "sheet/problem_types.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>

#include <optional>

namespace tav {

namespace {

enum Column { Finished, Child, Type, Level, Problems, Total, PerProblem, Score, Correction, Misses, Id, ColumnCount };

const QString kDateFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");
// What a spreadsheet may write back after an edit: seconds dropped, no leading zeros.
const QString kDateFormatsRead[] = {kDateFormat, QStringLiteral("yyyy/M/d H:mm:ss"), QStringLiteral("yyyy/M/d H:mm"),
                                    QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm:ss")};
// A spreadsheet takes a cell that begins with one of these for a formula.
const QString kFormulaStarts = QStringLiteral("=+-@\t\r");

QString seconds(double value) { return QString::number(value, 'f', 2); }

// Text cells that a spreadsheet would run as a formula are kept as text by a leading quote,
// which the reader takes off again; a text that begins with a quote gets one more, so that it
// reads back as it was.
bool needsGuard(QChar first) { return kFormulaStarts.contains(first) || first == QLatin1Char('\''); }

QString guarded(const QString& text)
{
    return !text.isEmpty() && needsGuard(text.front()) ? QLatin1Char('\'') + text : text;
}

QString unguarded(const QString& text)
{
    return text.size() > 1 && text.front() == QLatin1Char('\'') && needsGuard(text[1]) ? text.mid(1) : text;
}

QString quoted(const QString& cell)
{
    static const QString special = QStringLiteral(",\"\r\n");
    for (QChar c : cell)
        if (special.contains(c))
            return QLatin1Char('"') + QString(cell).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return cell;
}

QString missesCell(const QList<MissedProblem>& misses)
{
    QStringList lines;
    for (const MissedProblem& m : misses)
        lines << m.problem + m.answer;
    return lines.join(QLatin1Char('\n'));
}

QStringList rowOf(const SheetRecord& r)
{
    QStringList row(ColumnCount);
    row[Finished] = r.finished.toString(kDateFormat);
    row[Child] = guarded(r.child);
    row[Type] = QString::fromUtf8(TypeCaption(r.type));
    row[Level] = r.level ? QString::number(r.level) : QString();
    row[Problems] = QString::number(r.problems);
    row[Total] = seconds(r.totalSeconds);
    row[PerProblem] = seconds(r.secondsPerProblem);
    row[Score] = QString::number(r.score);
    row[Correction] = seconds(r.correctionSecondsPerProblem);
    row[Misses] = missesCell(r.misses);
    row[Id] = r.id;
    return row;
}

QString csvLine(const QStringList& cells)
{
    QStringList out;
    for (const QString& cell : cells)
        out << quoted(cell);
    return out.join(QLatin1Char(','));
}

// RFC 4180 rows; nothing when a quoted cell is never closed.
std::optional<QList<QStringList>> parseCsv(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool inQuotes = false, cellStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c != QLatin1Char('"'))
                cell += c;
            else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                cell += text[++i];
            else
                inQuotes = false;
        } else if (c == QLatin1Char('"')) {
            inQuotes = cellStarted = true;
        } else if (c == QLatin1Char(',')) {
            row << std::exchange(cell, QString());
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            row << std::exchange(cell, QString());
            rows << std::exchange(row, QStringList());
            cellStarted = false;
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    if (inQuotes)
        return std::nullopt;
    if (cellStarted || !row.isEmpty()) {
        row << cell;
        rows << row;
    }
    return rows;
}

std::optional<double> number(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<int> whole(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

int typeNamed(const QString& text)
{
    for (int type = 1; type <= kTypeCount; ++type)
        if (text.trimmed() == QString::fromUtf8(TypeCaption(type)) || text.trimmed() == QString::number(type))
            return type;
    return 0;
}

QDateTime dateOf(const QString& text)
{
    for (const QString& format : kDateFormatsRead) {
        const QDateTime when = QDateTime::fromString(text.trimmed(), format);
        if (when.isValid())
            return when;
    }
    return {};
}

QList<MissedProblem> missesOf(const QString& cell)
{
    QList<MissedProblem> misses;
    for (const QString& line : cell.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(u'＝');
        if (equals < 0)
            misses.append({line, QString()});
        else
            misses.append({line.left(equals + 1), line.mid(equals + 1)});
    }
    return misses;
}

// One row as a record, or why it is not one.
std::optional<SheetRecord> recordOf(const QStringList& row, QString& why)
{
    SheetRecord r;
    r.finished = dateOf(row[Finished]);
    r.child = unguarded(row[Child].trimmed());
    r.type = typeNamed(row[Type]);
    r.level = row[Level].trimmed().isEmpty() ? 0 : whole(row[Level]).value_or(-1);
    r.id = row[Id].trimmed();
    r.misses = missesOf(row[Misses]);
    const std::optional<int> problems = whole(row[Problems]), score = whole(row[Score]);
    const std::optional<double> total = number(row[Total]), per = number(row[PerProblem]), correction = number(row[Correction]);
    if (!problems || !score || !total || !per || !correction) {
        why = QStringLiteral("数の列に数でないものがあります");
        return std::nullopt;
    }
    r.problems = *problems;
    r.score = *score;
    r.totalSeconds = *total;
    r.secondsPerProblem = *per;
    r.correctionSecondsPerProblem = *correction;
    why = RecordFault(r);
    if (!why.isEmpty())
        return std::nullopt;
    return r;
}

QString headerFault(const QStringList& header)
{
    QStringList trimmed;
    for (const QString& cell : header)
        trimmed << cell.trimmed();
    if (trimmed == RecordCsvHeaders())
        return {};
    QStringList missing, extra;
    for (const QString& h : RecordCsvHeaders())
        if (!trimmed.contains(h))
            missing << h;
    for (const QString& h : trimmed)
        if (!RecordCsvHeaders().contains(h))
            extra << h;
    QString why = QStringLiteral(TAVELMO_NAME " の記録の CSV ではありません (1 行目の見出しが違います");
    if (!missing.isEmpty())
        why += QStringLiteral("。ない列: ") + missing.join(QStringLiteral("、"));
    if (!extra.isEmpty())
        why += QStringLiteral("。余分な列: ") + extra.join(QStringLiteral("、"));
    return why + QLatin1Char(')');
}

RecordCsvReading refusal(const QString& why)
{
    RecordCsvReading reading;
    reading.refused = why;
    return reading;
}

} // namespace

QStringList RecordCsvHeaders()
{
    return {QStringLiteral("日時"), QStringLiteral("名前"), QStringLiteral("種類"), QStringLiteral("レベル"),
            QStringLiteral("問題数"), QStringLiteral("計算時間 (秒)"), QStringLiteral("1問 計算時間 (秒)"),
            QStringLiteral("点数"), QStringLiteral("1問 訂正時間 (秒)"), QStringLiteral("間違えた問題"),
            QStringLiteral("記録ID")};
}

QByteArray RecordsToCsv(const QList<SheetRecord>& records)
{
    QString text = csvLine(RecordCsvHeaders()) + QStringLiteral("\r\n");
    for (const SheetRecord& r : records)
        text += RecordCsvRow(r) + QStringLiteral("\r\n");
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString RecordCsvRow(const SheetRecord& record) { return csvLine(rowOf(record)); }

RecordCsvReading RecordsFromCsv(const QByteArray& bytes)
{
    if (bytes.size() > kMaxRecordCsvBytes)
        return refusal(QStringLiteral("ファイルが大きすぎます (%1 MB まで)").arg(kMaxRecordCsvBytes / (1024 * 1024)));
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    if (utf8.hasError())
        return refusal(QStringLiteral("UTF-8 の文字ではないところがあります (Shift_JIS のファイルは、"
                                      "表計算ソフトで「CSV UTF-8」の形式で保存し直して下さい)"));
    const std::optional<QList<QStringList>> rows = parseCsv(text);
    if (!rows)
        return refusal(QStringLiteral("CSV の \" が閉じていません"));
    if (rows->isEmpty())
        return refusal(QStringLiteral("ファイルが空です"));
    if (const QString fault = headerFault(rows->first()); !fault.isEmpty())
        return refusal(fault);
    RecordCsvReading reading;
    QStringList skipped;
    for (qsizetype line = 1; line < rows->size(); ++line) {
        const QStringList& row = rows->at(line);
        if (row.size() == 1 && row.first().trimmed().isEmpty())
            continue;
        QString why = QStringLiteral("列の数が %1 ではありません").arg(int(ColumnCount));
        std::optional<SheetRecord> record = row.size() == ColumnCount ? recordOf(row, why) : std::nullopt;
        if (record) {
            reading.records.append(*record);
            continue;
        }
        ++reading.skippedRows;
        if (skipped.size() < 3)
            skipped << QStringLiteral("%1 行目: %2").arg(line + 1).arg(why);
    }
    if (reading.skippedRows)
        reading.skipped = QStringLiteral("%1 行を読まずに飛ばしました (%2%3)")
                              .arg(reading.skippedRows)
                              .arg(skipped.join(QStringLiteral("、")), reading.skippedRows > 3 ? QStringLiteral("、…") : QString());
    return reading;
}

RecordCsvReading ReadRecordCsvFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refusal(QStringLiteral("ファイルを読めません (%1)").arg(file.errorString()));
    if (file.size() > kMaxRecordCsvBytes)
        return refusal(QStringLiteral("ファイルが大きすぎます (%1 MB まで)").arg(kMaxRecordCsvBytes / (1024 * 1024)));
    // A pipe or a file still growing: never more than the limit and one byte.
    return RecordsFromCsv(file.read(kMaxRecordCsvBytes + 1));
}

} // namespace tav
