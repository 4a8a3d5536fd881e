#include "readme/printing.h"

#include "sheet/drill_state.h"
#include "ui/output.h"
#include "ui/platform.h"
#include "ui/control_names.h"
#include "ui/window.h"

#include <QPicture>
#include <QPointer>

namespace tav {

namespace {

void setRulesVisible(Window& window, bool visible)
{
    window.control(ctl::Line1).setVisible(visible);
    window.control(ctl::Line2).setVisible(visible);
}

void writeHeader(Output& out, const ModuleState& m, Platform& platform, const Window& window)
{
    out.PrintSize = 8;
    out.PrintLeft = 1;
    out.PrintTop = 1;
    out.PrintLine(3, 0, m.AuthorName);
    out.PrintLine(3, -2, m.VersionDate.mid(2, 8));
    out.PrintLine(0, -2, m.SubjectName + QStringLiteral(" /"));
    out.PrintLine(0, -2, m.SubFolder + QStringLiteral(" /"));
    out.PrintLine(0, -2, m.TitleText);
    out.PrintLine(3, -4, platform.shortDate().mid(2, 8));
    if (window.Name() == QLatin1String("Form_Read_Me"))
        out.PrintLine(1, -5, QStringLiteral("File Name : ") + m.TitleText + QStringLiteral(" の Read_Me"));
}

} // namespace

void PrintWindow(Output& out, ModuleState& module, Platform& platform)
{
    // The wait below lets events run, and the read-me window can be closed meanwhile.
    QPointer<Window> target = out.PubObj;
    if (!target)
        return;
    target->control(ctl::lblAN).setVisible(false);
    for (int i = 0; i <= 9; ++i)
        target->control(ctl::lblSousa, i).setVisible(false);
    writeHeader(out, module, platform, *target);
    if (module.DiagMode) {
        WaitFor(platform, 5);
    } else {
        setRulesVisible(*target, false);
        // Recording may lay the window out afresh and change its scale: read the scale after.
        const QPicture page = target->recordClientArea();
        platform.printPage(page, target->pxPerMm());
    }
    if (!target)
        return;
    setRulesVisible(*target, true);
    if (module.DiagMode)
        target->control(ctl::lblAN).setVisible(true);
}

} // namespace tav
