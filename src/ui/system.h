#pragma once

#include "ui/platform.h"

#include <QStringList>

#include <cstdio>
#include <functional>
#include <optional>

class QObject;

namespace tav {

// Where the systems differ. Windows: the console, the command line and the fonts. The browser
// (system_wasm.cpp): it cannot wait inside a call (no modal loop, no pause in place), has no
// process to end and no fonts of its own, and its page passes typed text in. Elsewhere each
// call does what the system already does on its own.

// The command line's streams and arguments; the browser's page has neither.

// Before anything is written: standard output takes the PDF's bytes as they are.
void prepareStandardStreams();

// Writes text to standard output or standard error: UTF-8 into a file or a pipe, and the
// characters themselves into a console, whatever its code page.
void writeText(std::FILE* stream, const QString& text);

// The program's arguments, whatever the system's narrow code page can hold.
QStringList commandLineArguments(int argc, char** argv);

// Text in Windows' code page 932, the Shift_JIS that Japanese spreadsheet programs write (with
// Windows' additions such as 髙 and ①), read strictly: nothing when the bytes hold a sequence it
// has no character for. Nothing, with `available` false, where the system cannot read it at all.
// Qt reads it through ICU, which its Windows and browser builds lack: Windows has the code page
// itself, and the browser's page its decoder.
std::optional<QString> decodeWindows932(const QByteArray& bytes, bool* available);

// Once the toolkit runs: where the system lacks the window font, the Gothic face that ships
// in the program's folder is made known.
void loadBundledFonts();

// A box with one OK button. The desktop waits until it is closed; the browser cannot wait, so
// there the box stays over the page, keeping the input to itself, and the call returns at once.
void showMessageBox(MessageIcon icon, const QString& title, const QString& text);

// Ends the program at once; nothing after the call runs. In the browser the page then says
// that the program has ended, with the text of any box still open.
[[noreturn]] void endProcess();

// Runs then once the windows have handled their events for the given seconds of the platform's
// clock: in place on the desktop; in the browser, which hands the program its events only after
// it has returned, from a timer.
void pauseThen(Platform& platform, float seconds, std::function<void()> then);

// Whether each top-level window fills the screen, as in the browser, where the screen is the
// page and the windows scale with it.
bool windowsFillTheScreen();

// Once the application runs: ties the program to the page around it, where there is one.
void connectToPage();

// Runs `act` when the page around the program is hidden or left (a tab closed or put away, a
// reload), the last moment to keep what the user did; on the desktop windows close instead.
// `owner` going first drops it.
void whenPageHides(QObject* owner, std::function<void()> act);

// Says text through the page around the program, where there is one: the browser's screen
// reader sees none of the program's widgets, only the page's live region and its focused field.
void sayInPage(const QString& text);

} // namespace tav
