#include "drill/grading.h"

#include "drill/reading.h"
#include "numeric/number_helpers.h"
#include "output/control_names.h"
#include "output/output.h"
#include "sheet/display.h"
#include "sheet/drill_state.h"
#include "sheet/problem_forms.h"
#include "ui/announcer.h"
#include "ui/platform.h"
#include "ui/window.h"

#include <limits>

namespace tav {

namespace {

QString plain(double value) { return QString::fromStdString(PlainNumber(value)); }

void showStatus(Window& form, int line, const QString& text) { form.control(ctl::lblRem, line).setCaption(text); }

// nCalc counts every try; it must never wrap round into the first pass again.
void countUp(ModuleState& module, Window& form)
{
    if (module.nCalc < std::numeric_limits<int16_t>::max())
        ++module.nCalc;
    if (module.DiagMode)
        ShowCalcCount(form, module.nCalc);
}

// One more graded answer, and the clock at the first and the last of the first pass.
void countAnswer(DrillRun& run)
{
    countUp(run.module, run.form);
    DrillResults& r = run.state.results;
    if (run.module.nCalc == 1)
        r.tCalcStart = float(run.platform.secondsSinceMidnight());
    if (run.module.nCalc == run.state.sheet.nMondai)
        r.tCalcEnd = float(run.platform.secondsSinceMidnight());
}

// The entries as typed, read, stored and checked against the problem.
void recordAnswer(Window& form, ProblemTable& sheet, DrillResults& r, int iM)
{
    r.sKotae = form.control(ctl::txtK).Text();
    r.sAmari = form.control(ctl::txtA).Text();
    const double entered = ReadNumber(r.sKotae);
    const double enteredRemainder = ReadNumber(r.sAmari);
    sheet.at(Field::InAns, iM) = StoredAnswer(entered);
    sheet.at(Field::InAmari, iM) = StoredAnswer(enteredRemainder);
    bool wrong = entered != sheet.at(Field::Ans, iM);
    if (FormOf(sheet.at(Field::Code, iM)).remainder)
        wrong = wrong || enteredRemainder != sheet.at(Field::Amari, iM);
    sheet.at(Field::Wrong, iM) = wrong ? -1 : 0;
}

// What the line of a graded problem shows after its text: the answer, and the remainder.
QString typedEntry(const ProblemTable& sheet, const DrillResults& r, int iM)
{
    if (FormOf(sheet.at(Field::Code, iM)).remainder)
        return r.sKotae + QStringLiteral(" …") + r.sAmari;
    return r.sKotae;
}

// The problem's line shows the answer as typed, in black; right or wrong is not shown yet.
void showGradedLine(Window& form, const ProblemTable& sheet, const DrillResults& r, int iM)
{
    const QString graded = sheet.MondaiText[iM] + typedEntry(sheet, r, iM);
    Control& line = form.control(ctl::lblM, iM);
    line.setCaption(graded);
    line.setForeColor(ColorOf(9));
}

void clearEntry(Window& form)
{
    form.control(ctl::lblM, ctl::kCurrentProblem).setCaption(QString());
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
    for (int line : {ctl::rem::Verdict, ctl::rem::Comment, ctl::rem::CalcTime, ctl::rem::CorrTime})
        lines += form.control(ctl::lblRem, line).Caption();
    lines.removeAll(QString());
    Announce(&form, lines.join(QLatin1Char(' ')), QStringLiteral("result"));
}

void putUpNextProblem(DrillRun& run)
{
    Form1State& state = run.state;
    state.iM = int16_t(state.iM + 1);
    if (run.module.DiagMode)
        ShowProblemIndex(run.form, state.iM);
    run.form.control(ctl::lblM, ctl::kCurrentProblem).setCaption(state.sheet.MondaiText[state.iM]);
    run.form.control(ctl::txtK).SetFocus();
    Announce(&run.form, state.sheet.MondaiText[state.iM], QStringLiteral("box"));
}

// The first pass is over: count the wrong answers and show the time per problem. True when
// every answer was right, which ends the drill.
bool endFirstPass(DrillRun& run)
{
    Window& form = run.form;
    const ProblemTable& sheet = run.state.sheet;
    DrillResults& r = run.state.results;
    const int n = sheet.nMondai;
    form.control(ctl::txtK).setVisible(false);
    r.firstPassWrong.clear();
    for (int k = 1; k <= n; ++k)
        if (sheet.at(Field::Wrong, k) == -1)
            r.firstPassWrong.append(k);
    r.nWrong = int16_t(r.firstPassWrong.size());
    r.tCalcPer = Pround(run.platform, SecondsBetween(r.tCalcStart, r.tCalcEnd) / n, 2);
    showStatus(form, ctl::rem::CalcTime, QStringLiteral("1問 計算時間 (sec) = ") + plain(r.tCalcPer));
    if (r.nWrong != 0)
        return false;
    r.score = 100;
    showStatus(form, ctl::rem::Verdict, QStringLiteral("全問 正解"));
    showStatus(form, ctl::rem::Comment, QStringLiteral("よく出来ました"));
    for (int line : {ctl::rem::CorrTime, ctl::rem::ProblemIndex, ctl::rem::CalcCount})
        showStatus(form, line, QString());
    announceResult(form);
    ShowNameDate(form, run.calls, run.platform.shortDate());
    run.calls.DrillEnded();
    return true;
}

// Every problem still wrong in red and underlined; the lowest of them, or 0 when none is.
int markWrongProblems(Window& form, const ProblemTable& sheet)
{
    int lowest = 0;
    for (int k = 1; k <= sheet.nMondai; ++k) {
        if (sheet.at(Field::Wrong, k) != -1)
            continue;
        Control& line = form.control(ctl::lblM, k);
        line.setForeColor(ColorOf(1));
        line.setFontUnderline(true);
        if (lowest == 0)
            lowest = k;
    }
    return lowest;
}

// Said when a problem is put up for correction: the two lines that open the pass, or
// whether the correction just given was right (its line turned black) or wrong (still red).
void announceCorrection(DrillRun& run, int answered, int next)
{
    const Form1State& state = run.state;
    QStringList words;
    if (!state.results.corrStarted)
        words << run.form.control(ctl::lblRem, ctl::rem::Verdict).Caption()
              << run.form.control(ctl::lblRem, ctl::rem::Comment).Caption();
    else if (state.sheet.at(Field::Wrong, answered) == -1)
        words << QStringLiteral("まだ 間違っています");
    else
        words << QStringLiteral("正解");
    words << state.sheet.MondaiText[next];
    Announce(&run.form, words.join(QLatin1Char(' ')), QStringLiteral("box"));
}

// Puts a wrong problem up again, with the answer box right after its text.
void putUpForCorrection(DrillRun& run, int k)
{
    const int answered = run.state.iM;
    Form1State& state = run.state;
    state.iM = int16_t(k);
    Control& current = run.form.control(ctl::lblM, ctl::kCurrentProblem);
    current.setVisible(true);
    current.setCaption(state.sheet.MondaiText[k]);
    Control& answer = run.form.control(ctl::txtK);
    answer.setLeft(current.Left() + run.out.L_Moji(state.sheet.FontSize, state.sheet.MondaiText[k] + QLatin1Char(' ')));
    answer.setVisible(true);
    answer.SetFocus();
    announceCorrection(run, answered, k);
    DrillResults& r = state.results;
    if (!r.corrStarted) {
        r.tCorrStart = float(run.platform.secondsSinceMidnight());
        r.corrStarted = true;
    }
}

// Every problem is right at last: the score, the correction time, the name box and the date.
void endCorrectionPass(DrillRun& run)
{
    Window& form = run.form;
    const int n = run.state.sheet.nMondai;
    DrillResults& r = run.state.results;
    form.control(ctl::txtK).setVisible(false);
    r.score = Pround(run.platform, (n - r.nWrong) * 100.0 / n, 0);
    showStatus(form, ctl::rem::Verdict, QStringLiteral("点数 = ") + plain(r.score));
    showStatus(form, ctl::rem::Comment, QStringLiteral("ｱﾝﾀﾞｰﾗｲﾝのあるものは 訂正前に間違っていたものです"));
    r.tCorrEnd = float(run.platform.secondsSinceMidnight());
    r.tCorrPer = Pround(run.platform, SecondsBetween(r.tCorrStart, r.tCorrEnd) / r.nWrong, 2);
    showStatus(form, ctl::rem::CorrTime, QStringLiteral("1問 訂正時間 (sec) = ") + plain(r.tCorrPer));
    showStatus(form, ctl::rem::ProblemIndex, QString());
    showStatus(form, ctl::rem::CalcCount, QString());
    announceResult(form);
    ShowNameDate(form, run.calls, run.platform.shortDate());
    run.calls.DrillEnded();
}

void correctionStep(DrillRun& run)
{
    countUp(run.module, run.form);
    showStatus(run.form, ctl::rem::Verdict, QStringLiteral("赤字は答えが間違っています"));
    showStatus(run.form, ctl::rem::Comment, QStringLiteral("正解を入れて下さい"));
    if (const int next = markWrongProblems(run.form, run.state.sheet))
        putUpForCorrection(run, next);
    else
        endCorrectionPass(run);
}

} // namespace

void GradeAnswer(DrillRun& run)
{
    Form1State& state = run.state;
    const int n = state.sheet.nMondai;
    const int iM = state.iM;
    if (n == 0 || iM < 1 || iM > n)
        return;
    countAnswer(run);
    recordAnswer(run.form, state.sheet, state.results, iM);
    if (run.module.nCalc <= n)
        state.results.firstPassEntry[iM] = typedEntry(state.sheet, state.results, iM);
    showGradedLine(run.form, state.sheet, state.results, iM);
    clearEntry(run.form);
    if (run.module.nCalc < n) {
        putUpNextProblem(run);
        return;
    }
    if (run.module.nCalc == n && endFirstPass(run))
        return;
    if (state.results.nWrong >= 1)
        correctionStep(run);
}

} // namespace tav
