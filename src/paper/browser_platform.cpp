#include "paper/browser_platform.h"

#include "paper/pdf_pages.h"

#include <QApplication>
#include <QFileDialog>
#include <QPicture>

namespace tav {

QByteArray PdfOfPage(const QPicture& picture, double pxPerMm, const QString& title)
{
    PdfPages pages;
    pages.openInMemory(title);
    QString error;
    if (!pages.addPage(picture, pxPerMm) || !pages.finish(&error))
        return QByteArray();
    return pages.bytes();
}

bool BrowserPlatform::printPage(const QPicture& picture, double pxPerMm)
{
    const QByteArray pdf = PdfOfPage(picture, pxPerMm, QApplication::applicationDisplayName());
    if (pdf.isEmpty())
        return false;
    // In the browser this hands the bytes to it as a download; it opens no dialog of its own.
    QFileDialog::saveFileContent(pdf, QStringLiteral("tavelmo.pdf"));
    return true;
}

} // namespace tav
