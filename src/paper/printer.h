#pragma once

#include "paper/paper_drawing.h"
#include "ui/platform.h"

class QPicture;

namespace tav {

// Prints one page on the system's default printer. False, at once and without a dialog,
// when there is none or the job fails.
bool printOnDefaultPrinter(const QPicture& picture, double pxPerMm);

// The real machine of the desktop program: its pages go to the default printer, and a print
// job is set up in the system's print dialog.
class DesktopPlatform : public QtPlatform {
public:
    bool printPage(const QPicture& picture, double pxPerMm) override { return printOnDefaultPrinter(picture, pxPerMm); }
    bool hasPrinter() override;
    void askPrinterSetUp(QWidget* parent, QPrinter& printer, std::function<void()> confirmed) override;
};

} // namespace tav
