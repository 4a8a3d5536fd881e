#pragma once

#include "paper/page_sink.h"
#include "ui/platform.h"

class QPainter;
class QPicture;

namespace tav {

// Draws a picture recorded at pxPerMm units to the millimetre onto a painter's device of
// deviceDpi dots per inch, one millimetre of picture to one millimetre of paper, from the
// painter's origin. The printer and the worksheet files share it.
void drawPictureOnPaper(QPainter& painter, const QPicture& picture, double pxPerMm, double deviceDpi);

// The same, with what goes onto the paper over the picture, drawn in millimetres.
void drawPageOnPaper(QPainter& painter, const QPicture& picture, double pxPerMm, double deviceDpi,
                     const PageExtra& extra);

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
