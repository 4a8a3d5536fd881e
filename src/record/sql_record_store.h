#pragma once

#include "record/record_store.h"

#include <functional>

namespace tav {

// The record as one SQLite file in the system's place for application data. Each change is
// one transaction, so a program killed while it records leaves every earlier record whole,
// and two programs recording at once wait for each other rather than lose a record.
class SqlRecordStore : public RecordStore {
public:
    static constexpr int kSchemaVersion = 1;

    explicit SqlRecordStore(const QString& path);
    ~SqlRecordStore() override;
    SqlRecordStore(const SqlRecordStore&) = delete;
    SqlRecordStore& operator=(const SqlRecordStore&) = delete;

    // The user's own store: record.sqlite in the application data folder.
    static QString defaultPath();
    const QString& path() const { return path_; }

    bool add(const SheetRecord& record) override;
    bool setChild(const QString& id, const QString& child) override;
    QList<SheetRecord> all() const override;
    std::optional<int> merge(const QList<SheetRecord>& records) override;
    bool recordingOn() const override;
    bool setRecordingOn(bool on) override;

private:
    void open();
    bool makeSchema();
    bool refuse(State state, const QString& why);
    bool insert(const SheetRecord& record);
    bool inTransaction(const std::function<bool()>& work);

    QString path_;
    QString connection_;
};

} // namespace tav
