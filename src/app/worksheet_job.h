#pragma once

#include "app/worksheets.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace tav {

// A worksheet run driven from the event loop: it puts pages down for a short slice of time,
// then lets every other event have its turn before the next slice, so that a window answers
// and hears its cancel button without a second thread and without waiting inside a call (which
// a browser cannot). The sink goes with the run as it ends, before ended() is told: a file is
// then in place, or gone with its temporary file.
class WorksheetJob : public QObject {
    Q_OBJECT
public:
    WorksheetJob(const WorksheetRequest& request, std::unique_ptr<PageSink> pages, QObject* parent = nullptr);
    // A run still going ends with the job, and whatever its sink had made with it.
    ~WorksheetJob() override;

    // Tells progressed(0, total) and puts the first pages down once the caller is back in the
    // event loop.
    void start();
    // Ends the run cancelled at the next slice; the slice under way stops after its page.
    void cancel() { cancelRequested_ = true; }
    bool running() const { return run_ != nullptr; }

    // How long a slice puts pages down before the other events get their turn.
    static constexpr int kSliceMs = 20;

signals:
    void progressed(int pagesDone, int pagesTotal);
    // Once, as the run ends. The job may be deleted later, not from this signal's handlers.
    void ended(const tav::WorksheetResult& result);

private:
    void slice();
    void finish();

    // The run before the pages it fills: it is dropped first.
    std::unique_ptr<PageSink> pages_;
    std::unique_ptr<WorksheetRun> run_;
    const int pageCount_;
    QTimer timer_;
    bool cancelRequested_ = false;
};

} // namespace tav
