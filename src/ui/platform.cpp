#include "ui/platform.h"
#include "ui/units.h"

#include <QApplication>
#include <QDate>
#include <QMessageBox>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRandomGenerator>
#include <QTime>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tav {

void Platform::notify(const std::string& text, const std::string& title)
{
    messageBox(QString::fromStdString(text), QString::fromStdString(title), MessageIcon::None);
}

void Platform::fatal(const std::string& text, const std::string& title)
{
    messageBox(QString::fromStdString(text), QString::fromStdString(title), MessageIcon::None);
    endProgram();
    std::abort();  // not reached: endProgram never returns
}

QtPlatform::QtPlatform() = default;

float QtPlatform::randomKey()
{
    // The system generator never repeats on an unchanged clock, which is all that
    // stirring with the clock has to guarantee. A double near 1 must not round up to 1.
    const float key = static_cast<float>(QRandomGenerator::global()->generateDouble());
    return key < 1.0f ? key : std::nextafter(1.0f, 0.0f);
}

void QtPlatform::messageBox(const QString& text, const QString& title, MessageIcon icon)
{
    QMessageBox box(icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon,
                    title.isEmpty() ? QApplication::applicationDisplayName() : title, text,
                    QMessageBox::Ok);
    box.exec();
}

void QtPlatform::endProgram()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

double QtPlatform::secondsSinceMidnight()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

QString QtPlatform::shortDate()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
}

void QtPlatform::processEvents()
{
    QApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool QtPlatform::printPage(const QPicture& picture, double pxPerMm)
{
    // With no scheduler or no default queue there is nothing to print to: say so at once,
    // without a dialog or a wait.
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull() || pxPerMm <= 0)
        return false;
    QPrinter printer(target, QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(false);  // the origin is the top-left of the printable area
    printer.setCopyCount(1);
    printer.setDocName(QStringLiteral("Tavelmo_7"));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    drawPictureOnPaper(painter, picture, pxPerMm, printer.resolution());
    return painter.end() && printer.printerState() != QPrinter::Error;
}

void drawPictureOnPaper(QPainter& painter, const QPicture& picture, double pxPerMm, double deviceDpi)
{
    // Replaying a picture already scales it by the device's dpi over the picture's (the
    // screen's logical dpi, not always 96); the rest of the way to one millimetre of window
    // per millimetre of paper is ours.
    const double devicePerUnit = MmMapping(pxPerMm).scaleTo(MmMapping::ofDpi(deviceDpi));
    const double replayX = double(painter.device()->logicalDpiX()) / picture.logicalDpiX();
    const double replayY = double(painter.device()->logicalDpiY()) / picture.logicalDpiY();
    painter.save();
    painter.scale(devicePerUnit / replayX, devicePerUnit / replayY);
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

} // namespace tav

namespace tav {

void WaitFor(Platform& platform, float seconds)
{
    const double start = platform.secondsSinceMidnight();
    for (;;) {
        platform.processEvents();
        const double now = start + SecondsBetween(start, platform.secondsSinceMidnight());
        if (float(now) >= float(start) + seconds)
            return;
    }
}

double SecondsBetween(double from, double to)
{
    const double elapsed = to - from;
    return elapsed < 0 ? elapsed + 86400.0 : elapsed;
}

} // namespace tav
