#include "drill/grading.h"

#include "numeric/number_helpers.h"
#include "sheet/display.h"
#include "sheet/drill_state.h"
#include "sheet/problem_forms.h"
#include "ui/announcer.h"
#include "ui/control_names.h"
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

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QString plain(double value) { return QString::fromStdString(PlainNumber(value)); }

// nCalc counts every try; it must never wrap round into the first pass again.
void countUp(int16_t& counter)
{
    if (counter < std::numeric_limits<int16_t>::max())
        ++counter;
}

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

double ElapsedSeconds(double from, double to) { return SecondsBetween(from, to); }

static void correctionStep(DrillContext& d);

namespace {

// Steps 1 and 2: one more graded answer, and the clock at the first and the last of the pass.
void countAnswer(DrillContext& d)
{
    countUp(d.module.nCalc);
    if (d.module.DiagMode)
        ShowCalcCount(d);
    if (d.module.nCalc == 1)
        d.f.results.tCalcStart = float(d.platform.secondsSinceMidnight());
    if (d.module.nCalc == d.f.sheet.nMondai)
        d.f.results.tCalcEnd = float(d.platform.secondsSinceMidnight());
}

// The entries as typed, read, stored and checked against the problem.
void recordAnswer(DrillContext& d, int iM)
{
    ProblemTable& sheet = d.f.sheet;
    DrillResults& r = d.f.results;
    r.sKotae = d.form().control(ctl::txtK).Text();
    r.sAmari = d.form().control(ctl::txtA).Text();
    const double entered = ReadNumber(r.sKotae);
    const double enteredRemainder = ReadNumber(r.sAmari);
    sheet.at(InAns, iM) = StoredAnswer(entered);
    sheet.at(InAmari, iM) = StoredAnswer(enteredRemainder);
    bool wrong = entered != sheet.at(Ans, iM);
    if (FormOf(sheet.at(Code, iM)).remainder)
        wrong = wrong || enteredRemainder != sheet.at(Amari, iM);
    sheet.at(Wrong, iM) = wrong ? -1 : 0;
}

// The problem's line shows the answer as typed, in black; right or wrong is not shown yet.
void showGradedLine(DrillContext& d, int iM)
{
    const DrillResults& r = d.f.results;
    QString graded = d.f.sheet.MondaiText[iM] + r.sKotae;
    if (FormOf(d.f.sheet.at(Code, iM)).remainder)
        graded += QStringLiteral(" …") + r.sAmari;
    Control& line = d.form().control(ctl::lblM, iM);
    line.setCaption(graded);
    line.setForeColor(ColorOf(9));
}

void clearEntry(Window& form)
{
    form.control(ctl::lblM, 0).setCaption(QString());
    form.control(ctl::txtK).setText(QString());
    form.control(ctl::lblA).setVisible(false);
    Control& remainder = form.control(ctl::txtA);
    remainder.setVisible(false);
    remainder.setText(QString());
}

// The result lines as they stand, score or praise first, then the times.
void announceResult(Window& form)
{
    QStringList lines;
    for (int k : {1, 2, 3, 4})
        lines += form.control(ctl::lblRem, k).Caption();
    lines.removeAll(QString());
    Announce(&form, lines.join(QLatin1Char(' ')), QStringLiteral("result"));
}

void putUpNextProblem(DrillContext& d)
{
    Window& form = d.form();
    d.f.iM = int16_t(d.f.iM + 1);
    if (d.module.DiagMode)
        ShowProblemIndex(d);
    form.control(ctl::lblM, 0).setCaption(d.f.sheet.MondaiText[d.f.iM]);
    form.control(ctl::txtK).SetFocus();
    Announce(&form, d.f.sheet.MondaiText[d.f.iM], QStringLiteral("box"));
}

// The first pass is over: count the wrong answers and show the time per problem. True when
// every answer was right, which ends the drill.
bool endFirstPass(DrillContext& d)
{
    Window& form = d.form();
    const ProblemTable& sheet = d.f.sheet;
    DrillResults& r = d.f.results;
    const int n = sheet.nMondai;
    form.control(ctl::txtK).setVisible(false);
    r.nWrong = 0;
    for (int k = 1; k <= n; ++k)
        if (sheet.at(Wrong, k) == -1)
            ++r.nWrong;
    r.tCalcPer = Pround(d.platform, ElapsedSeconds(r.tCalcStart, r.tCalcEnd) / n, 2);
    form.control(ctl::lblRem, 3).setCaption(QStringLiteral("1問 計算時間 (sec) = ") + plain(r.tCalcPer));
    if (r.nWrong != 0)
        return false;
    form.control(ctl::lblRem, 1).setCaption(QStringLiteral("全問 正解"));
    form.control(ctl::lblRem, 2).setCaption(QStringLiteral("よく出来ました"));
    for (int k : {4, 11, 12})
        form.control(ctl::lblRem, k).setCaption(QString());
    announceResult(form);
    ShowNameDate(d);
    return true;
}

} // namespace

