#include "sheet/problem_forms.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace tav {

namespace {

constexpr QStringView kPlus = u"＋", kMinus = u"－", kTimes = u"×", kDivide = u"÷";

int quotient(int a, int b) { return b != 0 ? a / b : 0; }

using CO = CompoundOperands;

const std::array<ProblemForm, 5> kSimple{{
    {1, kPlus, {}, [](int a, int b, int) { return a + b; }},
    {2, kMinus, {}, [](int a, int b, int) { return a - b; }},
    {3, kTimes, {}, [](int a, int b, int) { return a * b; }},
    {4, kDivide, {}, [](int a, int b, int) { return quotient(a, b); }},
    {5, kDivide, {}, [](int a, int b, int) { return quotient(a, b); }, true},
}};

const std::array<ProblemForm, kCompoundForms> kCompound{{
    {12, kPlus, kTimes, [](int a, int b, int c) { return a + b * c; }, false, CO::DigitFirst},
    {34, kMinus, kTimes, [](int a, int b, int c) { return a - b * c; }, false, CO::ResultPlusDigitFirst},
    {56, kTimes, kPlus, [](int a, int b, int c) { return a * b + c; }, false, CO::DigitLast},
    {78, kTimes, kMinus, [](int a, int b, int c) { return a * b - c; }, false, CO::ResultMinusDigitLast},
    {910, kPlus, kDivide, [](int a, int b, int c) { return c != 0 ? a + b / c : 0; }, false, CO::DigitFirst},
    {1112, kMinus, kDivide, [](int a, int b, int c) { return c != 0 ? a - b / c : 0; }, false, CO::ResultPlusDigitFirst},
    {1314, kDivide, kPlus, [](int a, int b, int c) { return b != 0 ? a / b + c : 0; }, false, CO::DigitLast},
    {1516, kDivide, kMinus, [](int a, int b, int c) { return b != 0 ? a / b - c : 0; }, false, CO::ResultMinusDigitLast},
}};

const ProblemForm kUnknownSimple{0, kDivide, {}, [](int, int, int) { return 0; }};
const ProblemForm kUnknownCompound{0, kDivide, kMinus, [](int, int, int) { return 0; }};

int digitCount(int value) { return int(QString::number(std::abs(value)).size()); }

} // namespace

const ProblemForm& FormOf(int code)
{
    const auto hasCode = [code](const ProblemForm& form) { return form.code == code; };
    if (const auto it = std::find_if(kSimple.begin(), kSimple.end(), hasCode); it != kSimple.end())
        return *it;
    if (const auto it = std::find_if(kCompound.begin(), kCompound.end(), hasCode); it != kCompound.end())
        return *it;
    return code > 5 ? kUnknownCompound : kUnknownSimple;
}

const ProblemForm& CompoundForm(int index) { return kCompound[std::size_t(std::clamp(index, 0, kCompoundForms - 1))]; }

QString ProblemText(const ProblemForm& form, int a, int b, int c, int widest)
{
    QString text;
    text.reserve(16);
    if (!form.compound())
        text.append(QString(std::max(0, digitCount(widest) - digitCount(a)), QLatin1Char(' ')));
    text.append(QString::number(a)).append(form.first).append(QString::number(b));
    if (form.compound())
        text.append(form.second).append(QString::number(c));
    return text.append(u'＝');
}

} // namespace tav
