#include "app/page_preview.h"

#include "paper/recorded_pages.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tav {

namespace {

constexpr double kA4WidthMm = 210, kA4HeightMm = 297;
constexpr int kMargin = 8, kCaption = 20;

} // namespace

PagePreview::PagePreview(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(300, 300);
    setFocusPolicy(Qt::NoFocus);
}

void PagePreview::setPages(std::vector<QPicture> pages, double pxPerMm)
{
    pages_ = std::move(pages);
    pxPerMm_ = pxPerMm;
    images_.clear();
    update();
}

QImage PagePreview::pageImage(int index, int dpi) const
{
    if (index < 0 || index >= pageCount())
        return {};
    return PaperImage(pages_[size_t(index)], pxPerMm_, dpi);
}

QSize PagePreview::sizeHint() const
{
    return QSize(560, 600);
}

int PagePreview::fittingDpi() const
{
    const int pages = std::max(1, pageCount());
    const double wide = (width() - kMargin * (pages + 1)) / double(pages) / (kA4WidthMm / 25.4);
    const double tall = (height() - 2 * kMargin - kCaption) / (kA4HeightMm / 25.4);
    return std::max(1, int(std::floor(std::min(wide, tall))));
}

void PagePreview::resizeEvent(QResizeEvent*)
{
    images_.clear();
}

void PagePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    const qreal ratio = devicePixelRatioF();
    const int deviceDpi = std::max(1, qRound(fittingDpi() * ratio));
    if (imagesDpi_ != deviceDpi || int(images_.size()) != pageCount()) {
        images_.clear();
        for (int i = 0; i < pageCount(); ++i) {
            QImage image = pageImage(i, deviceDpi);
            image.setDevicePixelRatio(ratio);
            images_.push_back(image);
        }
        imagesDpi_ = deviceDpi;
    }
    painter.setPen(palette().color(QPalette::BrightText));
    int x = kMargin;
    static const QString captions[] = {QStringLiteral("1 枚目"), QStringLiteral("1 枚目の正解")};
    for (size_t i = 0; i < images_.size(); ++i) {
        const QSizeF size = images_[i].deviceIndependentSize();
        painter.drawText(QRectF(x, kMargin, size.width(), kCaption), Qt::AlignLeft | Qt::AlignVCenter, captions[std::min<size_t>(i, 1)]);
        painter.drawImage(QPointF(x, kMargin + kCaption), images_[i]);
        x += int(std::ceil(size.width())) + kMargin;
    }
    if (images_.empty())
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("プレビューを作れませんでした"));
}

} // namespace tav
