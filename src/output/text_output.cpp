#include "output/output.h"

#include "numeric/number_helpers.h"
#include "output/control_names.h"
#include "ui/platform.h"
#include "ui/window.h"

#include <cmath>
#include <optional>
#include <utility>

namespace tav {

namespace {

// The line heights in mm of the whole point sizes that have their own.
constexpr std::pair<float, float> kLineHeights[] = {
    {8, 2.0f}, {9, 2.7f}, {10, 3.0f}, {11, 3.2f}, {12, 3.7f}, {13, 4.1f}, {14, 4.3f}, {15, 4.5f},
    {16, 4.5f}, {17, 5.3f}, {18, 5.3f}, {19, 5.3f}, {20, 5.7f},
};

std::optional<float> listedLineHeight(float size)
{
    for (const auto& [points, mm] : kLineHeights)
        if (size == points)
            return mm;
    return std::nullopt;
}

} // namespace

float Output::LineHeight(float size)
{
    if (size == 0)
        size = 10;
    const std::optional<float> listed = listedLineHeight(size);
    const float height = listed ? *listed : Pround(platform_, 0.3 * double(size) - 0.3, 1);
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
