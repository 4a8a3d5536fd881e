#pragma once

#include "numeric/host.h"

#include <QString>

class QPicture;

namespace tav {

enum class MessageIcon { None, Critical };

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
};

// Seconds from one reading of the clock of seconds since midnight to a later one; a later
// reading below the first was taken after midnight.
double SecondsBetween(double from, double to);

// Lets the windows handle events until the clock has moved on by the given seconds.
// A wait that spans midnight, when the clock starts again at 0, still ends on time.
void WaitFor(Platform& platform, float seconds);

} // namespace tav
