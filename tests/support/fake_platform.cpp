#include "fake_platform.h"

#include <QCoreApplication>

namespace tav::test {

void FakePlatform::processEvents()
{
    ++eventRounds;
    clock += tickPerEvents;
    if (clock >= 86400.0)
        clock -= 86400.0;
    QCoreApplication::processEvents();
}

} // namespace tav::test
