#pragma once

#include <QStringList>

#include <cstdio>

namespace tav {

// Where Windows differs from the other systems: the console, the command line and the fonts.
// Elsewhere each call does what the system already does on its own.

// Before anything is written: standard output takes the PDF's bytes as they are.
void prepareStandardStreams();

// Writes text to standard output or standard error: UTF-8 into a file or a pipe, and the
// characters themselves into a console, whatever its code page.
void writeText(std::FILE* stream, const QString& text);

// The program's arguments, whatever the system's narrow code page can hold.
QStringList commandLineArguments(int argc, char** argv);

// Once the toolkit runs: where the system lacks the window font, the Gothic face that ships
// in the program's folder is made known.
void loadBundledFonts();

} // namespace tav
