#pragma once

#include <QString>

#include <cstdint>

namespace tav {

// Where the three operands of a compound problem come from: the drawn pair (x, y) with its
// result k (x + y, x × y, x = y × k, ...) and a digit r drawn for the form.
enum class CompoundOperands { DigitFirst, ResultPlusDigitFirst, DigitLast, ResultMinusDigitLast };

// One form of problem: its code in the table, the operators as its text shows them, how its
// answer follows from the operands A, B and C, and, for a compound form, how its operands
// are made. Generation, the problem texts and the answer key all read this one table.
struct ProblemForm {
    int16_t code;
    QStringView first;   // the operator between A and B
    QStringView second;  // between B and C; empty for a form of two operands
    int (*answer)(int a, int b, int c);
    bool remainder = false;  // a division whose answer comes with its remainder
    CompoundOperands operands = CompoundOperands::DigitFirst;

    bool compound() const { return !second.isEmpty(); }
};

// The form of a code. A code no form has reads as a division whose answer is 0, with
// two operators when it is above the simple codes.
const ProblemForm& FormOf(int code);

// The form that the sheet's type draws: 1 to 5 for the simple forms.
inline int16_t SimpleCode(int typ) { return int16_t(typ); }

// The eight compound forms, in the order of their codes; the first four use a
// multiplication, the last four a division.
inline constexpr int kCompoundForms = 8;
const ProblemForm& CompoundForm(int index);

// "A op B op C＝", or "A op B＝" with blanks before A up to the width of `widest`.
QString ProblemText(const ProblemForm& form, int a, int b, int c, int widest);

} // namespace tav
