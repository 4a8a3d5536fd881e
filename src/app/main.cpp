#include "app/command_line.h"
#include "app/program.h"
#include "app/site_sheet_command.h"
#include "ui/system.h"
#include "app/worksheet_window.h"
#include "paper/printer.h"
#ifdef TAVELMO_HAS_RECORD_STORE
#include "app/record_command.h"
#include "app/record_window.h"
#include "record/sql_record_store.h"
#endif

#include <QApplication>

#include <memory>

namespace {

bool onlyArgument(int argc, char** argv, const char* option) { return argc == 2 && qstrcmp(argv[1], option) == 0; }

} // namespace

int main(int argc, char** argv)
{
    // The window that makes a class's worksheets, started from its own launcher.
    if (onlyArgument(argc, argv, "--worksheet-window")) {
        int toolkitArgc = 1;
        QApplication app(toolkitArgc, argv);
        tav::SetUpApplication();
        tav::DesktopPlatform platform;
        tav::WorksheetWindow window(platform);
        window.show();
        return QApplication::exec();
    }
#ifdef TAVELMO_HAS_RECORD_STORE
    // The child's record, shown in a window of its own or written as CSV.
    if (onlyArgument(argc, argv, "--record-window")) {
        int toolkitArgc = 1;
        QApplication app(toolkitArgc, argv);
        tav::SetUpApplication();
        tav::DesktopPlatform platform;
        tav::SqlRecordStore store(tav::SqlRecordStore::defaultPath());
        tav::RecordWindow window(platform, store);
        window.show();
        return QApplication::exec();
    }
    if (tav::IsRecordCommand(tav::commandLineArguments(argc, argv)))
        return tav::RunRecordCommand(argc, argv);
    // A shared computer's drill that keeps no record.
    const bool record = !onlyArgument(argc, argv, "--no-record");
#endif
    // The site's address for a classroom wall.
    if (tav::IsSiteSheetCommand(tav::commandLineArguments(argc, argv)))
        return tav::RunSiteSheet(argc, argv);
    // Any other argument means the command line: worksheets written without a window.
    if (argc > 1 && !onlyArgument(argc, argv, "--no-record"))
        return tav::RunCommandLine(argc, argv);
    int toolkitArgc = 1;
    QApplication app(toolkitArgc, argv);
    tav::SetUpApplication();
    tav::DesktopPlatform platform;
    std::unique_ptr<tav::RecordStore> store;
#ifdef TAVELMO_HAS_RECORD_STORE
    if (record)
        store = std::make_unique<tav::SqlRecordStore>(tav::SqlRecordStore::defaultPath());
#endif
    tav::Program program(platform, store.get());
    program.start();
    // Said once: the drill goes on without a record.
    if (store && !store->problem().isEmpty())
        platform.messageBox(store->problem(), QString(), tav::MessageIcon::None);
    return QApplication::exec();
}
