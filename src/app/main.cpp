#include "app/command_line.h"
#include "app/program.h"
#include "app/worksheet_window.h"
#include "paper/printer.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The window that makes a class's worksheets, started from its own launcher.
    if (argc == 2 && qstrcmp(argv[1], "--worksheet-window") == 0) {
        int toolkitArgc = 1;
        QApplication app(toolkitArgc, argv);
        tav::SetUpApplication();
        tav::DesktopPlatform platform;
        tav::WorksheetWindow window(platform);
        window.show();
        return QApplication::exec();
    }
    // Any argument means the command line: worksheets written without a window.
    if (argc > 1)
        return tav::RunCommandLine(argc, argv);
    QApplication app(argc, argv);
    tav::SetUpApplication();
    tav::DesktopPlatform platform;
    tav::Program program(platform);
    program.start();
    return QApplication::exec();
}
