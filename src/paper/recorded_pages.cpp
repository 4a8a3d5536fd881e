#include "paper/recorded_pages.h"

#include "paper/pdf_pages.h"
#include "paper/paper_drawing.h"

#include <QPageSize>
#include <QPainter>

#include <cmath>

namespace tav {

bool RecordedPages::addPage(const QPicture& picture, double pxPerMm)
{
    const PageExtra extra = takeNextPageExtra();
    this->pxPerMm = pxPerMm;
    if (!extra) {
        pages.push_back(picture);
        return true;
    }
    // The extra goes into the page's own picture, in the picture's units.
    QPicture page;
    QPainter painter(&page);
    painter.drawPicture(0, 0, picture);
    painter.scale(pxPerMm, pxPerMm);
    extra(painter);
    painter.end();
    pages.push_back(page);
    return true;
}

bool RecordedPages::finish()
{
    return !pages.empty() || fail({QStringLiteral("ページが無いので、プレビューを作れませんでした。")});
}

QImage PaperImage(const QPicture& page, double pxPerMm, int dpi)
{
    if (dpi <= 0 || pxPerMm <= 0)
        return {};
    // The PDF file's page size is in whole points.
    const QSize points = QPageSize(QPageSize::A4).sizePoints();
    QImage image(int(std::ceil(points.width() / 72.0 * dpi)), int(std::ceil(points.height() / 72.0 * dpi)), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    const double inset = PdfPages::kInsetPt / 72.0 * dpi;
    painter.translate(inset, inset);
    drawPictureOnPaper(painter, page, pxPerMm, dpi);
    return image;
}

} // namespace tav
