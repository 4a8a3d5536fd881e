#pragma once

#include "paper/page_sink.h"

#include <QPainter>

#include <memory>

class QPrinter;

namespace tav {

// Pages sent to a printer the user has set up (copies, the printer's own options), each a
// recorded window at one millimetre to one millimetre from the top-left of the printable
// area, as vectors: the same drawing as the PDF file's.
class PrinterPages : public PageSink {
public:
    explicit PrinterPages(std::shared_ptr<QPrinter> printer);
    ~PrinterPages() override;
    PrinterPages(const PrinterPages&) = delete;
    PrinterPages& operator=(const PrinterPages&) = delete;

    bool addPage(const QPicture& picture, double pxPerMm) override;
    bool finish() override;
    int pageCount() const override { return pages_; }
    // Drops what was sent so far: the job is aborted rather than printed half.
    void abort();

private:
    bool failPrinting();

    std::shared_ptr<QPrinter> printer_;
    QPainter painter_;
    int pages_ = 0;
};

} // namespace tav
