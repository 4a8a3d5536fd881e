#include "record/sql_record_store.h"

#include "product.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <QVariant>

namespace tav {

namespace {

// "Tav7" in the file's header: a file with another id belongs to another program.
constexpr int kApplicationId = 0x54617637;
const QString kDateFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

const char* const kSchema[] = {
    R"(CREATE TABLE sheet (id TEXT PRIMARY KEY, finished TEXT NOT NULL, type INTEGER NOT NULL,
        level INTEGER NOT NULL, problems INTEGER NOT NULL, total_seconds REAL NOT NULL,
        seconds_per_problem REAL NOT NULL, score INTEGER NOT NULL, correction_seconds REAL NOT NULL,
        child TEXT NOT NULL DEFAULT ''))",
    R"(CREATE TABLE miss (sheet_id TEXT NOT NULL REFERENCES sheet(id), position INTEGER NOT NULL,
        problem TEXT NOT NULL, answer TEXT NOT NULL, PRIMARY KEY (sheet_id, position)))",
    "CREATE INDEX sheet_by_date ON sheet (finished)",
    "CREATE TABLE setting (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
};

QSqlDatabase database(const QString& connection) { return QSqlDatabase::database(connection, false); }

// One statement's first value, or an invalid variant when it fails.
QVariant scalar(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return {};
    return q.value(0);
}

// A text column's value: an empty text, never SQL's NULL.
QVariant text(const QString& value) { return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value); }

bool run(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    return q.exec(sql);
}

// The stored "yyyy-MM-ddTHH:mm:ss", read by position: QDateTime::fromString with a format
// costs tens of microseconds, which ten years of sheets turn into most of a second.
QDateTime storedDate(const QString& text)
{
    if (text.size() != 19)
        return QDateTime::fromString(text, kDateFormat);
    auto number = [&text](int from, int length) { return QStringView(text).mid(from, length).toInt(); };
    return QDateTime(QDate(number(0, 4), number(5, 2), number(8, 2)), QTime(number(11, 2), number(14, 2), number(17, 2)));
}

