#pragma once

#include <vector>

namespace tav {

// Held while a file is written: SIGINT, SIGTERM and SIGHUP (the terminal closed) no longer end
// the process on the spot, which would leave the temporary file beside the target on a file
// system without unnamed ones.
// They wait until the run sees StopRequested() and drops its file; on leaving, a signal that
// came is let through and ends the process as it would have. A signal the process was started
// with ignored stays ignored. On Windows the console's Ctrl+C and Ctrl+Break are held alike.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    std::vector<int> held_;
};

// Whether a held signal has come.
bool StopRequested();

} // namespace tav
