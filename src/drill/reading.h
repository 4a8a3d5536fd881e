#pragma once

#include <QString>

#include <cstdint>

namespace tav {

// An entered text read as a decimal number from its start: full-width characters read as their
// half-width twins and the ideographic space as a blank; blanks (space, tab, CR, LF) are skipped
// wherever they stand, reading stops at the first character that cannot continue the number,
// no number reads as 0; rounded half to even. A number too large for a double reads as the
// largest double of its sign.
double ReadNumber(const QString& text);

// The number as the table stores it. A value beyond the 16-bit range cannot be a right
// answer, so it is stored at the nearest end of the range (never wrapped around).
int16_t StoredAnswer(double value);

} // namespace tav
