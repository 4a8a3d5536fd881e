#pragma once

#include <QString>

class QPicture;

namespace tav {

// Where the pages of a worksheet run go: a PDF file, a printer, or memory for a preview.
// Each page is a recorded window drawn at pxPerMm picture units to the millimetre.
class PageSink {
public:
    virtual ~PageSink() = default;
    // False when the page could not be put down.
    virtual bool addPage(const QPicture& picture, double pxPerMm) = 0;
    // Ends the run; false, with the reason, when what was made cannot be kept.
    virtual bool finish(QString* error) = 0;
    virtual int pageCount() const = 0;
};

} // namespace tav
