#pragma once

#include "record/sheet_record.h"

#include <QString>

#include <optional>

namespace tav {

class RecordStore;
struct Form1State;

// Keeps each finished drill of the drill window in the child's record: the sheet's type and
// level as it was made, its results once it ends, and the name typed after the end, until
// the next sheet starts. A sheet left before its end is never kept.
class Recorder {
public:
    explicit Recorder(RecordStore& store) : store_(store) {}

    void sheetStarted(int type, int level);
    void drillEnded(const Form1State& state);
    // The name box as it reads now; kept with the sheet that just ended, if there is one.
    void nameTyped(const QString& name);

    // The record made of the drill that ended last, if it was kept.
    const std::optional<SheetRecord>& lastKept() const { return kept_; }

    // The sheet as the drill window shows it at its end, dated `finished`.
    static SheetRecord RecordOf(const Form1State& state, int type, int level, const QDateTime& finished);

private:
    RecordStore& store_;
    int type_ = 0, level_ = 0;
    std::optional<SheetRecord> kept_;
};

} // namespace tav
