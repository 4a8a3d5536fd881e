#include "app/stop_signals.h"

#include <pthread.h>

namespace tav {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

bool ignored(int signal)
{
    struct sigaction action {};
    return sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}

} // namespace

// Blocked rather than caught: the toolkit's threads, all started later, inherit the mask, so
// the signal stays pending for the process until it is let through.
StopSignals::StopSignals()
{
    sigemptyset(&held_);
    for (int signal : kStopSignals)
        if (!ignored(signal))
            sigaddset(&held_, signal);
    pthread_sigmask(SIG_BLOCK, &held_, nullptr);
}

StopSignals::~StopSignals()
{
    pthread_sigmask(SIG_UNBLOCK, &held_, nullptr);
}

bool StopRequested()
{
    sigset_t pending;
    if (sigpending(&pending) != 0)
        return false;
    for (int signal : kStopSignals)
        if (sigismember(&pending, signal) == 1)
            return true;
    return false;
}

} // namespace tav
