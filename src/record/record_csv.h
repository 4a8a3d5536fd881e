#pragma once

#include "record/sheet_record.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tav {

// The CSV file of the record, as a teacher's spreadsheet opens it with the Japanese intact:
// UTF-8 with a byte order mark, CRLF line ends, Japanese headers, one row per sheet, the
// problems answered wrong in one column (one a line, the problem followed by the answer).
QStringList RecordCsvHeaders();
QByteArray RecordsToCsv(const QList<SheetRecord>& records);
// One record's row, without its line end.
QString RecordCsvRow(const SheetRecord& record);

// What a CSV file gave: the records of its good rows, or why the whole file was refused.
// Rows that could not be read are left out and said in one line; an empty file is refused.
struct RecordCsvReading {
    QList<SheetRecord> records;
    QString refused;  // the file as a whole: nothing of it is to be used
    QString skipped;  // which rows were left out and why, in one line; empty when none was
    int skippedRows = 0;
};

inline constexpr qint64 kMaxRecordCsvBytes = 32 * 1024 * 1024;

RecordCsvReading RecordsFromCsv(const QByteArray& bytes);
// Reads the file, refusing one larger than kMaxRecordCsvBytes before reading it.
RecordCsvReading ReadRecordCsvFile(const QString& path);

} // namespace tav
