#include "record/sheet_record.h"

#include "sheet/problem_table.h"
#include "sheet/problem_types.h"

#include <QUuid>

#include <cmath>

namespace tav {

QString NewRecordId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QString RecordFault(const SheetRecord& r)
{
    auto seconds = [](double s) { return std::isfinite(s) && s >= 0 && s < 86400; };
    if (r.id.isEmpty() || r.id.size() > 64)
        return QStringLiteral("記録の ID がありません");
    if (!r.finished.isValid())
        return QStringLiteral("日時が読めません");
    if (r.type < 1 || r.type > kTypeCount)
        return QStringLiteral("種類が 1 から %1 ではありません").arg(kTypeCount);
    if (TypeHasLevels(r.type) ? (r.level < 1 || r.level > kLevelCount) : r.level != 0)
        return QStringLiteral("レベルが種類に合いません");
    if (r.problems < 1 || r.problems > kMaxProblems)
        return QStringLiteral("問題数が 1 から %1 ではありません").arg(kMaxProblems);
    if (!seconds(r.totalSeconds) || !seconds(r.secondsPerProblem) || !seconds(r.correctionSecondsPerProblem))
        return QStringLiteral("時間が読めません");
    if (r.score < 0 || r.score > 100)
        return QStringLiteral("点数が 0 から 100 ではありません");
    if (r.misses.size() > r.problems)
        return QStringLiteral("間違えた問題が問題数より多くあります");
    return {};
}

QString ChildLabel(const QString& child)
{
    return child.isEmpty() ? QStringLiteral("(名前なし)") : child;
}

} // namespace tav
