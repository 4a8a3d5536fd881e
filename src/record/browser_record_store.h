#pragma once

#include "record/record_store.h"

namespace tav {

// The record in the browser's own storage for the site (the page's storage seam): one entry a
// sheet, its CSV row under "tavelmo.record.sheet.<id>", so that each record is written whole in
// one step and two tabs recording at once lose nothing; beside them the version of that layout
// and the recording switch. An entry it cannot read is left as it is and not shown.
class BrowserRecordStore : public RecordStore {
public:
    static constexpr int kSchemaVersion = 1;

    BrowserRecordStore();

    bool add(const SheetRecord& record) override;
    bool setChild(const QString& id, const QString& child) override;
    QList<SheetRecord> all() const override;
    std::optional<int> merge(const QList<SheetRecord>& records) override;
    bool recordingOn() const override;
    bool setRecordingOn(bool on) override;

private:
    bool write(const SheetRecord& record);
};

} // namespace tav
