// Starts the drill program as main() does, or with --floor the toolkit's floor (a bare
// window of the same client size with one menu bar item and one label), and when the first
// frame has been painted prints the wall-clock time in nanoseconds and the peak resident
// memory in KiB, then exits. bench/run compares the two.

#include "app/program.h"
#include "paper/printer.h"
#include "ui/units.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

class FirstFrame : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Report once the paint that is under way has reached the screen.
            QTimer::singleShot(0, [] { report(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void report()
    {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%lld %ld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec, usage.ru_maxrss);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }
    bool seen_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    const bool floor = argc > 1 && std::strcmp(argv[1], "--floor") == 0;
    QApplication app(argc, argv);
    FirstFrame firstFrame;
    app.installEventFilter(&firstFrame);
    if (floor) {
        QMainWindow window;
        window.menuBar()->addAction(QStringLiteral("終了"));
        auto* label = new QLabel(QStringLiteral("操作"), &window);
        window.setCentralWidget(label);
        window.resize(qRound(tav::kClientWidthMm * tav::kRefPxPerMm),
                      qRound(tav::kClientHeightMm * tav::kRefPxPerMm) + window.menuBar()->sizeHint().height());
        window.show();
        return QApplication::exec();
    }
    tav::SetUpApplication();
    tav::DesktopPlatform platform;
    tav::Program program(platform);
    program.start();
    return QApplication::exec();
}
