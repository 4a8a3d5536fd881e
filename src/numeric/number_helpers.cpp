#include "numeric/number_helpers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tav {

namespace {

// Decimal text of value rounded to `significant` digits, written out in full: the
// exponent form of printf is unpacked so that large and small values stay digit strings
// that can be indexed by position.
std::string plainText(double value, int significant)
{
    if (!std::isfinite(value)) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%g", value);
        return buf;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, value);

    bool negative = buf[0] == '-';
    std::string digits;
    const char* p = buf;
    for (; *p != '\0' && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits += *p;
    }
    int exponent = (*p == 'e') ? std::atoi(p + 1) : 0;

    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (digits == "0")
        return "0"; // also for -0: a rounded-away sign is not shown

    std::string text = negative ? "-" : "";
    const int before = exponent + 1; // digits in front of the point
    const int count = static_cast<int>(digits.size());
    if (before <= 0) {
        text += "0.";
        text.append(static_cast<size_t>(-before), '0');
        text += digits;
    } else if (before >= count) {
        text += digits;
        text.append(static_cast<size_t>(before - count), '0');
    } else {
        text += digits.substr(0, static_cast<size_t>(before));
        text += '.';
        text += digits.substr(static_cast<size_t>(before));
    }
    return text;
}

int16_t digitValue(const std::string& text, size_t index)
{
    if (index >= text.size())
        return 0;
    const char c = text[index];
    return (c >= '0' && c <= '9') ? static_cast<int16_t>(c - '0') : int16_t{0};
}

} // namespace

float Pround(NumericHost& host, double value, int16_t Keta)
{
    if (Keta < 0)
        host.fatal("Keta = " + std::to_string(Keta), "Function Pround");

    const double a = std::fabs(value);
    const double scale = std::pow(10.0, Keta);
    const double scaled = a * scale;
    // With that many places the scaled value overflows (or is 0 * inf); a double has no
    // digits that far out, so the value is already rounded.
    const double r = std::isfinite(scaled) ? std::floor(scaled + 0.5) / scale : a;
    return static_cast<float>(value < 0 ? -r : r);
}

float FracPart(double value)
{
    const double a = std::fabs(value);
    if (a == 0)
        return 0.0f;
    const double f = a - std::trunc(a);
    const double cut = std::floor((f + 0.000004999) * 100000.0) / 100000.0;
    return static_cast<float>(value < 0 ? -cut : cut);
}

int16_t DigitAt(double value, int16_t position)
{
    // Both parts are read off the one 7-digit text of the value. Cutting the fraction
    // off in binary first and writing it out again would bring back the binary tail:
    // 45.6f less 45 is 0.5999985, which would make the first digit after the point a 5.
    const std::string text = plainText(std::fabs(static_cast<float>(value)), 7);
    const size_t point = text.find('.');
    const std::string wholeText = text.substr(0, point);
    const std::string fractionText = (point == std::string::npos) ? "0" : text.substr(point);

    if (position < 0) {
        const int length = static_cast<int>(wholeText.size());
        if (-position > length)
            return 0;
        return digitValue(wholeText, static_cast<size_t>(length + position));
    }
    if (position > 11)
        return 0;
    return digitValue(fractionText, static_cast<size_t>(position)); // index 0 is the point
}

double MaxOf(double first, double second)
{
    return second > first ? second : first;
}

std::string PlainNumber(double value)
{
    if (!std::isfinite(value))
        return plainText(value, 15);
    // Whole numbers are written in full; 7 digits would turn 12345678 into 12345680.
    if (std::fabs(value) < 1e15 && std::trunc(value) == value)
        return plainText(value, 15);
    const bool singleExact = std::fabs(value) <= 3.4e38
                             && static_cast<double>(static_cast<float>(value)) == value;
    return plainText(value, singleExact ? 7 : 15);
}

} // namespace tav
