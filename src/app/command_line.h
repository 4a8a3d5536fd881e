#pragma once

#include "app/worksheets.h"

#include <QString>
#include <QStringList>

namespace tav {

// The program's arguments, read: the window, the help or version text, worksheets, or the
// one line that says which option and value were wrong.
struct CommandLine {
    enum class Action { Window, Help, Version, Worksheets, Error };
    Action action = Action::Window;
    WorksheetRequest request;
    QString error;
};

// The arguments without the program's name. A names file is read here, and the output's
// folder checked, so that every mistake is found before anything is written.
CommandLine ParseCommandLine(const QStringList& arguments);

QString HelpText();
QString VersionText();

// The whole command-line mode, from the raw arguments to the exit status: 0 done, 1 the
// file could not be made, 2 a wrong argument (nothing written).
int RunCommandLine(int argc, char** argv);

} // namespace tav
