#pragma once

#include "app/drill_window.h"
#include "app/recorder.h"
#include "numeric/random_pools.h"
#include "readme/readme_window.h"
#include "sheet/drill_state.h"
#include "output/output.h"
#include "ui/platform.h"

#include <optional>

class QIcon;

namespace tav {

// The window icon: our own drawing at 16 and 32 pixels.
QIcon programIcon();

// What is set once for the whole application as it starts, before any window: its names
// (the display name titles message boxes that have none), the window font's substitution,
// the windows' style and the window icon.
void SetUpApplication();

// One run of the program: the shared state, the drill window and the read-me page, and
// with a store, the recording of each finished drill in it.
// A test builds a fresh one in one line; nothing leaks from one to the next.
class Program {
public:
    explicit Program(Platform& platform, RecordStore* record = nullptr);

    void start() { drill.Load(); }

    Platform& platform;
    RandomPools pools;
    Output out;
    ModuleState module;
    DrillWindow drill;
    ReadMe readme;
    std::optional<Recorder> recorder;

private:
    void wireRecorder();
};

} // namespace tav
