#pragma once

#include <QStringList>

namespace tav {

// Where Windows differs from the other systems: the console, the command line and the fonts.
// Elsewhere each call does what the system already does on its own.

// Before anything is written: standard output takes the PDF's bytes as they are, and a
// console shows the UTF-8 text the program writes.
void prepareStandardStreams();

// The program's arguments, whatever the system's narrow code page can hold.
QStringList commandLineArguments(int argc, char** argv);

// Once the toolkit runs: where the system lacks the window font, the Gothic face that ships
// in the program's folder is made known.
void loadBundledFonts();

} // namespace tav
