#include "app/recorder.h"

#include "output/control_names.h"
#include "record/record_store.h"
#include "sheet/drill_state.h"
#include "sheet/problem_types.h"
#include "ui/platform.h"

#include <cmath>
#include <limits>

namespace tav {

namespace {

// A time as the window writes it: the float's own decimals, not its binary tail.
double asShown(float seconds) { return QString::number(double(seconds), 'g', std::numeric_limits<float>::digits10).toDouble(); }

} // namespace

SheetRecord Recorder::RecordOf(const Form1State& state, int type, int level, const QDateTime& finished)
{
    const ProblemTable& sheet = state.sheet;
    const DrillResults& r = state.results;
    SheetRecord record;
    record.id = NewRecordId();
    record.finished = finished;
    record.type = type;
    record.level = TypeHasLevels(type) ? level : 0;
    record.problems = sheet.nMondai;
    record.totalSeconds = SecondsBetween(r.tCalcStart, r.tCalcEnd);
    record.secondsPerProblem = asShown(r.tCalcPer);
    record.score = int(std::lround(r.score));
    record.correctionSecondsPerProblem = r.nWrong ? asShown(r.tCorrPer) : 0;
    for (int k : r.firstPassWrong)
        record.misses.append({sheet.MondaiText[k].trimmed(), r.firstPassEntry[k]});
    return record;
}

void Recorder::sheetStarted(int type, int level)
{
    type_ = type;
    level_ = level;
    kept_.reset();
}

void Recorder::drillEnded(const Form1State& state)
{
    kept_.reset();
    if (!store_.writable() || !store_.recordingOn())
        return;
    // Seconds are what the window shows; the record keeps no finer time.
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    SheetRecord record = RecordOf(state, type_, level_, now);
    if (store_.add(record))
        kept_ = std::move(record);
}

void Recorder::nameTyped(const QString& name)
{
    if (!kept_ || !store_.writable())
        return;
    // The box's own caption, or nothing, is no name.
    const QString child = name.trimmed() == QString::fromUtf8(ctl::txtNameCaption) ? QString() : name.trimmed();
    if (child == kept_->child)
        return;
    if (store_.setChild(kept_->id, child))
        kept_->child = child;
}

} // namespace tav
