#include "ui/units.h"
#include "ui/system.h"

#include <cmath>
#include <utility>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>

namespace tav {

namespace {

// The system colours and the palette roles that stand for them.
constexpr std::pair<uint32_t, QPalette::ColorRole> kSystemColours[] = {
    {kSysWindowBack, QPalette::Base},
    {kSysWindowText, QPalette::Text},
    {kSysButtonFace, QPalette::Button},
    {kSysButtonText, QPalette::ButtonText},
};

} // namespace

QColor toQColor(uint32_t value)
{
    for (const auto& [system, role] : kSystemColours)
        if (value == system)
            return QGuiApplication::palette().color(role);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void installFontSubstitution()
{
    // A stock machine maps the name to a Latin font; the layout needs IPA Gothic's
    // half-width digits (exactly half a full-width sign) to line up the operators.
    QFont::insertSubstitutions(QString::fromUtf8(kWindowFontFamily),
                               {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                                QStringLiteral("Noto Sans Mono CJK JP")});
    loadBundledFonts();
}

// The face that the window font's name resolves to, looked up once. Naming it directly, with
// no merging of fallback fonts (it covers every character the program shows), spares a
// fallback search for each of the many sizes the program uses.
static const QFont& resolvedGothic()
{
    static const QFont base = [] {
        QFont font(QString::fromUtf8(kWindowFontFamily));
        for (const QString& family : QFont::substitutes(QString::fromUtf8(kWindowFontFamily))) {
            if (QFontDatabase::hasFamily(family)) {
                font.setFamily(family);
                font.setStyleStrategy(QFont::NoFontMerging);
                break;
            }
        }
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(false);
        return font;
    }();
    return base;
}

QFont gothicFont(double points, bool bold, bool underline)
{
    QFont font = resolvedGothic();
    font.setPointSizeF(points > 0 ? points : 1.0);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

static const QImage& referenceDevice()
{
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(96.0 / 0.0254);
        img.setDotsPerMeterX(dotsPerMeter);
        img.setDotsPerMeterY(dotsPerMeter);
        return img;
    }();
    return image;
}

int MmMapping::pixels(double mm) const { return int(std::lround(mm * perMm_)); }

int MmMapping::pixelsUp(double mm) const { return int(std::ceil(mm * perMm_ - 1e-6)); }

QSize MmMapping::pixelSize(double widthMm, double heightMm) const
{
    return QSize(qRound(widthMm * perMm_), qRound(heightMm * perMm_));
}

double textWidthMm(const QFont& font, const QString& text)
{
    QFontMetricsF metrics(font, &referenceDevice());
    return MmMapping::reference().toMm(metrics.horizontalAdvance(text));
}

double textHeightMm(const QFont& font)
{
    QFontMetricsF metrics(font, &referenceDevice());
    return MmMapping::reference().toMm(metrics.height());
}

} // namespace tav
