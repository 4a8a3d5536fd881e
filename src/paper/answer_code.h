#pragma once

#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

namespace tav {

struct ProblemTable;

// The answers of a sheet as its answer code carries them: each problem's number, a colon and
// its answer, with "..." and the remainder for a division with a remainder, one space between
// problems:
//
//     1:8 2:12 3:7 ... 16:96...4
//
// Only digits, ':', '.' and spaces, all in the QR code's alphanumeric set, so a sheet of 64
// problems with three-digit quotients and remainders still fits a symbol whose modules stay
// large enough for a phone to read on paper, and every phone shows the text the same way.
// Empty for a sheet without problems.
QString AnswerCodeText(const ProblemTable& sheet);

// A QR symbol: its modules row by row, dark or light, without the quiet zone.
struct QrSymbol {
    int version = 0;
    int width = 0;  // modules on a side; 0 when there is no symbol
    std::vector<bool> dark;

    bool isDark(int x, int y) const { return dark[size_t(y) * size_t(width) + size_t(x)]; }
};

// The text's QR symbol at error correction level M (a pencil mark or a fold on paper can hide
// some of it), in the smallest version that holds it. No symbol for an empty text or one too
// long for any version.
QrSymbol EncodeQr(const QString& text);

// The light border a reader needs around the symbol, in modules on each side.
inline constexpr int kQuietModules = 4;

// Draws the symbol into `box` (in the painter's units), its quiet zone included, as filled
// rectangles without antialiasing: vector on paper (one path, filled once) and without a seam
// between neighbouring modules on a screen. The quiet zone is left as it is, not painted over.
void DrawQr(QPainter& painter, const QrSymbol& symbol, const QRectF& box);

// Where a sheet's answer code goes, in millimetres from the window's top-left corner: a
// square at the bottom right of the window, under the grid's right-hand column. Every sheet
// leaves that part of the window empty, and as it lies within the window it lands on paper
// wherever the printed window does.
QRectF AnswerCodeBox(const ProblemTable& sheet);

// The drawing of a sheet's answer code at its place, for a painter in millimetres with its
// origin at the window's top-left corner. Empty when the sheet has no code (no problems).
std::function<void(QPainter&)> AnswerCodeDrawing(const ProblemTable& sheet);

} // namespace tav
