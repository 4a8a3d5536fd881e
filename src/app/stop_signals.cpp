#include "app/stop_signals.h"

#include <QtGlobal>

#include <csignal>

#ifdef Q_OS_WIN

namespace tav {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGBREAK};
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void holdStop(int signal) { stopSignal = signal; }

} // namespace

// The run library calls the handler for the console's Ctrl+C and Ctrl+Break.
StopSignals::StopSignals()
{
    for (int signal : kStopSignals) {
        const auto previous = std::signal(signal, holdStop);
        if (previous == SIG_IGN)
            std::signal(signal, SIG_IGN);
        else
            held_.push_back(signal);
    }
}

StopSignals::~StopSignals()
{
    for (int signal : held_)
        std::signal(signal, SIG_DFL);
    if (stopSignal != 0)
        std::raise(stopSignal);
}

bool StopRequested() { return stopSignal != 0; }

} // namespace tav

#else

#include <pthread.h>

namespace tav {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

bool ignored(int signal)
{
    struct sigaction action {};
    return sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}

sigset_t setOf(const std::vector<int>& signals)
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : signals)
        sigaddset(&set, signal);
    return set;
}

} // namespace

// Blocked rather than caught: the toolkit's threads, all started later, inherit the mask, so
// the signal stays pending for the process until it is let through.
StopSignals::StopSignals()
{
    for (int signal : kStopSignals)
        if (!ignored(signal))
            held_.push_back(signal);
    const sigset_t held = setOf(held_);
    pthread_sigmask(SIG_BLOCK, &held, nullptr);
}

StopSignals::~StopSignals()
{
    const sigset_t held = setOf(held_);
    pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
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

#endif
