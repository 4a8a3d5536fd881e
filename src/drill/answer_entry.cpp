/*
 * Handles Enter in the drill window's answer and remainder boxes. Enter in the answer box grades
 * at once, unless the current problem has a remainder. In that case it shows the remainder box,
 * and Enter there grades. In diagnostic mode an empty box is first filled with the stored right
 * value.
 */
#include "drill/answer_entry.h"

#include "drill/grading.h"
#include "output/control_names.h"
#include "output/output.h"
#include "sheet/drill_state.h"
#include "sheet/problem_forms.h"
#include "ui/announcer.h"
#include "ui/window.h"

namespace tav {

namespace {

bool onSheet(const Form1State& state)
{
    // An empty sheet (nMondai 0) or a current index outside 1 to nMondai means no problem is up,
    // so Enter does nothing.
    return state.sheet.nMondai > 0 && state.iM >= 1 && state.iM <= state.sheet.nMondai;
}

} // namespace

void EnterInAnswerBox(DrillRun& run)
{
    const Form1State& state = run.state;
    if (!onSheet(state))
        return;
    Control& answer = run.form.control(ctl::txtK);
    if (run.module.DiagMode && answer.Text().isEmpty())
        answer.setText(Str(state.sheet.at(Field::Ans, state.iM)));
    if (answer.Text().isEmpty()) {
        answer.SetFocus();
        return;
    }
    // The remainder box belongs to the problem on the sheet, not to a type button clicked
    // since the sheet was built.
    if (!FormOf(state.sheet.at(Field::Code, state.iM)).remainder) {
        GradeAnswer(run);
        return;
    }
    Control& current = run.form.control(ctl::lblM, ctl::kCurrentProblem);
    const float width = run.out.L_Moji(state.sheet.FontSize, current.Caption());
    Control& sign = run.form.control(ctl::lblA);
    // The sign goes right of the answer box, which follows the current problem's text; 8 more
    // leaves a gap.
    sign.setLeft(current.Left() + width + answer.Width() + 8);
    sign.setVisible(true);
    Control& remainder = run.form.control(ctl::txtA);
    remainder.setVisible(true);
    remainder.SetFocus();
    Announce(&run.form, remainder.accessibleName(), QStringLiteral("box"));
}

void EnterInRemainderBox(DrillRun& run)
{
    const Form1State& state = run.state;
    if (!onSheet(state))
        return;
    Control& remainder = run.form.control(ctl::txtA);
    if (run.module.DiagMode && remainder.Text().isEmpty())
        remainder.setText(Str(state.sheet.at(Field::Amari, state.iM)));
    if (remainder.Text().isEmpty()) {
        remainder.SetFocus();
        return;
    }
    // GradeAnswer reads both boxes, answer and remainder, itself.
    GradeAnswer(run);
}

} // namespace tav
