#include "paper/site_sheet.h"

#include "product.h"

#include "paper/answer_code.h"
#include "ui/units.h"

#include <QPainter>
#include <QUrl>

namespace tav {

namespace {

constexpr double kWidth = 180;
constexpr int kLongestAddress = 300;  // a symbol of version 10 or so: large modules on A4

void drawText(QPainter& painter, const QRectF& box, double sizeMm, const QString& text,
              int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap)
{
    QFont font = gothicFont(10);
    font.setPixelSize(int(sizeMm * 10));
    painter.save();
    painter.scale(0.1, 0.1);  // whole pixels of a tenth of a millimetre
    painter.setFont(font);
    painter.drawText(QRectF(box.topLeft() * 10, box.size() * 10), flags, text);
    painter.restore();
}

} // namespace

std::optional<QString> SiteAddressFault(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) || url.host().isEmpty())
        return QStringLiteral("http:// か https:// で始まるサイトのアドレスではありません");
    if (address.size() > kLongestAddress)
        return QStringLiteral("アドレスが長すぎます (%1 文字まで)").arg(kLongestAddress);
    return std::nullopt;
}

void DrawSiteSheet(QPainter& painter, const QString& address)
{
    drawText(painter, {0, 10, kWidth, 14}, 9, QStringLiteral("算数ドリル " TAVELMO_NAME));
    drawText(painter, {10, 30, kWidth - 20, 20}, 5,
             QStringLiteral("タブレットやパソコンのカメラでこのコードを読み取るか、下のアドレスをブラウザーに入れて下さい。"));
    const QrSymbol symbol = EncodeQr(address);
    const double side = 110;
    DrawQr(painter, symbol, QRectF((kWidth - side) / 2, 55, side, side));
    // An address is one word to a reader: broken anywhere, in smaller letters when it is long.
    drawText(painter, {0, 172, kWidth, 34}, address.size() <= 40 ? 6 : 4, address, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere);
    drawText(painter, {10, 212, kWidth - 20, 40}, 4.5,
             QStringLiteral("ホーム画面に追加すると、インターネットにつながっていなくても使えます。"
                            "記録は、その端末のブラウザーの中にだけ残ります。"));
}

} // namespace tav
