#include "drill/grading.h"

#include "numeric/number_helpers.h"
#include "sheet/display.h"
#include "sheet/drill_state.h"
#include "ui/output.h"
#include "ui/platform.h"
#include "ui/window.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace tav {

namespace {

const QString kM = QStringLiteral("lblM");
const QString kRem = QStringLiteral("lblRem");

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QString plain(double value) { return QString::fromStdString(PlainNumber(value)); }

// nCalc counts every try; it must never wrap round into the first pass again.
void countUp(int16_t& counter)
{
    if (counter < std::numeric_limits<int16_t>::max())
        ++counter;
}

} // namespace

double ReadNumber(const QString& text)
{
    // The digits are kept as decimal text and rounded on that text, so a number is read
    // exactly however many digits it has: 2.5000000000000000001 is above the half, and
    // a thousand leading zeros do not push the digits that count out of reach.
    enum Stage { Start, Whole, Fraction, ExponentStart, Exponent } stage = Start;
    bool negative = false, anyDigit = false, exponentNegative = false;
    std::string digits;           // significant digits, without leading zeros
    long long scale = 0;          // value = digits x 10^(scale + exponent)
    long long exponent = 0;
    for (QChar c : text) {
        if (isBlank(c))
            continue;
        const bool sign = c == u'+' || c == u'-';
        const bool exponentMark = c == u'e' || c == u'E' || c == u'd' || c == u'D';
        if (stage == Start && sign) {
            negative = c == u'-';
            stage = Whole;
        } else if ((stage == Start || stage == Whole || stage == Fraction) && isDigit(c)) {
            if (stage == Fraction)
                --scale;
            if (!digits.empty() || c != u'0')
                digits += char(c.unicode());
            anyDigit = true;
            if (stage == Start)
                stage = Whole;
        } else if ((stage == Start || stage == Whole) && c == u'.') {
            stage = Fraction;
        } else if ((stage == Whole || stage == Fraction) && exponentMark && anyDigit) {
            stage = ExponentStart;
        } else if (stage == ExponentStart && sign) {
            exponentNegative = c == u'-';
            stage = Exponent;
        } else if ((stage == ExponentStart || stage == Exponent) && isDigit(c)) {
            // Far beyond any answer either way; the cap only keeps the sum from overflowing.
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (c.unicode() - u'0');
            stage = Exponent;
        } else {
            break;
        }
    }
    if (!anyDigit || digits.empty())
        return 0;
    while (digits.back() == '0') {
        digits.pop_back();
        ++scale;
    }
    const long long length = static_cast<long long>(digits.size());
    const long long power = scale + (exponentNegative ? -exponent : exponent);
    const long long wholeDigits = length + power;  // digits before the point
    const double sign = negative ? -1.0 : 1.0;

    if (wholeDigits > 17) {
        // At least 10^17: a whole number in double precision already, and far out of range.
        const std::string lead = digits.substr(0, 17);
        const long long rest = power + (length - static_cast<long long>(lead.size()));
        if (rest > 400)
            return sign * std::numeric_limits<double>::max();
        const double value = std::strtod((lead + 'e' + std::to_string(rest)).c_str(), nullptr);
        return sign * (std::isfinite(value) ? value : std::numeric_limits<double>::max());
    }

    std::uint64_t whole = 0;
    for (long long i = 0; i < wholeDigits; ++i)
        whole = whole * 10 + std::uint64_t(i < length ? digits[std::size_t(i)] - '0' : 0);
    // The digits after the point decide the rounding: below, at or above a half.
    std::string_view fraction;
    if (wholeDigits >= 0 && wholeDigits < length)
        fraction = std::string_view(digits).substr(std::size_t(wholeDigits));
    else if (wholeDigits < 0)
        fraction = "0";  // the first digit is below the tenths: less than a half
    if (!fraction.empty()) {
        const char first = fraction.front();
        const bool up = first > '5' || (first == '5' && (fraction.size() > 1 || whole % 2 == 1));
        if (up)
            ++whole;
    }
    return whole == 0 ? 0.0 : sign * double(whole);
}

