#include "app/worksheet_job.h"

#include <QElapsedTimer>

namespace tav {

WorksheetJob::WorksheetJob(const WorksheetRequest& request, std::unique_ptr<PageSink> pages, QObject* parent)
    : QObject(parent),
      pages_(std::move(pages)),
      run_(std::make_unique<WorksheetRun>(request, *pages_)),
      pageCount_(request.pageCount())
{
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &WorksheetJob::slice);
}

WorksheetJob::~WorksheetJob() = default;

void WorksheetJob::start()
{
    if (!running())
        return;
    emit progressed(run_->pagesDone(), pageCount_);
    timer_.start();
}

void WorksheetJob::slice()
{
    QElapsedTimer clock;
    clock.start();
    do {
        if (cancelRequested_)
            run_->cancel();
        else
            run_->next();
        if (run_->ended()) {
            finish();
            return;
        }
        emit progressed(run_->pagesDone(), pageCount_);
    } while (clock.elapsed() < kSliceMs && !cancelRequested_);
    // Set again once the slice is over, not as it began: whatever else came due meanwhile (a
    // repaint, a key, another timer) has its turn first.
    timer_.start();
}

void WorksheetJob::finish()
{
    timer_.stop();
    const WorksheetResult result = run_->result();
    // An unfinished file, or a print job, goes with its pages.
    run_.reset();
    pages_.reset();
    emit ended(result);
}

} // namespace tav
