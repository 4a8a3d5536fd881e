#pragma once

#include "paper/page_sink.h"

#include <QImage>
#include <QPicture>

#include <vector>

namespace tav {

// The pages of a run kept in memory, each with what goes over it, as a preview shows them.
class RecordedPages : public PageSink {
public:
    bool addPage(const QPicture& picture, double pxPerMm) override;
    bool finish() override;
    int pageCount() const override { return int(pages.size()); }

    std::vector<QPicture> pages;
    double pxPerMm = 0;  // of every page: one window records them all
};

// A page as the PDF file has it: a white A4 page at dpi dots per inch with the picture,
// recorded at pxPerMm units to the millimetre, drawn from where the file's printable area
// starts. Null for a dpi or scale below one.
QImage PaperImage(const QPicture& page, double pxPerMm, int dpi);

} // namespace tav
