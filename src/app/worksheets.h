#pragma once

#include "paper/page_sink.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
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

// One run of worksheets, a page at a time, so that whoever drives it can let other work run
// between two pages: a window stays alive and hears its cancel button, and a browser, which
// hands the program its events only after it has returned, gets its turn. Every page is the
// drill window printed after the menu's manuscript or answer-sheet item, drawn on a window
// that is never shown; the pages go into the opened page sink, which the run finishes after
// the last one. A run that does not end written leaves the sink to drop what it had. Needs a
// running QApplication. Writes nothing to the standard streams: what happened is in the result.
class WorksheetRun {
public:
    WorksheetRun(const WorksheetRequest& request, PageSink& pages);
    ~WorksheetRun();
    WorksheetRun(const WorksheetRun&) = delete;
    WorksheetRun& operator=(const WorksheetRun&) = delete;

    // Puts down the next page (a sheet, or the key after its sheet), or after the last page
    // finishes the sink. False once the run has ended; result() then says how.
    bool next();
    // Ends the run cancelled, unless it has ended already.
    void cancel();
    bool ended() const { return result_.has_value(); }
    int pagesDone() const;
    int pageCount() const { return request_.pageCount(); }
    // How the run ended, once it has.
    const WorksheetResult& result() const { return *result_; }

private:
    struct Drawing;
    void putSheet(int sheet);
    void putKey();
    // Runs a step of the drill program; one that ends the program ends the run failed.
    template <typename Step>
    void attempt(Step step);
    void end(WorksheetResult::Outcome outcome, Reason why = {});

    const WorksheetRequest request_;
    PageSink& pages_;
    std::unique_ptr<Drawing> drawing_;
    std::optional<WorksheetResult> result_;
};

// Told before each page and after the last how many pages are done of how many; answers
// false to stop the run, which then ends cancelled.
using WorksheetProgress = std::function<bool(int pagesDone, int pagesTotal)>;

// A whole run in one call: the requested sheets, each followed by its answer key when asked,
// into the opened page sink (a PDF file, a printer), which it finishes.
WorksheetResult WriteWorksheets(const WorksheetRequest& request, PageSink& pages, const WorksheetProgress& progress = {});

// Whether a list of names makes a run: one sheet a name, so at least one name and no more
// names than a run has sheets. Each caller words the answer for its own user.
enum class NameCount { Fits, None, TooMany };
NameCount CheckNameCount(qsizetype names);

// The title of the PDF file of a request.
QString WorksheetTitle(const WorksheetRequest& request);

} // namespace tav
