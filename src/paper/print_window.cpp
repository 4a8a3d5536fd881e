#include "paper/print_window.h"

#include "output/control_names.h"
#include "output/output.h"
#include "sheet/drill_state.h"
#include "ui/platform.h"
#include "ui/system.h"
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

void writeHeader(Output& out, const ModuleState& m, Platform& platform, const QString& fileNote)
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
    if (!fileNote.isEmpty())
        out.PrintLine(1, -5, fileNote);
}

// What printing hid comes back once the page has gone.
void restoreAfterPrint(Window& target, const ModuleState& module)
{
    setRulesVisible(target, true);
    if (module.DiagMode)
        target.control(ctl::lblAN).setVisible(true);
}

} // namespace

void PrintWindow(Output& out, const ModuleState& module, Platform& platform, const QString& fileNote)
{
    // The pause below lets events run, and the read-me window can be closed meanwhile.
    QPointer<Window> target = out.PubObj;
    if (!target)
        return;
    target->control(ctl::lblAN).setVisible(false);
    for (int i = 0; i <= ctl::sousa::Last; ++i)
        target->control(ctl::lblSousa, i).setVisible(false);
    writeHeader(out, module, platform, fileNote);
    if (module.DiagMode) {
        pauseThen(platform, 5, [target, &module] {
            if (target)
                restoreAfterPrint(*target, module);
        });
        return;
    }
    setRulesVisible(*target, false);
    // Recording may lay the window out afresh and change its scale: read the scale after.
    const QPicture page = target->recordClientArea();
    platform.printPage(page, target->pxPerMm());
    if (target)
        restoreAfterPrint(*target, module);
}

} // namespace tav
