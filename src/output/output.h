#pragma once

#include "ui/units.h"

#include <QString>

#include <cstdint>

namespace tav {

class Platform;
class Window;

// A number as text with a leading blank where it is not negative: " 0", "-3".
QString Str(double value);

// The output window and the state of the routines that draw and write on it:
// the pen and the text cursor. Every routine acts on PubObj and does nothing without one.
class Output {
public:
    explicit Output(Platform& platform) : platform_(platform) {}

    Window* PubObj = nullptr;

    // Pen
    float PenCode = 0, PenLineType = 0;
    int16_t PenRed = 0, PenGreen = 0, PenBlue = 0;
    void SetPen(float code);
    void HorzLine(float code, float x1, float y, float x2);
    void VertLine(float code, float x, float y1, float y2);

    // Text cursor; 0 means not yet set.
    float PrintLeft = 0, PrintTop = 0, PrintSize = 0, PrintNextX = 0;
    void PrintAt(float colour, float x, float y, float size, const QString& text);
    void PrintLine(float colour, float gap, QString text);
    float LineHeight(float size);
    // The width in mm of a text (moji) written at Cz points.
    float L_Moji(float Cz, const QString& text);

private:
    void drawLine(float code, float x1, float y1, float x2, float y2);
    Platform& platform_;
};

} // namespace tav
