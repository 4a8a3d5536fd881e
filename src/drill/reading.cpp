#include "drill/reading.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace tav {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// An entry read so far: value = sign x digits x 10^(scale + exponent).
struct NumberScan {
    enum Stage { Start, Whole, Fraction, ExponentStart, Exponent } stage = Start;
    bool negative = false, anyDigit = false, exponentNegative = false;
    std::string digits;  // significant digits, without leading zeros
    long long scale = 0;
    long long exponent = 0;

    // False when c cannot continue the number, which ends the reading.
    bool take(QChar c);
    void takeMantissaDigit(QChar c);
    void takeExponentDigit(QChar c);
    long long power() const { return scale + (exponentNegative ? -exponent : exponent); }
};

bool NumberScan::take(QChar c)
{
    const bool sign = c == u'+' || c == u'-';
    const bool exponentMark = c == u'e' || c == u'E' || c == u'd' || c == u'D';
    const bool inMantissa = stage == Start || stage == Whole || stage == Fraction;
    if (stage == Start && sign) {
        negative = c == u'-';
        stage = Whole;
    } else if (inMantissa && isDigit(c)) {
        takeMantissaDigit(c);
    } else if ((stage == Start || stage == Whole) && c == u'.') {
        stage = Fraction;
    } else if ((stage == Whole || stage == Fraction) && exponentMark && anyDigit) {
        stage = ExponentStart;
    } else if (stage == ExponentStart && sign) {
        exponentNegative = c == u'-';
        stage = Exponent;
    } else if ((stage == ExponentStart || stage == Exponent) && isDigit(c)) {
        takeExponentDigit(c);
    } else {
        return false;
    }
    return true;
}

void NumberScan::takeMantissaDigit(QChar c)
{
    if (stage == Fraction)
        --scale;
    if (!digits.empty() || c != u'0')
        digits += char(c.unicode());
    anyDigit = true;
    if (stage == Start)
        stage = Whole;
}

void NumberScan::takeExponentDigit(QChar c)
{
    // Far beyond any answer either way; the cap only keeps the sum from overflowing.
    if (exponent < 1'000'000'000)
        exponent = exponent * 10 + (c.unicode() - u'0');
    stage = Exponent;
}

// A full-width character reads as its half-width twin and the ideographic space as a blank:
// that is how a Japanese input method types numbers. Other compatibility forms (①, ², ½)
// are not the digits a child typed and are left for the reading to stop at.
QString foldWidth(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded)
        if (c.decompositionTag() == QChar::Wide)
            c = c.decomposition().front();
    return folded;
}

// The digits are kept as decimal text and rounded on that text, so a number is read
// exactly however many digits it has: 2.5000000000000000001 is above the half, and
// a thousand leading zeros do not push the digits that count out of reach.
NumberScan scanNumber(const QString& text)
{
    NumberScan scan;
    for (QChar c : text)
        if (!isBlank(c) && !scan.take(c))
            break;
    while (!scan.digits.empty() && scan.digits.back() == '0') {
        scan.digits.pop_back();
        ++scan.scale;
    }
    return scan;
}

long long wholeDigitCount(const NumberScan& n)
{
    return static_cast<long long>(n.digits.size()) + n.power();
}

// At least 10^17: a whole number in double precision already, and far out of range.
double largeValue(const NumberScan& n)
{
    const double sign = n.negative ? -1.0 : 1.0;
    const std::string lead = n.digits.substr(0, 17);
    const long long rest = n.power() + static_cast<long long>(n.digits.size() - lead.size());
    if (rest > 400)
        return sign * std::numeric_limits<double>::max();
    const double value = std::strtod((lead + 'e' + std::to_string(rest)).c_str(), nullptr);
    return sign * (std::isfinite(value) ? value : std::numeric_limits<double>::max());
}

double roundedHalfToEven(const NumberScan& n)
{
    const long long length = static_cast<long long>(n.digits.size());
    const long long wholeDigits = wholeDigitCount(n);
    std::uint64_t whole = 0;
    for (long long i = 0; i < wholeDigits; ++i)
        whole = whole * 10 + std::uint64_t(i < length ? n.digits[std::size_t(i)] - '0' : 0);
    // The digits after the point decide the rounding: below, at or above a half.
    std::string_view fraction;
    if (wholeDigits >= 0 && wholeDigits < length)
        fraction = std::string_view(n.digits).substr(std::size_t(wholeDigits));
    else if (wholeDigits < 0)
        fraction = "0";  // the first digit is below the tenths: less than a half
    if (!fraction.empty()) {
        const char first = fraction.front();
        if (first > '5' || (first == '5' && (fraction.size() > 1 || whole % 2 == 1)))
            ++whole;
    }
    return whole == 0 ? 0.0 : (n.negative ? -1.0 : 1.0) * double(whole);
}

} // namespace

double ReadNumber(const QString& text)
{
    const NumberScan number = scanNumber(foldWidth(text));
    if (number.digits.empty())
        return 0;
    return wholeDigitCount(number) > 17 ? largeValue(number) : roundedHalfToEven(number);
}

int16_t StoredAnswer(double value)
{
    if (value > std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    if (value < std::numeric_limits<int16_t>::min())
        return std::numeric_limits<int16_t>::min();
    return int16_t(value);
}

} // namespace tav
