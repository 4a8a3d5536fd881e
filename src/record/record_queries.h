#pragma once

#include "record/sheet_record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tav {

// The names in the record, sorted, with the empty name (sheets without one) last when there
// are such sheets.
QStringList ChildrenIn(const QList<SheetRecord>& records);

// Which sheets one view shows: a child's (or every child's, when unset), of one type and level.
struct RecordFilter {
    std::optional<QString> child;
    int type = 0;   // 0: every type
    int level = 0;  // 0: every level
};
QList<SheetRecord> Selected(const QList<SheetRecord>& records, const RecordFilter& filter);

// The problems answered wrong most often in the first pass of the last `lastSheets` sheets,
// most often first.
struct WeakProblem {
    QString problem;
    int times = 0;
};
QList<WeakProblem> WeakProblems(const QList<SheetRecord>& sheets, int lastSheets = 20, int most = 10);

// One line for a screen reader, and for anyone who cannot see the chart: the latest time per
// problem and how it compares with the sheets before it.
QString ChartSummary(const QList<SheetRecord>& sheets);

} // namespace tav
