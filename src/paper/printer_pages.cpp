#include "paper/printer_pages.h"

#include "paper/printer.h"

#include <QPicture>
#include <QPrinter>

namespace tav {

PrinterPages::PrinterPages(QPrinter& printer) : printer_(printer) {}

PrinterPages::~PrinterPages()
{
    abort();
}

bool PrinterPages::addPage(const QPicture& picture, double pxPerMm)
{
    if (pxPerMm <= 0)
        return false;
    if (pages_ == 0) {
        // The origin is the top-left of the printable area, as for the default printer.
        printer_.setFullPage(false);
        if (!painter_.begin(&printer_))
            return false;
    } else if (!printer_.newPage()) {
        return false;
    }
    drawPageOnPaper(painter_, picture, pxPerMm, printer_.resolution(), takeNextPageExtra());
    ++pages_;
    return printer_.printerState() != QPrinter::Error;
}

bool PrinterPages::finish(QString* error)
{
    if (pages_ == 0 || !painter_.isActive() || !painter_.end() || printer_.printerState() == QPrinter::Error) {
        *error = QStringLiteral("印刷できませんでした");
        return false;
    }
    return true;
}

void PrinterPages::abort()
{
    if (!painter_.isActive())
        return;
    printer_.abort();
    painter_.end();
}

} // namespace tav
