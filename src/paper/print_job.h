#pragma once

#include "paper/page_sink.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace tav {

class Platform;

// Where the pages of a print go once the user has set the job up, and what is said when they
// are all there: the desktop sends them to a printer, the browser hands them over as a PDF
// file to open in its PDF viewer and print from there.
struct PrintJob {
    std::unique_ptr<PageSink> pages;
    QString sent;  // the sentence for a job whose pages all went, %1 being their number
};

// A print job of the document `title` over `parent`: `ready` runs with it once the user has
// confirmed the system's print dialog, never when they cancel it. False at once, with nothing
// opened, where there is nothing to print to. Each system has its own (printer.cpp,
// browser_platform.cpp).
bool AskPrintJob(Platform& platform, QWidget* parent, const QString& title, std::function<void(PrintJob)> ready);

} // namespace tav