void GradeAnswer(DrillContext& d)
{
    const int n = d.f.sheet.nMondai;
    const int iM = d.f.iM;
    if (n == 0 || iM < 1 || iM > n)
        return;
    countAnswer(d);
    recordAnswer(d, iM);
    showGradedLine(d, iM);
    clearEntry(d.form());
    if (d.module.nCalc < n) {
        putUpNextProblem(d);
        return;
    }
    if (d.module.nCalc == n && endFirstPass(d))
        return;
    if (d.f.results.nWrong >= 1)
        correctionStep(d);
}

// Said when a problem is put up for correction: the two lines that open the pass, or
// whether the correction just given was right (its line turned black) or wrong (still red).
static void announceCorrection(DrillContext& d, int answered, int next)
{
    Window& form = d.form();
    QStringList words;
    if (!d.f.results.corrStarted)
        words << form.control(ctl::lblRem, 1).Caption() << form.control(ctl::lblRem, 2).Caption();
    else if (d.f.sheet.at(Wrong, answered) == -1)
        words << QStringLiteral("まだ 間違っています");
    else
        words << QStringLiteral("正解");
    words << d.f.sheet.MondaiText[next];
    Announce(&form, words.join(QLatin1Char(' ')), QStringLiteral("box"));
}

static void correctionStep(DrillContext& d)
{
    Window& form = d.form();
    ProblemTable& sheet = d.f.sheet;
    DrillResults& r = d.f.results;
    const int n = sheet.nMondai;
    const int answered = d.f.iM;

    countUp(d.module.nCalc);
    if (d.module.DiagMode)
        ShowCalcCount(d);
    form.control(ctl::lblRem, 1).setCaption(QStringLiteral("赤字は答えが間違っています"));
    form.control(ctl::lblRem, 2).setCaption(QStringLiteral("正解を入れて下さい"));
    int next = 0;
    for (int k = 1; k <= n; ++k) {
        if (sheet.at(Wrong, k) != -1)
            continue;
        Control& line = form.control(ctl::lblM, k);
        line.setForeColor(ColorOf(1));
        line.setFontUnderline(true);
        if (next == 0)
            next = k;
    }
    Control& answer = form.control(ctl::txtK);
    if (next != 0) {
        d.f.iM = int16_t(next);
        Control& current = form.control(ctl::lblM, 0);
        current.setVisible(true);
        current.setCaption(sheet.MondaiText[next]);
        answer.setLeft(current.Left() + d.out.L_Moji(d.out.PrintSize, sheet.MondaiText[next] + QLatin1Char(' ')));
        answer.setVisible(true);
        answer.SetFocus();
        announceCorrection(d, answered, next);
        if (!r.corrStarted) {
            r.tCorrStart = float(d.platform.secondsSinceMidnight());
            r.corrStarted = true;
        }
        return;
    }
    answer.setVisible(false);
    const float score = Pround(d.platform, (n - r.nWrong) * 100.0 / n, 0);
    form.control(ctl::lblRem, 1).setCaption(QStringLiteral("点数 = ") + plain(score));
    form.control(ctl::lblRem, 2).setCaption(QStringLiteral("ｱﾝﾀﾞｰﾗｲﾝのあるものは 訂正前に間違っていたものです"));
    r.tCorrEnd = float(d.platform.secondsSinceMidnight());
    r.tCorrPer = Pround(d.platform, ElapsedSeconds(r.tCorrStart, r.tCorrEnd) / r.nWrong, 2);
    form.control(ctl::lblRem, 4).setCaption(QStringLiteral("1問 訂正時間 (sec) = ") + plain(r.tCorrPer));
    form.control(ctl::lblRem, 11).setCaption(QString());
    form.control(ctl::lblRem, 12).setCaption(QString());
    announceResult(form);
    ShowNameDate(d);
}

} // namespace tav
