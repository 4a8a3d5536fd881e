#pragma once

#include "record/sheet_record.h"

namespace tav::test {

// A finished sheet as a drill would keep it; `n` varies every field, so that records made
// from different numbers differ, and the number of misses can be told from the record.
inline SheetRecord sampleRecord(int n, const QString& child = QString())
{
    SheetRecord r;
    r.id = NewRecordId();
    r.finished = QDateTime(QDate(2026, 12, 1).addDays(n % 300), QTime(7 + n % 12, n % 60, (n * 7) % 60));
    r.type = 1 + n % 6;
    r.level = r.type == 6 ? 0 : 1 + n % 4;
    r.problems = 16 * (r.level ? r.level : 1);
    r.totalSeconds = 40 + n % 50 + 0.25;
    r.secondsPerProblem = 2.5 + (n % 10) / 4.0;
    const int missed = n % 4;
    r.score = 100 - missed * 100 / r.problems;
    r.correctionSecondsPerProblem = missed ? 3.75 : 0;
    for (int k = 0; k < missed; ++k)
        r.misses.append({QStringLiteral("%1＋%2＝").arg(k + 3).arg(n % 9), QString::number(k + n % 9 + 4)});
    r.child = child;
    return r;
}

} // namespace tav::test
