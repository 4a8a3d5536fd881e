#pragma once

namespace tav {

class Form1Calls;
class Output;
class Platform;
class Window;
struct Form1State;
struct ModuleState;

// What one drill on the drill window reads and writes: the window (form) and the routines that
// write on it (out), the clock and the date (platform), the counters and the diagnostic switch
// (module), the sheet, the current problem and the results (state), and the guide (calls).
struct DrillRun {
    Window& form;
    Output& out;
    Platform& platform;
    ModuleState& module;
    Form1State& state;
    Form1Calls& calls;
};

// Grades the answer to the current problem and puts up the next one.
void GradeAnswer(DrillRun& run);

} // namespace tav
