#pragma once

#include "paper/page_sink.h"

#include <QPainter>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QFileDevice;
class QPdfWriter;
class QPicture;

namespace tav {

// Why a PDF file cannot be written at path ("-" being standard output), checked before
// anything is written; nothing when writing it can be tried.
std::optional<Reason> WhyNotWritable(const QString& path);

// One PDF file of A4 portrait pages, each page a recorded window drawn at one millimetre of
// window to one millimetre of paper, text and lines kept as vectors. A named file is written
// beside its target and put in place only by finish(), so a run that fails leaves no partial
// file and an existing file untouched; "-" writes to standard output.
class PdfPages : public PageSink {
public:
    PdfPages();
    ~PdfPages();
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;

    // False, with failure() saying why, when the target cannot be written.
    bool open(const QString& target, const QString& title);
    // Adds a page with the picture from the top-left of the printable area.
    bool addPage(const QPicture& picture, double pxPerMm) override;
    // Ends the document and puts the file in place. False on any failure.
    bool finish() override;
    int pageCount() const override { return pages_; }

    // The inset of the printable area from the page's top and left edges, as on the system's
    // PDF print queue; most printers print nothing in the outer few millimetres.
    static constexpr double kInsetPt = 12;
    static constexpr int kDpi = 1200;

private:
    bool failWriting();

    std::unique_ptr<QFileDevice> device_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    int pages_ = 0;
};

} // namespace tav
