#include "app/command_line.h"
#include "app/program.h"
#include "paper/printer.h"

#include <QApplication>

int main(int argc, char** argv)
{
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
