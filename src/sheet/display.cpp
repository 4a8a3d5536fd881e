#include "sheet/display.h"

#include "numeric/number_helpers.h"
#include "sheet/drill_state.h"
#include "sheet/problem_forms.h"
#include "ui/control_names.h"
#include "ui/output.h"
#include "ui/platform.h"
#include "ui/window.h"

#include <algorithm>

namespace tav {

namespace {


} // namespace

void ResetSheetDisplay(DrillContext& d)
{
    Window& form = d.form();
    for (int k = 0; k <= 80; ++k)
        form.control(ctl::lblM, k).setCaption(QString());
    for (int k = 0; k <= 20; ++k)
        form.control(ctl::lblRem, k).setCaption(QString());
    // An entry half made on the old sheet belongs to it: the new one starts with empty boxes.
    form.control(ctl::txtK).setText(QString());
    form.control(ctl::lblA).setVisible(false);
    Control& remainder = form.control(ctl::txtA);
    remainder.setText(QString());
    remainder.setVisible(false);
    for (int k = 6; k <= 10; ++k) {
        Control& spare = form.control(ctl::lblRem, k);
        spare.setFontSize(12);
        spare.setLeft(210);
        spare.setTop(56 + 6 * (k - 6));
        spare.setVisible(true);
    }
    form.control(ctl::lblRem, 6).setForeColor(ColorOf(1));
    for (auto& field : d.f.sheet.MondaiTbl)
        field.fill(0);
}

void LayoutSheet(DrillContext& d)
{
    Window& form = d.form();
    ProblemTable& sheet = d.f.sheet;
    const int level = d.f.Level;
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

    const int typ = int(d.module.Typ);
    d.out.PrintSize = (typ == 5 || typ == 6) ? 13 : 15;
    for (int k = 1; k <= 100; ++k) {
        Control& cell = form.control(ctl::lblM, k);
        cell.setFontSize(d.out.PrintSize);
        cell.setForeColor(ColorOf(3));
        cell.setFontUnderline(false);
    }
    Control& current = form.control(ctl::lblM, 0);
    current.setLeft(sheet.Xcol[1]);
    current.setTop(sheet.Yrow[0] - 10);
    current.setFontSize(14);
    current.setForeColor(ColorOf(1));
}

void BuildProblemTexts(ProblemTable& sheet)
{
    int widest = 1;
    for (int k = 1; k <= sheet.nMondai; ++k)
        widest = std::max<int>(widest, sheet.at(A, k));
    for (int k = 1; k <= sheet.nMondai; ++k)
        sheet.MondaiText[k] = ProblemText(FormOf(sheet.at(Code, k)), sheet.at(A, k), sheet.at(B, k), sheet.at(C, k), widest);
}

void ShowSheet(DrillContext& d)
{
    Window& form = d.form();
    const ProblemTable& sheet = d.f.sheet;
    for (int k = 1; k <= sheet.nMondai; ++k) {
        Control& cell = form.control(ctl::lblM, k);
        cell.setCaption(sheet.MondaiText[k]);
        cell.setVisible(true);
    }
    Control& current = form.control(ctl::lblM, 0);
    current.setCaption(sheet.MondaiText[1]);
    Control& answer = form.control(ctl::txtK);
    answer.setLeft(current.Left() + current.Width() + 2);
    answer.setTop(current.Top() - 1);
    form.control(ctl::lblA).setTop(current.Top());
    form.control(ctl::txtA).setTop(answer.Top());
    answer.setVisible(true);
}

void DrawGrid(DrillContext& d)
{
    const ProblemTable& sheet = d.f.sheet;
    constexpr float kGridPen = 0.395f;
    d.out.PenCode = kGridPen;
    const int rows = sheet.nMondai / 4;
    for (int r = 0; r <= rows; ++r)
        d.out.HorzLine(kGridPen, sheet.Xcol[0], sheet.Yrow[r], sheet.Xcol[4]);
    for (int c = 0; c <= 4; ++c)
        d.out.VertLine(kGridPen, sheet.Xcol[c], sheet.Yrow[0], sheet.Yrow[rows]);
}

void ShowCalcCount(DrillContext& d)
{
    d.form().control(ctl::lblRem, 12).setCaption(QStringLiteral("nCalc =") + Str(d.module.nCalc));
}

void ShowProblemIndex(DrillContext& d)
{
    d.form().control(ctl::lblRem, 11).setCaption(QStringLiteral("iM =") + Str(d.f.iM));
}

void ShowCounters(DrillContext& d)
{
    if (!d.module.DiagMode)
        return;
    ShowCalcCount(d);
    ShowProblemIndex(d);
}

void ShowNameDate(DrillContext& d)
{
    Window& form = d.form();
    Control& name = form.control(ctl::txtName);
    name.setVisible(true);
    Control& date = form.control(ctl::lblRem, 13);
    date.setFontSize(12);
    date.setLeft(name.Left());
    date.setTop(name.Top() - 6);
    date.setVisible(true);
    date.setCaption(d.platform.shortDate());
    d.Sousa(QStringLiteral("End"));
}

void ShowManuscript(DrillContext& d)
{
    d.CheckChoices();
    Window& form = d.form();
    form.control(ctl::lblM, 0).setCaption(QString());
    form.control(ctl::txtK).setVisible(false);
    form.control(ctl::lblA).setVisible(false);
    form.control(ctl::txtA).setVisible(false);
    ShowNameDate(d);
    form.control(ctl::lblRem, 13).setCaption(QString());
    form.control(ctl::txtName).setVisible(false);
}

void ShowAnswerSheet(DrillContext& d)
{
    const ProblemTable& sheet = d.f.sheet;
    if (sheet.nMondai == 0) {
        d.platform.messageBox(QStringLiteral("(ﾒﾆｭｰﾊﾞｰ) の 「問題原稿」を ｸﾘｯｸして 問題を作ってから "
                                             "もう一度「正解付き問題」を ｸﾘｯｸして下さい"),
                              QString(), MessageIcon::None);
        return;
    }
    // Each line is rewritten as its problem and its correct answer, so an answer key reads
    // the same whether it follows the manuscript, a finished drill or an earlier use.
    for (int k = 1; k <= sheet.nMondai; ++k) {
        QString text = sheet.MondaiText[k] + QString::number(sheet.at(Ans, k));
        if (FormOf(sheet.at(Code, k)).remainder)
            text += QStringLiteral(" …") + QString::number(sheet.at(Amari, k));
        d.form().control(ctl::lblM, k).setCaption(text);
    }
}

} // namespace tav
