#include "paper/answer_code.h"

#include "sheet/problem_forms.h"
#include "sheet/problem_table.h"
#include "ui/units.h"

#include <QPainter>

#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace tav {

namespace {

// The code's side, quiet zone included. At the largest symbol a sheet needs (version 17, 85
// modules and the quiet zone, 93 across) a module is still 0.43 mm.
constexpr double kSideMm = 40;
// Between the code and the window's bottom edge.
constexpr double kBottomGapMm = 3;

} // namespace

QString AnswerCodeText(const ProblemTable& sheet)
{
    QString text;
    const int count = std::clamp(int(sheet.nMondai), 0, kMaxProblems);
    for (int k = 1; k <= count; ++k) {
        if (k > 1)
            text += QLatin1Char(' ');
        text += QString::number(k) + QLatin1Char(':') + QString::number(sheet.at(Field::Ans, k));
        if (FormOf(sheet.at(Field::Code, k)).remainder)
            text += QStringLiteral("...") + QString::number(sheet.at(Field::Amari, k));
    }
    return text;
}

QrSymbol EncodeQr(const QString& text)
{
    QrSymbol symbol;
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty() || bytes.contains('\0'))
        return symbol;
    // Version 0 lets the encoder take the smallest that holds the text; the hint only says how
    // to encode characters outside the numeric and alphanumeric sets, which it picks by itself.
    const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), QRcode_free);
    if (!code || code->width <= 0)
        return symbol;
    symbol.version = code->version;
    symbol.width = code->width;
    symbol.dark.resize(size_t(code->width) * size_t(code->width));
    for (size_t i = 0; i < symbol.dark.size(); ++i)
        symbol.dark[i] = code->data[i] & 1;  // the lowest bit is the module's colour
    return symbol;
}

void DrawQr(QPainter& painter, const QrSymbol& symbol, const QRectF& box)
{
    if (symbol.width <= 0 || box.isEmpty())
        return;
    const double module = std::min(box.width(), box.height()) / (symbol.width + 2 * kQuietModules);
    // One rectangle per run of dark modules in a row, in whole modules under one scale: a
    // PDF page gets them as short "re" operators of one path, filled once, about a third of
    // the bytes of the same squares as a general path.
    std::vector<QRectF> runs;
    for (int y = 0; y < symbol.width; ++y) {
        for (int x = 0; x < symbol.width;) {
            if (!symbol.isDark(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < symbol.width && symbol.isDark(x, y))
                ++x;
            runs.emplace_back(start, y, x - start, 1);
        }
    }
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(module, module);
    painter.translate(kQuietModules, kQuietModules);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRects(runs.data(), int(runs.size()));
    painter.restore();
}

QRectF AnswerCodeBox(const ProblemTable& sheet)
{
    const double right = sheet.Xcol[4];
    const double bottom = kClientHeightMm - kBottomGapMm;
    return QRectF(right - kSideMm, bottom - kSideMm, kSideMm, kSideMm);
}

std::function<void(QPainter&)> AnswerCodeDrawing(const ProblemTable& sheet)
{
    QrSymbol symbol = EncodeQr(AnswerCodeText(sheet));
    if (symbol.width == 0)
        return {};
    return [symbol = std::move(symbol), box = AnswerCodeBox(sheet)](QPainter& painter) { DrawQr(painter, symbol, box); };
}

} // namespace tav
