#pragma once

#include "paper/page_sink.h"
#include "paper/pdf_pages.h"
#include "ui/platform.h"

#include <optional>

class QPicture;

namespace tav {

// A PDF file written into the browser's memory and handed to the browser as a download once
// it is finished, under the name given: the same pages as a PDF file on the desktop. One not
// finished is dropped.
class DownloadedPdf : public PageSink {
public:
    DownloadedPdf(const QString& name, const QString& title);
    bool addPage(const QPicture& picture, double pxPerMm) override;
    bool finish() override;
    int pageCount() const override { return pdf_.pageCount(); }

private:
    QString path_;
    PdfPages pdf_;
    std::optional<Reason> notOpened_;
};

// The machine of the program in a browser, which has no printer and no folders of its own to
// offer: a printed page becomes a PDF download, a file to save is written in memory and then
// downloaded under the name the program offers, and a file to read comes from the browser's
// file picker.
class BrowserPlatform : public QtPlatform {
public:
    bool printPage(const QPicture& picture, double pxPerMm) override;
    void askFileToSave(QWidget* parent, const FileQuestion& question, FileChosen chosen) override;
    void askFileToOpen(QWidget* parent, const FileQuestion& question, FileChosen chosen) override;
    QString fileShownAs(const QString& path) override;
    void keepFile(const QString& path) override;
};

} // namespace tav
