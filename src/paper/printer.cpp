#include "paper/printer.h"

#include "product.h"

#include "paper/print_job.h"
#include "paper/printer_pages.h"

#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace tav {

bool printOnDefaultPrinter(const QPicture& picture, double pxPerMm)
{
    // With no scheduler or no default queue there is nothing to print to: say so at once,
    // without a dialog or a wait.
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull() || pxPerMm <= 0)
        return false;
    QPrinter printer(target, QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(false);  // the origin is the top-left of the printable area
    printer.setCopyCount(1);
    printer.setDocName(QStringLiteral(TAVELMO_NAME));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    drawPictureOnPaper(painter, picture, pxPerMm, printer.resolution());
    return painter.end() && printer.printerState() != QPrinter::Error;
}

bool DesktopPlatform::hasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void DesktopPlatform::askPrinterSetUp(QWidget* parent, QPrinter& printer, std::function<void()> confirmed)
{
    auto* dialog = new QPrintDialog(&printer, parent);
    dialog->setWindowTitle(QStringLiteral("印刷"));
    // A job prints all of its pages: a range or a selection would be ignored.
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    OpenDialog(dialog, std::move(confirmed));
}

bool AskPrintJob(Platform& platform, QWidget* parent, const QString& title, std::function<void(PrintJob)> ready)
{
    // Without a print system there is nothing a dialog could offer.
    if (!platform.hasPrinter())
        return false;
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setDocName(title);
    platform.askPrinterSetUp(parent, *printer, [printer, ready = std::move(ready)] {
        ready({std::make_unique<PrinterPages>(printer), QStringLiteral("%1 ページを印刷に送りました。")});
    });
    return true;
}

} // namespace tav
