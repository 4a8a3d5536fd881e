#include "app/program.h"
#include "paper/browser_platform.h"
#include "ui/system.h"

#include <QApplication>

// The program in the browser: the drill window alone, with no command line. QApplication::exec()
// hands control to the page's event loop and never comes back, so what the program runs on is
// made to outlive main(); the page ends it (see endProcess).
int main(int argc, char** argv)
{
    auto* app = new QApplication(argc, argv);
    tav::SetUpApplication();
    tav::connectToPage();
    auto* platform = new tav::BrowserPlatform;
    auto* program = new tav::Program(*platform);
    program->start();
    return app->exec();
}
