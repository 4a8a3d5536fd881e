#pragma once

#include "paper/page_sink.h"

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

} // namespace tav
