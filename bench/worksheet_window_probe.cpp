// worksheet_window_probe OUTPUT SHEETS: saves SHEETS sheets of division with a remainder at
// level 4, each with its key, seed 1, from the worksheet window, offscreen, as a teacher's
// click on "PDFに保存" would. Prints the milliseconds of the save and the longest time the
// window went without handling its events during it (a timer asks every 5 ms), on the clock
// and in CPU time of the thread: on a busy machine the first also holds the waits for a CPU.

#include "app/program.h"
#include "app/worksheet_window.h"
#include "paper/printer.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <ctime>
#include <cstdio>

namespace {

template <typename T>
T* named(QWidget& window, const char* name)
{
    for (T* w : window.findChildren<T*>())
        if (w->accessibleName() == QString::fromUtf8(name))
            return w;
    std::fprintf(stderr, "no field %s\n", name);
    std::exit(2);
}

// CPU time of this thread in milliseconds.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    tav::SetUpApplication();
    tav::DesktopPlatform platform;
    tav::WorksheetWindow window(platform);
    window.show();
    named<QRadioButton>(window, "余り付き")->setChecked(true);
    named<QSpinBox>(window, "レベル")->setValue(4);
    named<QRadioButton>(window, "枚数で作る")->setChecked(true);
    named<QSpinBox>(window, "枚数")->setValue(QString::fromLocal8Bit(argv[2]).toInt());
    named<QCheckBox>(window, "正解のページを付ける")->setChecked(true);
    named<QLineEdit>(window, "種")->setText(QStringLiteral("1"));
    window.updatePreviewNow();
    QCoreApplication::processEvents();

    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    double cpuAtTick = 0, longestCpu = 0;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
        const double now = threadCpuMs();
        longestCpu = std::max(longestCpu, now - cpuAtTick);
        cpuAtTick = now;
    });
    QElapsedTimer whole;
    whole.start();
    sinceTick.start();
    cpuAtTick = threadCpuMs();
    ticks.start();
    // The save runs from the event loop, as after a click, until the window says it has ended.
    bool saved = false;
    QEventLoop untilEnded;
    QObject::connect(&window, &tav::WorksheetWindow::runEnded, [&](bool written) {
        saved = written;
        untilEnded.quit();
    });
    if (window.saveTo(QString::fromLocal8Bit(argv[1])))
        untilEnded.exec();
    longestGap = std::max(longestGap, sinceTick.elapsed());
    longestCpu = std::max(longestCpu, threadCpuMs() - cpuAtTick);
    ticks.stop();
    std::printf("%lld %lld %.1f\n", static_cast<long long>(whole.elapsed()), static_cast<long long>(longestGap), longestCpu);
    return saved ? 0 : 1;
}
