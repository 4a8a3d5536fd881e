#include "app/program.h"
#include "ui/platform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tav::nameApplication();
    tav::QtPlatform platform;
    tav::Program program(platform);
    program.start();
    return QApplication::exec();
}
