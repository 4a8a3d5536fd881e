#pragma once

#include "ui/platform.h"

#include <QStringList>

#include <exception>
#include <optional>
#include <random>

namespace tav {

class PageSink;

// Where the program would end at once while writing worksheets: the file is dropped instead.
struct PaperRunEnded : std::exception {
    const char* what() const noexcept override { return "worksheet run ended"; }
};

// The machine while worksheets are written: pages go to a page sink (a PDF file, a chosen
// printer or a preview) instead of to the default printer, random keys come from a generator
// that a seed makes repeatable, and a message that the window would show is kept for the run
// to report.
class PaperPlatform : public QtPlatform {
public:
    // Without a seed the keys differ from run to run.
    PaperPlatform(PageSink& pages, std::optional<quint64> seed);

    float randomKey() override;
    void messageBox(const QString& text, const QString& title, MessageIcon icon) override;
    [[noreturn]] void endProgram() override;
    void processEvents() override {}
    bool printPage(const QPicture& picture, double pxPerMm) override;

    // The messages shown so far, each as "title: text" on one line.
    const QStringList& messages() const { return messages_; }

private:
    PageSink& pages_;
    std::mt19937_64 engine_;
    QStringList messages_;
};

} // namespace tav
