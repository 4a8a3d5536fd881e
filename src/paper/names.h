#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tav {

class Control;

// The names of a names file: UTF-8 text, one name a line, blank lines skipped, each name
// trimmed. Empty, with the reason in error, when the file cannot be read or is not UTF-8.
std::optional<QStringList> ReadNames(const QString& path, QString* error);

// Writes a name into the name box at the given size, smaller when it does not fit, and cut
// short with "…" when even the smallest size does not, so that it never reaches beyond the
// box onto the grid.
void WriteNameInBox(Control& box, const QString& name, float points);

} // namespace tav
