#pragma once

#include <cstdint>
#include <string>

#include "numeric/host.h"

namespace tav {

// Rounds to Keta decimal places, halves away from zero. A negative Keta is a misuse
// and ends the program through host.fatal.
float Pround(NumericHost& host, double value, int16_t Keta);

// Signed fractional part cut to 5 places; a fraction stored just below its decimal
// value (0.7f is 0.69999998...) still comes out as that value.
float FracPart(double value);

// One decimal digit of |value| as its single-precision text of at most 7 significant
// digits shows it: position 1 is the first digit after the point, -1 the units digit,
// -2 the tens digit. Any position outside the digits, and position 0 (the point),
// gives 0.
int16_t DigitAt(double value, int16_t position);

// The larger of the two; the first on a tie.
double MaxOf(double first, double second);

// Plain decimal text without exponent, blanks or trailing zeros: "94", "2.5", "-1".
// Whole numbers are written in full. A fraction that single precision holds exactly is
// written with at most 7 significant digits (so 2.35f reads "2.35", not its binary
// expansion), any other with at most 15.
std::string PlainNumber(double value);

} // namespace tav
