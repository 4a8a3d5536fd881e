// record_writer STORE FIRST: keeps records FIRST, FIRST+1, ... in the store until it is killed,
// printing each number once it is kept. A drill keeps one record a sheet, so between two records
// it pauses a moment, in which another program may take its turn (SQLite's waiting for a lock
// is not fair to a writer that never pauses).
#include "record_fixture.h"
#include "record/sql_record_store.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    tav::SqlRecordStore store(QString::fromLocal8Bit(argv[1]));
    for (int n = atoi(argv[2]);; ++n) {
        if (!store.add(tav::test::sampleRecord(n, QStringLiteral("書き手")))) {
            std::fprintf(stderr, "not kept: %s\n", qPrintable(store.problem()));
            return 1;
        }
        std::printf("%d\n", n);
        std::fflush(stdout);
        QThread::msleep(2);
    }
}
