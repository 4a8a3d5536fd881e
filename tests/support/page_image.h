#pragma once

// A recorded client area painted as paper shows it, at a given scale.

#include "ui/units.h"

#include <QImage>
#include <QPainter>
#include <QPicture>

namespace tav::test {

inline QImage paintedPage(const QPicture& picture, double pxPerMm)
{
    QImage image(int(kClientWidthMm * pxPerMm) + 1, int(kClientHeightMm * pxPerMm) + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture);
    painter.end();
    return image;
}

} // namespace tav::test
