#include "app/program.h"
#include "app/worksheet_window.h"
#include "paper/browser_platform.h"
#include "ui/system.h"

#include <QApplication>

// The program in the browser: the drill window, or the worksheet window when the page asks for
// it with the option its launcher gives on the desktop; no command line. QApplication::exec()
// hands control to the page's event loop and never comes back, so what the program runs on is
// made to outlive main(); the page ends it (see endProcess).
int main(int argc, char** argv)
{
    const bool worksheets = argc == 2 && qstrcmp(argv[1], "--worksheet-window") == 0;
    // The toolkit keeps its arguments for as long as it runs, which is longer than main().
    static int toolkitArgc = 1;
    static char name[] = "tavelmo";
    static char* toolkitArgv[] = {name, nullptr};
    auto* app = new QApplication(toolkitArgc, toolkitArgv);
    tav::SetUpApplication();
    tav::connectToPage();
    auto* platform = new tav::BrowserPlatform;
    if (worksheets) {
        // Filling the page and following its size, as the drill window does.
        auto* window = new tav::WorksheetWindow(*platform);
        window->showFullScreen();
    } else {
        auto* program = new tav::Program(*platform);
        program->start();
    }
    return app->exec();
}
