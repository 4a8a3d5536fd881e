#include "ui/platform.h"

#include "ui/system.h"

#include <QApplication>
#include <QDate>
#include <QRandomGenerator>
#include <QTime>

#include <cmath>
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

float QtPlatform::randomKey()
{
    // The system generator never repeats on an unchanged clock, which is all that
    // stirring with the clock has to guarantee. A double near 1 must not round up to 1.
    const float key = static_cast<float>(QRandomGenerator::global()->generateDouble());
    return key < 1.0f ? key : std::nextafter(1.0f, 0.0f);
}

void QtPlatform::messageBox(const QString& text, const QString& title, MessageIcon icon)
{
    showMessageBox(icon, title.isEmpty() ? QApplication::applicationDisplayName() : title, text);
}

void QtPlatform::endProgram() { endProcess(); }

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