// Whether the file begins as every SQLite database does; an empty file is a store not yet made.
bool looksLikeSqlite(const QString& path)
{
    QFile file(path);
    if (!file.exists() || file.size() == 0)
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return true;  // opening the database says why
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace

SqlRecordStore::SqlRecordStore(const QString& path)
    : path_(path), connection_(QStringLiteral("record-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // No file is made until there is something to keep in it.
    if (QFileInfo::exists(path_))
        open();
    else
        state_ = State::Ready;
}

SqlRecordStore::~SqlRecordStore()
{
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

QString SqlRecordStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/record.sqlite");
}

bool SqlRecordStore::refuse(State state, const QString& why)
{
    state_ = state;
    problem_ = why + QStringLiteral("\nファイル: ") + QDir::toNativeSeparators(path_);
    if (state == State::Refused)
        database(connection_).close();
    return false;
}

void SqlRecordStore::open()
{
    if (!looksLikeSqlite(path_)) {
        refuse(State::Refused, QStringLiteral("記録のファイルの場所に、" TAVELMO_NAME " の記録ではないファイルがあります。"
                                              "そのファイルには書き込まず、記録はしません。"));
        return;
    }
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSqlDatabase db = QSqlDatabase::contains(connection_) ? database(connection_)
                                                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    // Another program recording at the same moment is waited for, not failed on.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open()) {
        refuse(State::Refused, QStringLiteral("記録のファイルを開けません (%1)。記録はしません。").arg(db.lastError().text()));
        return;
    }
    // The marks and the tables are read in one transaction: read one by one, they could show
    // the tables of another program making the store at that moment, but not yet its mark.
    run(db, QStringLiteral("BEGIN"));
    const QVariant id = scalar(db, QStringLiteral("PRAGMA application_id"));
    const QVariant version = scalar(db, QStringLiteral("PRAGMA user_version"));
    const QVariant tables = scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    run(db, QStringLiteral("COMMIT"));
    if (!id.isValid() || !version.isValid() || !tables.isValid()) {
        refuse(State::Refused, QStringLiteral("記録のファイルが壊れていて読めません。そのファイルには書き込まず、記録はしません。"));
        return;
    }
    if (id.toInt() == 0 && tables.toInt() == 0) {
        if (!makeSchema())
            return;
    } else if (id.toInt() != kApplicationId) {
        refuse(State::Refused, QStringLiteral("記録のファイルの場所に、" TAVELMO_NAME " の記録ではないファイルがあります。"
                                              "そのファイルには書き込まず、記録はしません。"));
        return;
    }
    if (scalar(db, QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok")) {
        refuse(State::Refused, QStringLiteral("記録のファイルが壊れています。そのファイルには書き込まず、記録はしません。"));
        return;
    }
    if (scalar(db, QStringLiteral("PRAGMA user_version")).toInt() > kSchemaVersion) {
        refuse(State::ReadOnly, QStringLiteral("記録のファイルは、新しい版の " TAVELMO_NAME " で作られています。"
                                               "読むだけにして、記録は書き足しません。"));
        return;
    }
    // Readers do not hold up a writer, and a writer does not hold up the record window.
    scalar(db, QStringLiteral("PRAGMA journal_mode=WAL"));
    state_ = State::Ready;
}

// A new file, or an empty one: the tables and the header's marks in one transaction, so that
// two programs starting at once make them once.
bool SqlRecordStore::makeSchema()
{
    QSqlDatabase db = database(connection_);
    if (!run(db, QStringLiteral("BEGIN IMMEDIATE")))
        return refuse(State::Refused, QStringLiteral("記録のファイルに書き込めません (%1)。記録はしません。").arg(db.lastError().text()));
    bool ok = true;
    if (scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt() == 0) {
        for (const char* sql : kSchema)
            ok = ok && run(db, QString::fromLatin1(sql));
        ok = ok && run(db, QStringLiteral("PRAGMA application_id=%1").arg(kApplicationId));
        ok = ok && run(db, QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion));
    }
    if (ok && run(db, QStringLiteral("COMMIT")))
        return true;
    const QString why = db.lastError().text();
    run(db, QStringLiteral("ROLLBACK"));
    return refuse(State::Refused, QStringLiteral("記録のファイルを作れません (%1)。記録はしません。").arg(why));
}

bool SqlRecordStore::inTransaction(const std::function<bool()>& work)
{
    if (writable() && !database(connection_).isOpen())
        open();
    if (!writable())
        return false;
    QSqlDatabase db = database(connection_);
    // IMMEDIATE takes the write lock at once, waiting for another writer, so that a read
    // inside the work never has to be retried.
    if (!run(db, QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    if (work() && run(db, QStringLiteral("COMMIT")))
        return true;
    run(db, QStringLiteral("ROLLBACK"));
    return false;
}

bool SqlRecordStore::insert(const SheetRecord& r)
{
    if (!RecordFault(r).isEmpty())
        return false;
    QSqlDatabase db = database(connection_);
    QSqlQuery sheet(db);
    sheet.prepare(QStringLiteral("INSERT INTO sheet (id, finished, type, level, problems, total_seconds,"
                                 " seconds_per_problem, score, correction_seconds, child)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant& value :
         {QVariant(r.id), QVariant(r.finished.toString(kDateFormat)), QVariant(r.type), QVariant(r.level),
          QVariant(r.problems), QVariant(r.totalSeconds), QVariant(r.secondsPerProblem), QVariant(r.score),
          QVariant(r.correctionSecondsPerProblem), text(r.child)})
        sheet.addBindValue(value);
    if (!sheet.exec())
        return false;
    QSqlQuery miss(db);
    miss.prepare(QStringLiteral("INSERT INTO miss (sheet_id, position, problem, answer) VALUES (?, ?, ?, ?)"));
    for (int i = 0; i < r.misses.size(); ++i) {
        miss.addBindValue(r.id);
        miss.addBindValue(i);
        miss.addBindValue(text(r.misses[i].problem));
        miss.addBindValue(text(r.misses[i].answer));
        if (!miss.exec())
            return false;
    }
    return true;
}

bool SqlRecordStore::add(const SheetRecord& record)
{
    return inTransaction([&] { return insert(record); });
}

bool SqlRecordStore::setChild(const QString& id, const QString& child)
{
    return inTransaction([&] {
        QSqlQuery q(database(connection_));
        q.prepare(QStringLiteral("UPDATE sheet SET child = ? WHERE id = ?"));
        q.addBindValue(text(child));
        q.addBindValue(id);
        return q.exec() && q.numRowsAffected() == 1;
    });
}

QList<SheetRecord> SqlRecordStore::all() const
{
    QList<SheetRecord> records;
    QSqlDatabase db = database(connection_);
    if (state_ == State::Refused || !db.isOpen())
        return records;
    // One read transaction, so that a record added meanwhile is seen whole or not at all.
    run(db, QStringLiteral("BEGIN"));
    QHash<QString, qsizetype> at;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT id, finished, type, level, problems, total_seconds, seconds_per_problem,"
                              " score, correction_seconds, child FROM sheet ORDER BY finished, rowid"))) {
        while (q.next()) {
            SheetRecord r;
            r.id = q.value(0).toString();
            r.finished = storedDate(q.value(1).toString());
            r.type = q.value(2).toInt();
            r.level = q.value(3).toInt();
            r.problems = q.value(4).toInt();
            r.totalSeconds = q.value(5).toDouble();
            r.secondsPerProblem = q.value(6).toDouble();
            r.score = q.value(7).toInt();
            r.correctionSecondsPerProblem = q.value(8).toDouble();
            r.child = q.value(9).toString();
            at.insert(r.id, records.size());
            records.append(r);
        }
    }
    QSqlQuery m(db);
    m.setForwardOnly(true);
    if (m.exec(QStringLiteral("SELECT sheet_id, problem, answer FROM miss ORDER BY sheet_id, position"))) {
        while (m.next()) {
            const auto found = at.constFind(m.value(0).toString());
            if (found != at.constEnd())
                records[*found].misses.append({m.value(1).toString(), m.value(2).toString()});
        }
    }
    run(db, QStringLiteral("COMMIT"));
    return records;
}

std::optional<int> SqlRecordStore::merge(const QList<SheetRecord>& records)
{
    int added = 0;
    const bool done = inTransaction([&] {
        QSqlQuery known(database(connection_));
        known.prepare(QStringLiteral("SELECT 1 FROM sheet WHERE id = ?"));
        for (const SheetRecord& r : records) {
            known.addBindValue(r.id);
            if (!known.exec())
                return false;
            const bool there = known.next();
            known.finish();
            if (there)
                continue;
            if (!insert(r))
                return false;
            ++added;
        }
        return true;
    });
    if (!done)
        return std::nullopt;
    return added;
}

bool SqlRecordStore::recordingOn() const
{
    if (state_ == State::Refused)
        return false;
    if (!database(connection_).isOpen())
        return true;
    QSqlQuery q(database(connection_));
    q.prepare(QStringLiteral("SELECT value FROM setting WHERE key = 'recording'"));
    if (!q.exec() || !q.next())
        return true;
    return q.value(0).toString() != QLatin1String("off");
}

bool SqlRecordStore::setRecordingOn(bool on)
{
    return inTransaction([&] {
        QSqlQuery q(database(connection_));
        q.prepare(QStringLiteral("INSERT OR REPLACE INTO setting (key, value) VALUES ('recording', ?)"));
        q.addBindValue(on ? QStringLiteral("on") : QStringLiteral("off"));
        return q.exec();
    });
}

} // namespace tav
