#include "paper/paper_drawing.h"

#include "ui/units.h"

#include <QPainter>
#include <QPicture>

namespace tav {

void drawPictureOnPaper(QPainter& painter, const QPicture& picture, double pxPerMm, double deviceDpi)
{
    // Replaying a picture already scales it by the device's dpi over the picture's (the
    // screen's logical dpi, not always 96); the rest of the way to one millimetre of window
    // per millimetre of paper is ours.
    const double devicePerUnit = MmMapping(pxPerMm).scaleTo(MmMapping::ofDpi(deviceDpi));
    const double replayX = double(painter.device()->logicalDpiX()) / picture.logicalDpiX();
    const double replayY = double(painter.device()->logicalDpiY()) / picture.logicalDpiY();
    painter.save();
    painter.scale(devicePerUnit / replayX, devicePerUnit / replayY);
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

void drawPageOnPaper(QPainter& painter, const QPicture& picture, double pxPerMm, double deviceDpi,
                     const PageExtra& extra)
{
    drawPictureOnPaper(painter, picture, pxPerMm, deviceDpi);
    if (!extra)
        return;
    painter.save();
    const double perMm = MmMapping::ofDpi(deviceDpi).perMm();
    painter.scale(perMm, perMm);
    extra(painter);
    painter.restore();
}

} // namespace tav
