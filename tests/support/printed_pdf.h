#pragma once

// A PDF file read back with poppler's command-line tools.

#include "program_run.h"

#include <QImage>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace tav::test {

struct PdfWord {
    QString text;
    QRectF mm;  // on the page, from its top-left corner
};

class PrintedPdf {
public:
    explicit PrintedPdf(const QString& path) : path_(path) {}

    QString info(QString* error) const { return runTool(QStringLiteral("pdfinfo"), {path_}, error); }
    // The text laid out as on the page, pages apart by form feeds; page 0 is every page.
    QString text(QString* error, int page = 0) const
    {
        return runTool(QStringLiteral("pdftotext"), QStringList{QStringLiteral("-layout")} + pages(page) + QStringList{path_, QStringLiteral("-")},
                       error);
    }
    QString fonts(QString* error) const { return runTool(QStringLiteral("pdffonts"), {path_}, error); }

    // The words with their boxes, in millimetres from the page's top-left corner.
    std::vector<PdfWord> words(QString* error, int page = 0) const
    {
        const QString html = runTool(QStringLiteral("pdftotext"),
                                     QStringList{QStringLiteral("-bbox")} + pages(page) + QStringList{path_, QStringLiteral("-")}, error);
        static const QRegularExpression word(QStringLiteral(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
        std::vector<PdfWord> result;
        constexpr double kMmPerPt = 25.4 / 72.0;
        for (auto it = word.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            const QPointF from(m.captured(1).toDouble() * kMmPerPt, m.captured(2).toDouble() * kMmPerPt);
            const QPointF to(m.captured(3).toDouble() * kMmPerPt, m.captured(4).toDouble() * kMmPerPt);
            QString text = m.captured(5);
            text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
            result.push_back({text, QRectF(from, to)});
        }
        return result;
    }

    // One page (from 1) as a picture at the given dots per inch.
    QImage pageImage(int page, double dpi, QString* error) const
    {
        QTemporaryDir dir;
        const QString stem = dir.filePath(QStringLiteral("page"));
        runTool(QStringLiteral("pdftoppm"),
                QStringList{QStringLiteral("-r"), QString::number(dpi)} + pages(page) +
                    QStringList{QStringLiteral("-png"), QStringLiteral("-singlefile"), path_, stem},
                error);
        return QImage(stem + QStringLiteral(".png"));
    }
    // The first page at the given pixels per millimetre.
    QImage render(double pxPerMm, QString* error) const { return pageImage(1, pxPerMm * 25.4, error); }

    const QString& path() const { return path_; }

private:
    static QStringList pages(int page)
    {
        if (page <= 0)
            return {};
        return {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)};
    }

    QString path_;
};

// Text without any white space, so that a search does not depend on how the reader
// joined or split the words.
inline QString squeezed(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    text.remove(QChar(0x3000));
    return text;
}

} // namespace tav::test
