#pragma once

#include "ui/platform.h"

#include <QByteArray>

class QPicture;

namespace tav {

// One page as a PDF file of one A4 portrait page, drawn as the worksheet files draw theirs:
// one millimetre of window to one millimetre of paper, text and lines as vectors.
QByteArray PdfOfPage(const QPicture& picture, double pxPerMm, const QString& title);

// The machine of the drill program in a browser, which has no printer of its own to offer: a
// printed page becomes a PDF file that the browser downloads, to open, keep or print.
class BrowserPlatform : public QtPlatform {
public:
    bool printPage(const QPicture& picture, double pxPerMm) override;
};

} // namespace tav
