#pragma once

#include <QString>

#include <functional>
#include <utility>

class QPainter;
class QPicture;

namespace tav {

// What goes onto a page besides the recorded window, drawn in millimetres from the same corner.
using PageExtra = std::function<void(QPainter&)>;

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

    // Something drawn over the next page's picture only, such as what goes onto paper but not
    // onto the window.
    void drawOnNextPage(PageExtra draw) { nextPageExtra_ = std::move(draw); }

protected:
    // The extra of the page being added, taken once.
    PageExtra takeNextPageExtra() { return std::exchange(nextPageExtra_, nullptr); }

private:
    PageExtra nextPageExtra_;
};

} // namespace tav
