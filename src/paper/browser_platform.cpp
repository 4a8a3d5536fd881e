#include "paper/browser_platform.h"

#include "paper/pdf_pages.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPicture>
#include <QTemporaryDir>

namespace tav {

QByteArray PdfOfPage(const QPicture& picture, double pxPerMm, const QString& title)
{
    // The browser's files live in memory: the page is written as the worksheet files are, then
    // read back whole.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.pdf"));
    PdfPages pages;
    if (!folder.isValid() || !pages.open(path, title) || !pages.addPage(picture, pxPerMm) || !pages.finish())
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
