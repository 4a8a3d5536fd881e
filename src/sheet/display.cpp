#include "sheet/display.h"

#include "output/control_names.h"
#include "output/output.h"
#include "sheet/drill_state.h"
#include "sheet/problem_forms.h"
#include "sheet/problem_types.h"
#include "ui/platform.h"
#include "ui/window.h"

#include <algorithm>
#include <cstdlib>

namespace tav {

void ResetSheetDisplay(Window& form, ProblemTable& sheet)
{
    for (int k = 0; k <= kTableProblems; ++k)
        form.control(ctl::lblM, k).setCaption(QString());
    for (int k = 0; k <= ctl::rem::Last; ++k)
        form.control(ctl::lblRem, k).setCaption(QString());
    // An entry half made on the old sheet belongs to it: the new one starts with empty boxes.
    form.control(ctl::txtK).setText(QString());
    form.control(ctl::lblA).setVisible(false);
    Control& remainder = form.control(ctl::txtA);
    remainder.setText(QString());
    remainder.setVisible(false);
    for (int k = ctl::rem::FirstSpare; k <= ctl::rem::LastSpare; ++k) {
        Control& spare = form.control(ctl::lblRem, k);
        spare.setFontSize(12);
        spare.setLeft(210);
        spare.setTop(56 + 6 * (k - ctl::rem::FirstSpare));
        spare.setVisible(true);
    }
    form.control(ctl::lblRem, ctl::rem::FirstSpare).setForeColor(ColorOf(1));
    for (auto& field : sheet.MondaiTbl)
        field.fill(0);
}

void LayoutSheet(Window& form, ProblemTable& sheet, int typ, int level)
{
    for (int c = 0; c <= 4; ++c)
        sheet.Xcol[c] = 10.0f + 47.0f * c;
    for (int r = 0; r <= 20; ++r)
        sheet.Yrow[r] = 50.0f + r * float(16 - 2 * level);

    for (int k = 1; k <= kMaxProblems; ++k) {
        Control& cell = form.control(ctl::lblM, k);
        cell.setLeft(sheet.Xcol[(k - 1) % 4] + 4);
        cell.setTop(sheet.Yrow[(k - 1) / 4] + 6 - level);
    }
    Control& name = form.control(ctl::txtName);
    name.setLeft(sheet.Xcol[3]);
    name.setTop(sheet.Yrow[0] - name.Height());
    name.setText(QString());
    name.setVisible(false);

    sheet.FontSize = (typ == kTypeWithRemainder || typ == kTypeCompound) ? 13 : 15;
    for (int k = 1; k <= 100; ++k) {
        Control& cell = form.control(ctl::lblM, k);
        cell.setFontSize(sheet.FontSize);
        cell.setForeColor(ColorOf(3));
        cell.setFontUnderline(false);
    }
    Control& current = form.control(ctl::lblM, ctl::kCurrentProblem);
    current.setLeft(sheet.Xcol[1]);
    current.setTop(sheet.Yrow[0] - 10);
    current.setFontSize(14);
    current.setForeColor(ColorOf(1));
}

void BuildProblemTexts(ProblemTable& sheet)
{
    int widest = 1;
    for (int k = 1; k <= sheet.nMondai; ++k)
        widest = std::max<int>(widest, sheet.at(Field::A, k));
    for (int k = 1; k <= sheet.nMondai; ++k)
        sheet.MondaiText[k] = ProblemText(FormOf(sheet.at(Field::Code, k)), sheet.at(Field::A, k),
                                          sheet.at(Field::B, k), sheet.at(Field::C, k), widest);
}

namespace {

// The room a text box takes besides its text: its frame, the margins inside it and the text
// cursor, a few pixels that do not shrink with the window (4 mm is 9 pixels down to 0.6 of the
// layout's own scale).
constexpr float kBoxSlackMm = 4.0f;

// The widest of the numbers in full-width digits, as a Japanese input method types them.
QString widestInFullWidth(const ProblemTable& sheet, Field field)
{
    int digits = 1;
    bool negative = false;
    for (int k = 1; k <= sheet.nMondai; ++k) {
        const int value = sheet.at(field, k);
        digits = std::max<int>(digits, QString::number(std::abs(value)).size());
        negative = negative || value < 0;
    }
    return (negative ? QStringLiteral("－") : QString()) + QString(digits, u'８');
}

// An answer typed in full-width digits is seen whole, also while it is being composed: a box
// is widened to the sheet's widest answer, and keeps its layout's width where that is enough.
void fitBox(Control& box, const QString& widest)
{
    const float needed = float(textWidthMm(box.font(), widest)) + kBoxSlackMm;
    box.setWidth(std::max(box.layoutWidth(), needed));
}

} // namespace

void ShowSheet(Window& form, const ProblemTable& sheet)
{
    for (int k = 1; k <= sheet.nMondai; ++k) {
        Control& cell = form.control(ctl::lblM, k);
        cell.setCaption(sheet.MondaiText[k]);
        cell.setVisible(true);
    }
    Control& current = form.control(ctl::lblM, ctl::kCurrentProblem);
    current.setCaption(sheet.MondaiText[1]);
    Control& answer = form.control(ctl::txtK);
    Control& remainder = form.control(ctl::txtA);
    fitBox(answer, widestInFullWidth(sheet, Field::Ans));
    fitBox(remainder, widestInFullWidth(sheet, Field::Amari));
    answer.setLeft(current.Left() + current.Width() + 2);
    answer.setTop(current.Top() - 1);
    form.control(ctl::lblA).setTop(current.Top());
    // The sign "…" is placed after the answer box when it opens; the remainder box keeps its
    // distance from it.
    remainder.setLeft(remainder.layoutLeft() + answer.Width() - answer.layoutWidth());
    remainder.setTop(answer.Top());
    answer.setVisible(true);
}

void DrawGrid(Output& out, const ProblemTable& sheet)
{
    constexpr float kGridPen = 0.395f;
    out.PenCode = kGridPen;
    const int rows = sheet.nMondai / 4;
    for (int r = 0; r <= rows; ++r)
        out.HorzLine(kGridPen, sheet.Xcol[0], sheet.Yrow[r], sheet.Xcol[4]);
    for (int c = 0; c <= 4; ++c)
        out.VertLine(kGridPen, sheet.Xcol[c], sheet.Yrow[0], sheet.Yrow[rows]);
}

void ShowCalcCount(Window& form, int nCalc)
{
    form.control(ctl::lblRem, ctl::rem::CalcCount).setCaption(QStringLiteral("nCalc =") + Str(nCalc));
}

void ShowProblemIndex(Window& form, int iM)
{
    form.control(ctl::lblRem, ctl::rem::ProblemIndex).setCaption(QStringLiteral("iM =") + Str(iM));
}

void ShowCounters(Window& form, const ModuleState& module, int iM)
{
    if (!module.DiagMode)
        return;
    ShowCalcCount(form, module.nCalc);
    ShowProblemIndex(form, iM);
}

void ShowNameDate(Window& form, Form1Calls& calls, const QString& today)
{
    Control& name = form.control(ctl::txtName);
    name.setVisible(true);
    Control& date = form.control(ctl::lblRem, ctl::rem::Date);
    date.setFontSize(12);
    date.setLeft(name.Left());
    date.setTop(name.Top() - 6);
    date.setVisible(true);
    date.setCaption(today);
    calls.Sousa(QStringLiteral("End"));
}

void ShowManuscript(Window& form, Form1Calls& calls, const QString& today)
{
    calls.CheckChoices();
    form.control(ctl::lblM, ctl::kCurrentProblem).setCaption(QString());
    form.control(ctl::txtK).setVisible(false);
    form.control(ctl::lblA).setVisible(false);
    form.control(ctl::txtA).setVisible(false);
    ShowNameDate(form, calls, today);
    form.control(ctl::lblRem, ctl::rem::Date).setCaption(QString());
    form.control(ctl::txtName).setVisible(false);
}

void ShowAnswerSheet(Window& form, const ProblemTable& sheet, Platform& platform)
{
    if (sheet.nMondai == 0) {
        platform.messageBox(QStringLiteral("(ﾒﾆｭｰﾊﾞｰ) の 「問題原稿」を ｸﾘｯｸして 問題を作ってから "
                                           "もう一度「正解付き問題」を ｸﾘｯｸして下さい"),
                            QString(), MessageIcon::None);
        return;
    }
    // Each line is rewritten as its problem and its correct answer, so an answer key reads
    // the same whether it follows the manuscript, a finished drill or an earlier use.
    for (int k = 1; k <= sheet.nMondai; ++k) {
        QString text = sheet.MondaiText[k] + QString::number(sheet.at(Field::Ans, k));
        if (FormOf(sheet.at(Field::Code, k)).remainder)
            text += QStringLiteral(" …") + QString::number(sheet.at(Field::Amari, k));
        form.control(ctl::lblM, k).setCaption(text);
    }
}

} // namespace tav
