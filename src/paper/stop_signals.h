#pragma once

namespace tav {

// While a file is being written, SIGINT, SIGTERM and SIGHUP only note that the run is to stop,
// so that the writer can drop its unfinished file and then end by that signal, as the program
// would have ended without it. A second signal ends the program at once; a signal the program
// was started ignoring stays ignored. One holder at a time.
class HeldStopSignals {
public:
    HeldStopSignals();
    // Puts the previous actions back, and ends the program by a signal that came too late to
    // be seen: a stop is never lost.
    ~HeldStopSignals();
    HeldStopSignals(const HeldStopSignals&) = delete;
    HeldStopSignals& operator=(const HeldStopSignals&) = delete;

    // The signal that asked to stop, or 0.
    int received() const;
    // Ends the program by the received signal. Only when one was received.
    [[noreturn]] void endByIt() const;
};

} // namespace tav
