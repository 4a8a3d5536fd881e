#pragma once

namespace tav {

struct WorksheetRequest;

// Writes the requested sheets, each followed by its answer key when asked, as one PDF file.
// Every page is the drill window printed after the menu's manuscript or answer-sheet item,
// drawn on a window that is never shown. Needs a running QApplication. Returns the exit
// status: 0 written, 2 the output cannot be opened, 1 anything else went wrong; on any
// failure no file is left behind.
int WriteWorksheets(const WorksheetRequest& request);

} // namespace tav
