#pragma once

#include <QString>

#include <functional>

namespace tav {

class PageSink;
struct WorksheetRequest;

// Told once the drawing window is set up and after each page how many pages are done of how
// many; answers false to stop the run, which then ends as a failure and keeps nothing.
using WorksheetProgress = std::function<bool(int pagesDone, int pagesTotal)>;

// Writes the requested sheets, each followed by its answer key when asked, into the opened
// page sink (a PDF file, a printer) and finishes it. Every page is the drill window printed
// after the menu's manuscript or answer-sheet item, drawn on a window that is never shown. Needs a running
// QApplication. Returns the exit status: 0 written, 1 something went wrong, and then no
// file is left behind.
int WriteWorksheets(const WorksheetRequest& request, PageSink& pages, const WorksheetProgress& progress = {});

// The title of the PDF file of a request.
QString WorksheetTitle(const WorksheetRequest& request);

} // namespace tav
