#include "record/record_queries.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace tav {

QStringList ChildrenIn(const QList<SheetRecord>& records)
{
    QStringList names;
    bool unnamed = false;
    for (const SheetRecord& r : records) {
        if (r.child.isEmpty())
            unnamed = true;
        else if (!names.contains(r.child))
            names << r.child;
    }
    names.sort();
    if (unnamed)
        names << QString();
    return names;
}

QList<SheetRecord> Selected(const QList<SheetRecord>& records, const RecordFilter& filter)
{
    QList<SheetRecord> shown;
    for (const SheetRecord& r : records)
        if ((!filter.child || r.child == *filter.child) && (!filter.type || r.type == filter.type) &&
            (!filter.level || r.level == filter.level))
            shown << r;
    return shown;
}

QList<WeakProblem> WeakProblems(const QList<SheetRecord>& sheets, int lastSheets, int most)
{
    QHash<QString, int> times;
    QStringList order;  // first seen first, so that equal counts keep a steady order
    for (qsizetype i = std::max<qsizetype>(0, sheets.size() - lastSheets); i < sheets.size(); ++i)
        for (const MissedProblem& m : sheets[i].misses) {
            if (!times.contains(m.problem))
                order << m.problem;
            ++times[m.problem];
        }
    QList<WeakProblem> weak;
    for (const QString& problem : order)
        weak.append({problem, times.value(problem)});
    std::stable_sort(weak.begin(), weak.end(), [](const WeakProblem& a, const WeakProblem& b) { return a.times > b.times; });
    if (weak.size() > most)
        weak.resize(most);
    return weak;
}

QString ChartSummary(const QList<SheetRecord>& sheets)
{
    if (sheets.isEmpty())
        return QStringLiteral("まだ記録がありません");
    const SheetRecord& latest = sheets.last();
    const QString now = QStringLiteral("最新の 1問 計算時間は %1 秒、点数は %2 点").arg(latest.secondsPerProblem, 0, 'f', 2).arg(latest.score);
    if (sheets.size() == 1)
        return now + QStringLiteral(" (記録は 1 枚)");
    // Against the mean of up to five sheets before it: one slow day does not swing it.
    const qsizetype from = std::max<qsizetype>(0, sheets.size() - 6);
    double sum = 0;
    for (qsizetype i = from; i < sheets.size() - 1; ++i)
        sum += sheets[i].secondsPerProblem;
    const qsizetype before = sheets.size() - 1 - from;
    const double change = latest.secondsPerProblem - sum / double(before);
    QString trend;
    if (std::abs(change) < 0.005)
        trend = QStringLiteral("と同じです");
    else
        trend = QStringLiteral("より %1 秒 %2").arg(std::abs(change), 0, 'f', 2)
                    .arg(change < 0 ? QStringLiteral("速くなりました") : QStringLiteral("遅くなりました"));
    return now + QStringLiteral("。その前の %1 枚の平均").arg(before) + trend;
}

} // namespace tav
