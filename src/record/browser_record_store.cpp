#include "record/browser_record_store.h"

#include "product.h"

#include "record/record_csv.h"
#include "ui/page_storage.h"

#include <algorithm>

namespace tav {

namespace {

const QString kSheetPrefix = QStringLiteral("tavelmo.record.sheet.");
const QString kSchemaKey = QStringLiteral("tavelmo.record.schema");
const QString kRecordingKey = QStringLiteral("tavelmo.record.recording");

QString sheetKey(const QString& id) { return kSheetPrefix + id; }

// The records of stored rows; rows that cannot be read are left out.
QList<SheetRecord> fromRows(const QStringList& rows)
{
    QByteArray csv = RecordsToCsv({});
    for (const QString& row : rows)
        csv += row.toUtf8() + "\r\n";
    return RecordsFromCsv(csv).records;
}

} // namespace

BrowserRecordStore::BrowserRecordStore()
{
    const std::optional<QString> schema = pageStorageRead(kSchemaKey);
    bool readable = true;
    const int version = schema ? schema->toInt(&readable) : kSchemaVersion;
    if (!readable || version < 1) {
        state_ = State::Refused;
        problem_ = QStringLiteral("このブラウザーに残っている記録が読めません。そのままにして、記録はしません。");
    } else if (version > kSchemaVersion) {
        state_ = State::ReadOnly;
        problem_ = QStringLiteral("このブラウザーの記録は、新しい版の " TAVELMO_NAME " で作られています。読むだけにして、記録は書き足しません。");
    } else {
        state_ = State::Ready;
    }
}

bool BrowserRecordStore::write(const SheetRecord& record)
{
    if (!RecordFault(record).isEmpty())
        return false;
    if (!pageStorageRead(kSchemaKey) && !pageStorageWrite(kSchemaKey, QString::number(kSchemaVersion)))
        return false;
    return pageStorageWrite(sheetKey(record.id), RecordCsvRow(record));
}

bool BrowserRecordStore::add(const SheetRecord& record) { return writable() && write(record); }

bool BrowserRecordStore::setChild(const QString& id, const QString& child)
{
    if (!writable())
        return false;
    const std::optional<QString> row = pageStorageRead(sheetKey(id));
    QList<SheetRecord> records = row ? fromRows({*row}) : QList<SheetRecord>();
    if (records.size() != 1)
        return false;
    records[0].child = child;
    return write(records[0]);
}

QList<SheetRecord> BrowserRecordStore::all() const
{
    if (state_ == State::Refused)
        return {};
    QStringList rows;
    for (const QString& key : pageStorageKeys(kSheetPrefix))
        if (const std::optional<QString> row = pageStorageRead(key))
            rows << *row;
    QList<SheetRecord> records = fromRows(rows);
    std::stable_sort(records.begin(), records.end(),
                     [](const SheetRecord& a, const SheetRecord& b) { return a.finished < b.finished; });
    return records;
}

// All or none: what was written before a refusal (the storage full) is taken out again.
std::optional<int> BrowserRecordStore::merge(const QList<SheetRecord>& records)
{
    if (!writable())
        return std::nullopt;
    QStringList written;
    for (const SheetRecord& r : records) {
        if (pageStorageRead(sheetKey(r.id)))
            continue;
        if (!write(r)) {
            for (const QString& id : written)
                pageStorageRemove(sheetKey(id));
            return std::nullopt;
        }
        written << r.id;
    }
    return int(written.size());
}

bool BrowserRecordStore::recordingOn() const
{
    return state_ != State::Refused && pageStorageRead(kRecordingKey).value_or(QStringLiteral("on")) != QLatin1String("off");
}

bool BrowserRecordStore::setRecordingOn(bool on)
{
    return writable() && pageStorageWrite(kRecordingKey, on ? QStringLiteral("on") : QStringLiteral("off"));
}

} // namespace tav
