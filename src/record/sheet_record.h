#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace tav {

// A problem answered wrong in the first pass: its text as the sheet shows it ("3 ＋ 5 ＝")
// and what the child typed (with " …" and the remainder for a division with a remainder).
struct MissedProblem {
    QString problem;
    QString answer;

    bool operator==(const MissedProblem&) const = default;
};

// One finished sheet as the drill window showed it at its end.
struct SheetRecord {
    QString id;                  // made once, kept through export and import
    QDateTime finished;          // local time, to the second
    int type = 0;                // 1 to 6, as the type buttons number them
    int level = 0;               // 1 to 4; 0 for the compound type, which has none
    int problems = 0;
    double totalSeconds = 0;     // the first pass, first answer to last
    double secondsPerProblem = 0;
    int score = 0;               // per cent right in the first pass
    double correctionSecondsPerProblem = 0;  // 0 when nothing needed correcting
    QList<MissedProblem> misses;
    QString child;               // the name typed after the end; empty when none was

    bool operator==(const SheetRecord&) const = default;
};

// A new record's id: unique across devices, so that a sheet imported twice is kept once.
QString NewRecordId();

// Why a record cannot be kept as it is, or an empty string. Guards the store and the CSV
// reader alike against values no drill makes.
QString RecordFault(const SheetRecord& record);

// The label of a child's records in the window and the CSV filter: the name, or the words
// for sheets without one.
QString ChildLabel(const QString& child);

} // namespace tav
