#include "paper/stop_signals.h"

#include <csignal>
#include <cstdlib>
#include <iterator>

namespace tav {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM,
#ifdef SIGHUP
                                SIGHUP
#endif
};

using Action = void (*)(int);
Action g_previous[std::size(kStopSignals)];
volatile std::sig_atomic_t g_received = 0;

extern "C" void noteStop(int sig)
{
    g_received = sig;
    // A run that does not stop soon enough can still be ended.
    std::signal(sig, SIG_DFL);
}

} // namespace

HeldStopSignals::HeldStopSignals()
{
    g_received = 0;
    for (size_t k = 0; k < std::size(kStopSignals); ++k) {
        g_previous[k] = std::signal(kStopSignals[k], noteStop);
        if (g_previous[k] == SIG_IGN)
            std::signal(kStopSignals[k], SIG_IGN);
    }
}

HeldStopSignals::~HeldStopSignals()
{
    for (size_t k = 0; k < std::size(kStopSignals); ++k)
        std::signal(kStopSignals[k], g_previous[k] == SIG_ERR ? SIG_DFL : g_previous[k]);
    if (g_received != 0)
        std::raise(g_received);
}

int HeldStopSignals::received() const { return g_received; }

void HeldStopSignals::endByIt() const
{
    const int sig = g_received;
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    std::_Exit(128 + sig);  // only if the signal is blocked
}

} // namespace tav
