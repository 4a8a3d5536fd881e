#include "paper/names.h"

#include "ui/control.h"
#include "ui/system.h"

#include <QFile>
#include <QRegularExpression>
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

std::optional<QString> decodedWhole(QStringDecoder& decoder, const QByteArray& bytes)
{
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// A names list has none but line ends and tabs; a binary file, or UTF-16 read as bytes, has.
bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control && c != QLatin1Char('\n') && c != QLatin1Char('\r') &&
               c != QLatin1Char('\t');
    });
}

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
    const std::optional<QString> text = DecodeNamesText(bytes, error);
    if (!text)
        return std::nullopt;
    return NamesFromText(*text);
}

QStringList NamesFromText(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\r|\\n|\u2028|\u2029"));
    QStringList names;
    for (QString line : text.split(lineEnd)) {
        // A byte-order mark inside the text is what is left of files joined end to end.
        const QString name = line.remove(QChar(0xFEFF)).trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

std::optional<QString> DecodeNamesText(const QByteArray& bytes, QString* error)
{
    // Stateless, so that a sequence cut off at the end is an error rather than dropped.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);  // drops a byte-order mark
    std::optional<QString> text = decodedWhole(utf8, bytes);
    if (!text && !bytes.startsWith("\xEF\xBB\xBF")) {
        // Shift_JIS lead bytes are mostly UTF-8 continuation bytes, so Japanese text in
        // Shift_JIS is next to never valid UTF-8. Windows' code page 932 is the superset
        // that spreadsheet programs write.
        bool available = false;
        text = decodeWindows932(bytes, &available);
        if (!available) {
            *error = QStringLiteral("UTF-8 のテキストではありません (Shift_JIS はこの環境では読めません)");
            return std::nullopt;
        }
    }
    if (!text || hasControlCharacter(*text)) {
        *error = QStringLiteral("UTF-8 か Shift_JIS のテキストではありません");
        return std::nullopt;
    }
    return text;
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
        // The longest start that fits with the ellipsis, found by halving: a name may be a
        // whole file's line, and shortening it a character at a time would take hours.
        qsizetype fits = 1, tooLong = name.size();
        while (tooLong - fits > 1) {
            const qsizetype middle = fits + (tooLong - fits) / 2;
            if (widthAt(size, name.left(middle) + ellipsis) > room)
                tooLong = middle;
            else
                fits = middle;
        }
        shown = name.left(fits);
        // A surrogate pair is one character: never leave half of one behind.
        if (shown.size() > 0 && shown.back().isHighSurrogate())
            shown.chop(1);
        shown += ellipsis;
    }
    box.setFontSize(size);
    box.setText(shown);
}

} // namespace tav
