#include "paper/printer_pages.h"

#include "paper/printer.h"

#include <QPicture>
#include <QPrinter>

#include <utility>

namespace tav {

PrinterPages::PrinterPages(std::shared_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

PrinterPages::~PrinterPages()
{
    abort();
}

bool PrinterPages::addPage(const QPicture& picture, double pxPerMm)
{
    if (pxPerMm <= 0)
        return failPrinting();
    if (pages_ == 0) {
        // The origin is the top-left of the printable area, as for the default printer.
        printer_->setFullPage(false);
        if (!painter_.begin(printer_.get()))
            return failPrinting();
    } else if (!printer_->newPage()) {
        return failPrinting();
    }
    drawPageOnPaper(painter_, picture, pxPerMm, printer_->resolution(), takeNextPageExtra());
    ++pages_;
    return printer_->printerState() != QPrinter::Error || failPrinting();
}

bool PrinterPages::finish()
{
    if (pages_ == 0 || !painter_.isActive() || !painter_.end() || printer_->printerState() == QPrinter::Error)
        return failPrinting();
    return true;
}

bool PrinterPages::failPrinting()
{
    // The printer says nothing of its own about what went wrong.
    return fail({QStringLiteral("プリンターに送れなかったので、印刷できませんでした。")});
}

void PrinterPages::abort()
{
    if (!painter_.isActive())
        return;
    printer_->abort();
    painter_.end();
}

} // namespace tav
