#pragma once

#include "paper/page_sink.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tav {

inline constexpr int kMaxSheets = 1000;

// What to write: sheets of one type and level, with or without their answer keys.
struct WorksheetRequest {
    int type = 0;                 // 1 to 6, the type buttons in their order
    int level = 0;                // 1 to 4; 0 for the compound type, which has none
    int sheets = 1;
    bool answers = false;
    bool answerCode = false;      // a QR code of the answers on each problem sheet
    QStringList names;            // when given, one sheet per name
    std::optional<qint64> seed;   // the same seed gives the same problems
    QString output;               // a file name, or "-" for standard output

    int sheetCount() const { return names.isEmpty() ? sheets : int(names.size()); }
    // Each sheet, followed by its key when keys are asked for.
    int pagesPerSheet() const { return answers ? 2 : 1; }
    int pageCount() const { return sheetCount() * pagesPerSheet(); }
};

// How a run of worksheets ended. A run that did not end written keeps nothing: the page sink
// drops what it had.
struct WorksheetResult {
    enum class Outcome { Written, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    int pages = 0;  // put down, of request.pageCount()
    Reason reason;  // why it failed

    bool written() const { return outcome == Outcome::Written; }
};

// Told once the drawing window is set up and after each page how many pages are done of how
// many; answers false to stop the run, which then ends cancelled.
using WorksheetProgress = std::function<bool(int pagesDone, int pagesTotal)>;

// Writes the requested sheets, each followed by its answer key when asked, into the opened
// page sink (a PDF file, a printer) and finishes it. Every page is the drill window printed
// after the menu's manuscript or answer-sheet item, drawn on a window that is never shown.
// Needs a running QApplication. Writes nothing to the standard streams: what happened is in
// the result.
WorksheetResult WriteWorksheets(const WorksheetRequest& request, PageSink& pages, const WorksheetProgress& progress = {});

// The title of the PDF file of a request.
QString WorksheetTitle(const WorksheetRequest& request);

} // namespace tav
