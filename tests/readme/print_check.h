#pragma once

// Reading a printed PDF back with poppler's command-line tools, and a fake machine whose
// printer is the real one.

#include "app/program.h"
#include "paper/printer.h"
#include "clicks.h"
#include "fake_platform.h"
#include "ui/window.h"

#include <QApplication>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

namespace tav::test {

// Everything fake except the printer: pages go through QtPlatform::printPage.
class RealPrinterPlatform : public FakePlatform {
public:
    bool printPage(const QPicture& picture, double pxPerMm) override
    {
        ++printCalls;
        lastPrintResult = real.printPage(picture, pxPerMm);
        return lastPrintResult;
    }
    DesktopPlatform real;
    bool lastPrintResult = false;
};

// A started program whose pages go to the machine's default printer.
struct RealPrinterProgram {
    RealPrinterProgram() : program(platform)
    {
        program.start();
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
    }
    Window& form() { return program.drill.form(); }
    RealPrinterPlatform platform;
    Program program;
};

// The window whose print item a test chooses: the drill window with the sample sheet, or
// the read-me window opened over it (null if it did not open).
inline Window* openForPrinting(RealPrinterProgram& p, bool readMe)
{
    chooseMenuItem(p.form(), DrillItem::Sample);
    if (!readMe)
        return &p.form();
    chooseMenuItem(p.form(), DrillItem::ReadMe);
    return p.program.readme.window();
}

// A print that reached no paper: it was tried once, said nothing, opened no window, and
// left the window as printing leaves it (rules back, dot hidden, output on the window).
inline void checkPrintLeftNoTrace(RealPrinterProgram& p, Window& w, const QWidgetList& windowsBefore)
{
    QCOMPARE(p.platform.printCalls, 1);
    QVERIFY(p.platform.messages.empty());
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY2(windowsBefore.contains(top) || !top->isVisible(), qPrintable(top->metaObject()->className()));
    QVERIFY(w.control(QStringLiteral("Line1")).Visible());
    QVERIFY(w.control(QStringLiteral("Line2")).Visible());
    QVERIFY(!w.control(QStringLiteral("lblAN")).Visible());
    QCOMPARE(p.program.out.PubObj, &w);
}

// Runs a tool and returns what it wrote; a failure is reported in `error`.
inline QString runTool(const QString& program, const QStringList& args, QString* error = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                     QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct PdfWord {
    QString text;
    QRectF mm;  // on the page, from its top-left corner
};

// One printed PDF file, read back.
class PrintedPdf {
public:
    explicit PrintedPdf(const QString& path) : path_(path) {}

    QString info(QString* error) const { return runTool(QStringLiteral("pdfinfo"), {path_}, error); }
    QString text(QString* error) const
    {
        return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path_, QStringLiteral("-")}, error);
    }
    QString fonts(QString* error) const { return runTool(QStringLiteral("pdffonts"), {path_}, error); }

    // The words with their boxes, in millimetres from the page's top-left corner.
    std::vector<PdfWord> words(QString* error) const
    {
        const QString html =
            runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path_, QStringLiteral("-")}, error);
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

    // The page as a picture at the given pixels per millimetre.
    QImage render(double pxPerMm, QString* error) const
    {
        QTemporaryDir dir;
        const QString stem = dir.filePath(QStringLiteral("page"));
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(pxPerMm * 25.4), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), path_, stem},
                error);
        return QImage(stem + QStringLiteral(".png"));
    }

    const QString& path() const { return path_; }

private:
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
