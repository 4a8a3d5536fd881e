#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSize>
#include <array>
#include <cstdint>

namespace tav {

// Every place on a window is in millimetres from the top-left of its client area;
// Qt pixels never leave the ui layer.
inline constexpr double kRefPxPerMm = 96.0 / 25.4;   // 96 dpi, the layout's reference
inline constexpr double kTwipsPerMm = 1440.0 / 25.4;
inline constexpr float kClientWidthMm = 336.55f;
inline constexpr float kClientHeightMm = 256.65f;

// How millimetres of the layout land on one device: so many device units to the millimetre.
// The window on the screen (96 dpi times its zoom), the drawing layer's own units, the
// recorded page and the printer's paper each have one; the window, its controls, the
// drawing layer and printing all place and scale through it.
class MmMapping {
public:
    constexpr explicit MmMapping(double unitsPerMm) : perMm_(unitsPerMm) {}
    static constexpr MmMapping reference() { return MmMapping(kRefPxPerMm); }
    static constexpr MmMapping screen(double zoom) { return MmMapping(kRefPxPerMm * zoom); }
    static constexpr MmMapping ofDpi(double dotsPerInch) { return MmMapping(dotsPerInch / 25.4); }

    constexpr double perMm() const { return perMm_; }
    constexpr double toDevice(double mm) const { return mm * perMm_; }
    QPointF toDevice(QPointF mm) const { return mm * perMm_; }
    constexpr double toMm(double units) const { return units / perMm_; }
    // Whole device pixels: the nearest, or the next up for a size that must not clip.
    int pixels(double mm) const;
    int pixelsUp(double mm) const;
    QSize pixelSize(double widthMm, double heightMm) const;
    // The scale that carries this mapping's units into another's.
    constexpr double scaleTo(MmMapping other) const { return other.perMm_ / perMm_; }

private:
    double perMm_;
};

// A font size in points as millimetres.
constexpr double pointsToMm(double points) { return points * 25.4 / 72.0; }

constexpr float twips(double t) { return static_cast<float>(t / kTwipsPerMm); }

// Colour values are 0x00BBGGRR; the top bit names a system colour.
inline constexpr uint32_t kSysWindowBack = 0x80000005u;
inline constexpr uint32_t kSysWindowText = 0x80000008u;
inline constexpr uint32_t kSysButtonFace = 0x8000000Fu;
inline constexpr uint32_t kSysButtonText = 0x80000012u;

// The colour codes of the drawing routines and the status lines, by code: 0 white, 1 red,
// 2 green, 3 blue, 4 light cyan, 5 light green, 6 light yellow, 7 light pink, 8 magenta.
inline constexpr std::array<uint32_t, 9> kColourCodes{0x00FFFFFFu, 0x000000FFu, 0x0000C000u, 0x00FF0000u, 0x00FFFFC0u,
                                                      0x00C0FFC0u, 0x0080FFFFu, 0x00FFC0FFu, 0x00FF00FFu};

// The colour value of a colour code; any other code is black.
constexpr uint32_t ColorOf(int code)
{
    return code >= 0 && code < int(kColourCodes.size()) ? kColourCodes[std::size_t(code)] : 0;
}

// A colour value as Qt's colour: a system colour from the application's palette.
QColor toQColor(uint32_t value);

// The window font: the Japanese Gothic face the layout was drawn with. The substitution
// that maps its name to a face this machine has is installed once, as the application starts.
inline constexpr const char* kWindowFontFamily = "ＭＳ ゴシック";
void installFontSubstitution();
QFont gothicFont(double points, bool bold = false, bool underline = false);

// Text measured at the reference resolution, so widths do not depend on the screen.
double textWidthMm(const QFont& font, const QString& text);
double textHeightMm(const QFont& font);

} // namespace tav
