#pragma once

#include <QColor>
#include <QFont>
#include <cstdint>

namespace tav {

// Every place on a window is in millimetres from the top-left of its client area;
// Qt pixels never leave the ui layer.
inline constexpr double kRefPxPerMm = 96.0 / 25.4;   // 96 dpi, the layout's reference
inline constexpr double kTwipsPerMm = 1440.0 / 25.4;
inline constexpr float kClientWidthMm = 336.55f;
inline constexpr float kClientHeightMm = 256.65f;

constexpr float twips(double t) { return static_cast<float>(t / kTwipsPerMm); }

// Colour values are 0x00BBGGRR; the top bit names a system colour.
inline constexpr uint32_t kSysWindowBack = 0x80000005u;
inline constexpr uint32_t kSysWindowText = 0x80000008u;
inline constexpr uint32_t kSysButtonFace = 0x8000000Fu;
inline constexpr uint32_t kSysButtonText = 0x80000012u;

QColor toQColor(uint32_t value);

// The window font: the Japanese Gothic face the layout was drawn with.
inline constexpr const char* kWindowFontFamily = "ＭＳ ゴシック";
void installFontSubstitution();
QFont gothicFont(double points, bool bold = false, bool underline = false);

// Text measured at the reference resolution, so widths do not depend on the screen.
double textWidthMm(const QFont& font, const QString& text);
double textHeightMm(const QFont& font);

} // namespace tav
