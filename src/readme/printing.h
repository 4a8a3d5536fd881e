#pragma once

namespace tav {

class Output;
class Platform;
struct ModuleState;

// Prints the output window with a header line of the program's identity and the date,
// leaving the guide, the diagnostic dot and the rule lines off the paper. In the
// diagnostic mode it writes the header and waits five seconds instead.
void PrintWindow(Output& out, ModuleState& module, Platform& platform);

} // namespace tav
