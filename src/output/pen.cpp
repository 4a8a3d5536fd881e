#include "output/output.h"

#include "numeric/number_helpers.h"
#include "ui/window.h"

#include <cmath>

namespace tav {

QString Str(double value)
{
    return QString::fromStdString((value >= 0 ? " " : "") + PlainNumber(value));
}

static uint32_t rgbValue(int red, int green, int blue)
{
    return uint32_t(red) | (uint32_t(green) << 8) | (uint32_t(blue) << 16);
}

void Output::SetPen(float code)
{
    PenLineType = std::trunc(code);
    PenCode = FracPart(std::fabs(code));
    if (PenCode == 0) {
        PenRed = PenGreen = PenBlue = 0;
        return;
    }
    auto strength = [this](int position) {
        return int16_t(std::lround(DigitAt(PenCode, int16_t(position)) * 255.0 / 9.0));
    };
    PenRed = strength(1);
    PenGreen = strength(2);
    PenBlue = strength(3);
    if (!PubObj)
        return;
    PubObj->ForeColor = rgbValue(PenRed, PenGreen, PenBlue);
    PubObj->DrawWidth = int(MaxOf(1, DigitAt(PenCode, 4)));
    const int style = DigitAt(PenCode, 5);
    if (style <= 6)
        PubObj->DrawStyle = style;
}

void Output::drawLine(float code, float x1, float y1, float x2, float y2)
{
    if (FracPart(std::fabs(code)) > 0) {
        SetPen(code);
        if (PubObj)
            PubObj->ForeColor = rgbValue(PenRed, PenGreen, PenBlue);
    } else if (PubObj) {
        // A colour code: its whole part, with 0 taken as black (unlike ColorOf(0), white).
        const double whole = std::trunc(std::fabs(double(code)));
        const int c = whole == 0 ? 9 : whole > 9 ? 9 : int(whole);
        PubObj->ForeColor = ColorOf(c);
    }
    if (!PubObj)
        return;
    PubObj->Line(QPointF(x1, y1), QPointF(x2, y2));
    PubObj->ForeColor = ColorOf(9);
}

void Output::HorzLine(float code, float x1, float y, float x2) { drawLine(code, x1, y, x2, y); }

void Output::VertLine(float code, float x, float y1, float y2) { drawLine(code, x, y1, x, y2); }

} // namespace tav
