#include "app/program.h"
#include "app/record_window.h"
#include "app/worksheet_window.h"
#include "paper/browser_platform.h"
#include "record/browser_record_store.h"
#include "ui/system.h"

#include <QApplication>

// The program in the browser: the drill window, keeping the child's record in the page's
// storage, or the worksheet or the record window when the page asks for one with the option
// its launcher gives on the desktop; no command line. QApplication::exec()
// hands control to the page's event loop and never comes back, so what the program runs on is
// made to outlive main(); the page ends it (see endProcess).
int main(int argc, char** argv)
{
    const bool worksheets = argc == 2 && qstrcmp(argv[1], "--worksheet-window") == 0;
    const bool record = argc == 2 && qstrcmp(argv[1], "--record-window") == 0;
    // The toolkit keeps its arguments for as long as it runs, which is longer than main().
    static int toolkitArgc = 1;
    static char name[] = "tavelmo";
    static char* toolkitArgv[] = {name, nullptr};
    auto* app = new QApplication(toolkitArgc, toolkitArgv);
    tav::SetUpApplication();
    tav::connectToPage();
    auto* platform = new tav::BrowserPlatform;
    auto* store = new tav::BrowserRecordStore;
    // Filling the page and following its size, as the drill window does.
    if (worksheets) {
        (new tav::WorksheetWindow(*platform))->showFullScreen();
    } else if (record) {
        (new tav::RecordWindow(*platform, *store))->showFullScreen();
    } else {
        auto* program = new tav::Program(*platform, store);
        program->start();
        // Said once: the drill goes on without a record.
        if (!store->problem().isEmpty())
            platform->messageBox(store->problem(), QString(), tav::MessageIcon::None);
    }
    return app->exec();
}
