#include "numeric/number_helpers.h"
#include "ui/control_names.h"
#include "ui/output.h"
#include "ui/platform.h"
#include "ui/window.h"

#include <cmath>

namespace tav {

float Output::LineHeight(float size)
{
    if (size == 0)
        size = 10;
    float height;
    if (size == 8) height = 2.0f;
    else if (size == 9) height = 2.7f;
    else if (size == 10) height = 3.0f;
    else if (size == 11) height = 3.2f;
    else if (size == 12) height = 3.7f;
    else if (size == 13) height = 4.1f;
    else if (size == 14) height = 4.3f;
    else if (size == 15 || size == 16) height = 4.5f;
    else if (size >= 17 && size <= 19 && size == std::floor(size)) height = 5.3f;
    else if (size == 20) height = 5.7f;
    else height = Pround(platform_, 0.3 * double(size) - 0.3, 1);
    if (PubObj) {
        PubObj->ForeColor = kSysWindowText;
        PubObj->FontUnderline = false;
        PubObj->FontBold = false;
    }
    return height;
}

// The colour argument of the text routines: its whole part picks a colour code, and from
// 10 on the argument is the colour value itself.
static uint32_t textColour(float colour)
{
    const double whole = std::trunc(std::fabs(double(colour)));
    if (whole == 0 || whole == 9)
        return 0;
    if (whole < 9)
        return ColorOf(int(whole));
    return whole >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(whole);
}

void Output::PrintAt(float colour, float x, float y, float size, const QString& text)
{
    if (size == 0)
        size = 10;
    if (std::fabs(size) < 8)
        size = 8;
    const float height = LineHeight(std::fabs(size));
    if (!PubObj)
        return;
    Window& target = *PubObj;
    target.ForeColor = textColour(colour);
    const float remembered = target.FontSize;
    target.FontSize = std::fabs(size);
    target.FontUnderline = size < 0;
    target.FontBold = colour < 0;
    target.CurrentX = x;
    target.CurrentY = y - height;
    target.Print(text);
    target.FontSize = remembered;
    target.ForeColor = kSysWindowText;
    target.FontUnderline = false;
    target.FontBold = false;
}

void Output::PrintLine(float colour, float gap, QString text)
{
    if (PrintLeft == 0) PrintLeft = 150;
    if (PrintTop == 0) PrintTop = 10;
    if (PrintSize == 0) PrintSize = 10;
    if (text.startsWith(QLatin1String("UL"))) {
        PrintSize = -PrintSize;
        text = text.mid(3);
    }
    if (gap >= 0) {
        PrintTop = PrintTop + LineHeight(std::fabs(PrintSize)) + gap;
        PrintAt(colour, PrintLeft, PrintTop, PrintSize, text);
        PrintSize = std::fabs(PrintSize);
        PrintNextX = PrintLeft + L_Moji(PrintSize, text);
    } else {
        PrintAt(colour, PrintNextX + std::fabs(gap), PrintTop, PrintSize, text);
        PrintSize = std::fabs(PrintSize);
        PrintNextX = PrintNextX + std::fabs(gap) + L_Moji(PrintSize, text);
    }
}

float Output::L_Moji(float Cz, const QString& text)
{
    if (Cz < 8)
        platform_.fatal("Cz >= 8 です　　　今 Cz = " + PlainNumber(Cz), "Function L_Moji");
    if (!PubObj)
        return 0;
    Control& label = PubObj->control(ctl::lblL_Moji);
    if (label.isNull())
        return 0;
    label.setVisible(true);
    label.setFontSize(std::fabs(Cz));
    label.setCaption(text);
    const float width = label.Width();
    label.setCaption(QString());
    label.setFontSize(10);
    return width;
}

} // namespace tav
