#include "app/program.h"
#include "ui/platform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavelmo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tavelmo_7"));
    tav::QtPlatform platform;
    tav::Program program(platform);
    program.start();
    return QApplication::exec();
}
