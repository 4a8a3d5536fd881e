#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tav {

class Control;

// The names of a names file: one name a line, as NamesFromText reads them, from text as
// DecodeNamesText reads it. Empty, with the reason in error, when the file cannot be read, is
// larger than a class list ever is, or is not such text.
std::optional<QStringList> ReadNames(const QString& path, QString* error);

// The names in a text, as typed or pasted: one a line (LF, CR LF, a lone CR, or Unicode's
// line and paragraph separators), each trimmed, blank lines skipped. A name too long for the box is kept whole; the box shortens it.
QStringList NamesFromText(const QString& text);

// The text of a names file: UTF-8, with or without a byte-order mark, or else Shift_JIS as
// Japanese spreadsheet programs write it (with Windows' additions such as 髙 and ①). Empty,
// with the reason in error, when the bytes are neither, or hold control characters as a
// binary or UTF-16 file does.
std::optional<QString> DecodeNamesText(const QByteArray& bytes, QString* error);

// Writes a name into the name box at the given size, smaller when it does not fit, and cut
// short with "…" when even the smallest size does not, so that it never reaches beyond the
// box onto the grid.
void WriteNameInBox(Control& box, const QString& name, float points);

} // namespace tav
