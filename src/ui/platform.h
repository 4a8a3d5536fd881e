#pragma once

#include "numeric/host.h"

#include <QString>

#include <functional>

class QDialog;
class QPicture;
#ifndef Q_OS_WASM
class QPrinter;
#endif
class QWidget;

namespace tav {

enum class MessageIcon { None, Critical };

// What a file dialog asks: its title, the file or folder it starts at, the kinds of file it
// offers ("PDF (*.pdf)"), and for saving, the suffix a name typed without one is given.
struct FileQuestion {
    QString title;
    QString start;
    QString filter;
    QString suffix;
};

// Called with the path the user chose; never called when the user cancels.
using FileChosen = std::function<void(const QString& path)>;

// Everything the program takes from the machine passes through here, so a test can
// replace the clock, the random source, message boxes, the printer and the end of the program.
class Platform : public NumericHost {
public:
    // Modal box with one OK button. An empty title means the program's own name.
    virtual void messageBox(const QString& text, const QString& title, MessageIcon icon) = 0;
    // Ends the program at once; nothing after the call runs.
    [[noreturn]] virtual void endProgram() = 0;
    // Seconds since midnight, with fractions.
    virtual double secondsSinceMidnight() = 0;
    // Today's date in the short form yyyy/mm/dd.
    virtual QString shortDate() = 0;
    // Lets pending window events run.
    virtual void processEvents() = 0;
    // Prints one page holding the picture, drawn at pxPerMm picture units to the millimetre,
    // from the top-left of the printable area. False when nothing could be printed.
    virtual bool printPage(const QPicture& picture, double pxPerMm) = 0;

    // Dialogs over `parent` that answer later, through the callback, so that a system whose
    // dialogs cannot block (a browser) fits the same seam. A machine without them: the user
    // cancels, and there is no printer.
    // The file to write to, or to read from.
    virtual void askFileToSave(QWidget* parent, const FileQuestion& question, FileChosen chosen);
    virtual void askFileToOpen(QWidget* parent, const FileQuestion& question, FileChosen chosen);
    // How a file that a file dialog chose is named to the user.
    virtual QString fileShownAs(const QString& path);
    // Once the file that askFileToSave chose is written whole. On the desktop it is where the
    // user chose already; a browser's files live in memory, and it is handed over from there.
    virtual void keepFile(const QString& path);
    // Whether there is a printer to print to at all.
    virtual bool hasPrinter() { return false; }
#ifndef Q_OS_WASM
    // The print dialog for a job on `printer`; `confirmed` runs once the user confirms it. A
    // browser has no printer type: its print job is a PDF file it hands over.
    virtual void askPrinterSetUp(QWidget* parent, QPrinter& printer, std::function<void()> confirmed);
#endif

    void notify(const std::string& text, const std::string& title) override;
    [[noreturn]] void fatal(const std::string& text, const std::string& title) override;
};

// The real machine: Qt message boxes, the system clock and random source. Where its pages
// go is left to the kind of run (the printer, or a file).
class QtPlatform : public Platform {
public:
    float randomKey() override;
    void messageBox(const QString& text, const QString& title, MessageIcon icon) override;
    [[noreturn]] void endProgram() override;
    double secondsSinceMidnight() override;
    QString shortDate() override;
    void processEvents() override;
    void askFileToSave(QWidget* parent, const FileQuestion& question, FileChosen chosen) override;
    void askFileToOpen(QWidget* parent, const FileQuestion& question, FileChosen chosen) override;
};

// Opens a dialog over its parent window, modal to that window alone, and deletes it once it
// has closed. When the user accepted it, `accepted` runs first, from the event loop as after a
// click, with the dialog hidden but still there to be read.
void OpenDialog(QDialog* dialog, std::function<void()> accepted);

// Seconds from one reading of the clock of seconds since midnight to a later one; a later
// reading below the first was taken after midnight.
double SecondsBetween(double from, double to);

// Lets the windows handle events until the clock has moved on by the given seconds.
// A wait that spans midnight, when the clock starts again at 0, still ends on time.
void WaitFor(Platform& platform, float seconds);

} // namespace tav
