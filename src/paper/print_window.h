#pragma once

#include <QString>

namespace tav {

class Output;
class Platform;
struct ModuleState;

// Prints the output window with a header line of the program's identity and the date,
// followed in red by fileNote when there is one, leaving the guide, the diagnostic dot and
// the rule lines off the paper. In the diagnostic mode it writes the header and waits five
// seconds instead.
void PrintWindow(Output& out, const ModuleState& module, Platform& platform, const QString& fileNote = {});

} // namespace tav