int16_t StoredAnswer(double value)
{
    if (value > std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    if (value < std::numeric_limits<int16_t>::min())
        return std::numeric_limits<int16_t>::min();
    return int16_t(value);
}

double ElapsedSeconds(double from, double to) { return SecondsBetween(from, to); }

static void correctionStep(DrillContext& d);

void GradeAnswer(DrillContext& d)
{
    Window& form = d.form();
    ProblemTable& sheet = d.f.sheet;
    DrillResults& r = d.f.results;
    const int n = sheet.nMondai;
    const int iM = d.f.iM;
    if (n == 0 || iM < 1 || iM > n)
        return;

    countUp(d.module.nCalc);
    if (d.module.DiagMode)
        form.control(kRem, 12).setCaption(QStringLiteral("nCalc =") + Str(d.module.nCalc));
    if (d.module.nCalc == 1)
        r.tCalcStart = float(d.platform.secondsSinceMidnight());
    if (d.module.nCalc == n)
        r.tCalcEnd = float(d.platform.secondsSinceMidnight());

    Control& answer = form.control(QStringLiteral("txtK"));
    Control& remainder = form.control(QStringLiteral("txtA"));
    r.sKotae = answer.Text();
    r.sAmari = remainder.Text();
    const double entered = ReadNumber(r.sKotae);
    const double enteredRemainder = ReadNumber(r.sAmari);
    sheet.at(InAns, iM) = StoredAnswer(entered);
    sheet.at(InAmari, iM) = StoredAnswer(enteredRemainder);
    sheet.at(Wrong, iM) = 0;
    const bool withRemainder = sheet.at(Code, iM) == 5;
    bool wrong = entered != sheet.at(Ans, iM);
    if (withRemainder)
        wrong = wrong || enteredRemainder != sheet.at(Amari, iM);
    if (wrong)
        sheet.at(Wrong, iM) = -1;

    QString graded = sheet.MondaiText[iM] + r.sKotae;
    if (withRemainder)
        graded += QStringLiteral(" …") + r.sAmari;
    Control& line = form.control(kM, iM);
    line.setCaption(graded);
    line.setForeColor(ColorOf(9));

    form.control(kM, 0).setCaption(QString());
    answer.setText(QString());
    form.control(QStringLiteral("lblA")).setVisible(false);
    remainder.setVisible(false);
    remainder.setText(QString());

    if (d.module.nCalc < n) {
        d.f.iM = int16_t(iM + 1);
        if (d.module.DiagMode)
            form.control(kRem, 11).setCaption(QStringLiteral("iM =") + Str(d.f.iM));
        form.control(kM, 0).setCaption(sheet.MondaiText[d.f.iM]);
        answer.SetFocus();
        return;
    }
    if (d.module.nCalc == n) {
        answer.setVisible(false);
        r.nWrong = 0;
        for (int k = 1; k <= n; ++k)
            if (sheet.at(Wrong, k) == -1)
                ++r.nWrong;
        r.tCalcPer = Pround(d.platform, ElapsedSeconds(r.tCalcStart, r.tCalcEnd) / n, 2);
        form.control(kRem, 3).setCaption(QStringLiteral("1問 計算時間 (sec) = ") + plain(r.tCalcPer));
        if (r.nWrong == 0) {
            form.control(kRem, 1).setCaption(QStringLiteral("全問 正解"));
            form.control(kRem, 2).setCaption(QStringLiteral("よく出来ました"));
            for (int k : {4, 11, 12})
                form.control(kRem, k).setCaption(QString());
            ShowNameDate(d);
            return;
        }
    }
    if (r.nWrong >= 1)
        correctionStep(d);
}

static void correctionStep(DrillContext& d)
{
    Window& form = d.form();
    ProblemTable& sheet = d.f.sheet;
    DrillResults& r = d.f.results;
    const int n = sheet.nMondai;

    countUp(d.module.nCalc);
    if (d.module.DiagMode)
        ShowCalcCount(d);
    form.control(kRem, 1).setCaption(QStringLiteral("赤字は答えが間違っています"));
    form.control(kRem, 2).setCaption(QStringLiteral("正解を入れて下さい"));
    int next = 0;
    for (int k = 1; k <= n; ++k) {
        if (sheet.at(Wrong, k) != -1)
            continue;
        Control& line = form.control(kM, k);
        line.setForeColor(ColorOf(1));
        line.setFontUnderline(true);
        if (next == 0)
            next = k;
    }
    Control& answer = form.control(QStringLiteral("txtK"));
    if (next != 0) {
        d.f.iM = int16_t(next);
        Control& current = form.control(kM, 0);
        current.setVisible(true);
        current.setCaption(sheet.MondaiText[next]);
        answer.setLeft(current.Left() + d.out.L_Moji(d.out.PrintSize, sheet.MondaiText[next] + QLatin1Char(' ')));
        answer.setVisible(true);
        answer.SetFocus();
        if (!r.corrStarted) {
            r.tCorrStart = float(d.platform.secondsSinceMidnight());
            r.corrStarted = true;
        }
        return;
    }
    answer.setVisible(false);
    const float score = Pround(d.platform, (n - r.nWrong) * 100.0 / n, 0);
    form.control(kRem, 1).setCaption(QStringLiteral("点数 = ") + plain(score));
    form.control(kRem, 2).setCaption(QStringLiteral("ｱﾝﾀﾞｰﾗｲﾝのあるものは 訂正前に間違っていたものです"));
    r.tCorrEnd = float(d.platform.secondsSinceMidnight());
    r.tCorrPer = Pround(d.platform, ElapsedSeconds(r.tCorrStart, r.tCorrEnd) / r.nWrong, 2);
    form.control(kRem, 4).setCaption(QStringLiteral("1問 訂正時間 (sec) = ") + plain(r.tCorrPer));
    form.control(kRem, 11).setCaption(QString());
    form.control(kRem, 12).setCaption(QString());
    ShowNameDate(d);
}

} // namespace tav
