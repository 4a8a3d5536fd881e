#include "drill/answer_entry.h"

#include "drill/grading.h"
#include "sheet/drill_state.h"
#include "sheet/problem_forms.h"
#include "ui/announcer.h"
#include "ui/control_names.h"
#include "ui/output.h"
#include "ui/window.h"

namespace tav {

namespace {

bool onSheet(const DrillContext& d)
{
    return d.f.sheet.nMondai > 0 && d.f.iM >= 1 && d.f.iM <= d.f.sheet.nMondai;
}

} // namespace

void EnterInAnswerBox(DrillContext& d)
{
    if (!onSheet(d))
        return;
    Window& form = d.form();
    Control& answer = form.control(ctl::txtK);
    if (d.module.DiagMode && answer.Text().isEmpty())
        answer.setText(Str(d.f.sheet.at(Ans, d.f.iM)));
    if (answer.Text().isEmpty()) {
        answer.SetFocus();
        return;
    }
    // The remainder box belongs to the problem on the sheet, not to a type button clicked
    // since the sheet was built.
    if (!FormOf(d.f.sheet.at(Code, d.f.iM)).remainder) {
        GradeAnswer(d);
        return;
    }
    Control& current = form.control(ctl::lblM, 0);
    const float width = d.out.L_Moji(d.out.PrintSize, current.Caption());
    Control& sign = form.control(ctl::lblA);
    sign.setLeft(current.Left() + width + answer.Width() + 8);
    sign.setVisible(true);
    Control& remainder = form.control(ctl::txtA);
    remainder.setVisible(true);
    remainder.SetFocus();
    Announce(&form, remainder.accessibleName(), QStringLiteral("box"));
}

void EnterInRemainderBox(DrillContext& d)
{
    if (!onSheet(d))
        return;
    Control& remainder = d.form().control(ctl::txtA);
    if (d.module.DiagMode && remainder.Text().isEmpty())
        remainder.setText(Str(d.f.sheet.at(Amari, d.f.iM)));
    if (remainder.Text().isEmpty()) {
        remainder.SetFocus();
        return;
    }
    GradeAnswer(d);
}

} // namespace tav
