#pragma once

#include <QThread>
#include <QTimer>

#include <algorithm>

namespace tav::test {

// How many pages a run puts down, at the most, between two turns of the event loop: a timer
// that is due all the time counts the turns, and the run tells each page it has done. Each
// page is held up for 2 ms more, as on a slow machine, so that a slice of a few milliseconds
// holds no more than a dozen pages on any machine.
class EventTurns {
public:
    EventTurns()
    {
        due_.setInterval(0);
        QObject::connect(&due_, &QTimer::timeout, [this] {
            ++turns_;
            longest_ = std::max(longest_, done_ - doneAtLastTurn_);
            doneAtLastTurn_ = done_;
        });
        due_.start();
    }
    void pageDone(int pagesDone)
    {
        done_ = pagesDone;
        QThread::msleep(2);
    }
    int done() const { return done_; }
    int turns() const { return turns_; }
    // Up to the last page told, whether a turn came after it or not.
    int longest() const { return std::max(longest_, done_ - doneAtLastTurn_); }

private:
    QTimer due_;
    int done_ = 0, doneAtLastTurn_ = 0, longest_ = 0, turns_ = 0;
};

} // namespace tav::test
