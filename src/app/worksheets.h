#pragma once

#include <QString>

namespace tav {

class PdfPages;
struct WorksheetRequest;

// Writes the requested sheets, each followed by its answer key when asked, into the opened
// PDF file and finishes it. Every page is the drill window printed after the menu's
// manuscript or answer-sheet item, drawn on a window that is never shown. Needs a running
// QApplication. Returns the exit status: 0 written, 1 something went wrong, and then no
// file is left behind.
int WriteWorksheets(const WorksheetRequest& request, PdfPages& pages);

// The title of the PDF file of a request.
QString WorksheetTitle(const WorksheetRequest& request);

} // namespace tav
