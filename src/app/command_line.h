#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tav {

inline constexpr int kMaxSheets = 1000;

// What to write: sheets of one type and level, with or without their answer keys.
struct WorksheetRequest {
    int type = 0;                 // 1 to 6, the type buttons in their order
    int level = 0;                // 1 to 4; 0 for type 6, which has none
    int sheets = 1;
    bool answers = false;
    bool answerCode = false;      // the two-dimensional code of the answers on each key
    QStringList names;            // when given, one sheet per name
    std::optional<qint64> seed;   // the same seed gives the same problems
    QString output;               // a file name, or "-" for standard output
};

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
