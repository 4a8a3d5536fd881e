#include "paper/names.h"

#include "ui/control.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace tav {

namespace {

// The smallest size the program measures text at; smaller print is hard for a child to read.
constexpr float kSmallestPoints = 8;
// The box's frame and the text box's own margin on either side of the text.
constexpr double kInsideMarginMm = 1.5;
constexpr qint64 kMostBytes = 1024 * 1024;

double widthAt(float points, const QString& text) { return textWidthMm(gothicFont(points), text); }

} // namespace

std::optional<QStringList> ReadNames(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("読めません (%1)").arg(file.errorString());
        return std::nullopt;
    }
    // A class list is a few kilobytes; a device or a huge file is not one, and must not be
    // read without end.
    const QByteArray bytes = file.read(kMostBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("読めません (%1)").arg(file.errorString());
        return std::nullopt;
    }
    if (bytes.size() > kMostBytes) {
        *error = QStringLiteral("名前のファイルとしては大きすぎます (%1 KiB まで)").arg(kMostBytes / 1024);
        return std::nullopt;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);  // drops a leading byte-order mark
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        *error = QStringLiteral("UTF-8 のテキストではありません");
        return std::nullopt;
    }
    QStringList names;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString name = line.trimmed();  // also the carriage return of CR LF lines
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

void WriteNameInBox(Control& box, const QString& name, float points)
{
    const double room = box.Width() - 2 * kInsideMarginMm;
    const double full = widthAt(points, name);
    float size = points;
    if (full > room) {
        // Widths do not shrink quite in proportion to the size: start from the proportion and
        // step down in quarter points until it fits.
        size = std::max(kSmallestPoints, float(std::floor(points * room / full * 4) / 4));
        while (size > kSmallestPoints && widthAt(size, name) > room)
            size = std::max(kSmallestPoints, size - 0.25f);
    }
    QString shown = name;
    if (widthAt(size, shown) > room) {
        const QString ellipsis = QStringLiteral("…");
        while (shown.size() > 1 && widthAt(size, shown + ellipsis) > room)
            shown.chop(1);
        // A surrogate pair is one character: never leave half of one behind.
        if (shown.size() > 0 && shown.back().isHighSurrogate())
            shown.chop(1);
        shown += ellipsis;
    }
    box.setFontSize(size);
    box.setText(shown);
}

} // namespace tav
