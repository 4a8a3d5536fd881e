#include "fake_platform.h"

#include <QCoreApplication>

namespace tav::test {

void FakePlatform::processEvents()
{
    if (++eventRounds > maxEventRounds)
        throw RunawayWait();
    clock += tickPerEvents;
    if (clock >= 86400.0)
        clock -= 86400.0;
    QCoreApplication::processEvents();
}

} // namespace tav::test
