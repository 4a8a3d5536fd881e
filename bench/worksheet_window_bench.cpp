// The worksheet window's preview: from a changed setting to the new first page drawn at the
// preview's size, without the short pause that gathers quick changes (WorksheetWindow::
// kPreviewDelayMs, added on top).

#include "app/page_preview.h"
#include "app/worksheet_window.h"
#include "bench_platform.h"
#include "paper/printer.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTemporaryDir>

#include <memory>

namespace {

struct OpenWindow {
    tav::DesktopPlatform platform;
    std::unique_ptr<tav::WorksheetWindow> window = std::make_unique<tav::WorksheetWindow>(platform);
    tav::PagePreview* preview = nullptr;
    QRadioButton* division = nullptr;
    QRadioButton* withRemainder = nullptr;
    template <typename T>
    T* named(const char* name) const
    {
        for (T* w : window->findChildren<T*>())
            if (w->accessibleName() == QString::fromUtf8(name))
                return w;
        return nullptr;
    }
    OpenWindow(bool keys)
    {
        window->resize(1024, 700);
        window->show();
        QCoreApplication::processEvents();
        preview = window->findChild<tav::PagePreview*>();
        division = named<QRadioButton>("割り算");
        withRemainder = named<QRadioButton>("余り付き");
        for (QCheckBox* box : window->findChildren<QCheckBox*>())
            if (box->accessibleName() == QStringLiteral("正解のページを付ける"))
                box->setChecked(keys);
        window->updatePreviewNow();
    }
};

// A new type chosen: the first sheet (and its key) made again and painted in the preview.
void BM_PreviewAfterChange(benchmark::State& state)
{
    OpenWindow open(state.range(0) != 0);
    bool remainder = false;
    for (auto _ : state) {
        (remainder ? open.division : open.withRemainder)->setChecked(true);
        remainder = !remainder;
        open.window->updatePreviewNow();
        open.preview->repaint();
    }
}
BENCHMARK(BM_PreviewAfterChange)->ArgName("keys")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Only the drawing of the first page at the preview's size, as when the window is resized.
void BM_PreviewPageImage(benchmark::State& state)
{
    OpenWindow open(false);
    const int dpi = open.preview->fittingDpi();
    for (auto _ : state)
        benchmark::DoNotOptimize(open.preview->pageImage(0, dpi).constBits());
}
BENCHMARK(BM_PreviewPageImage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The window's remembered settings go to a folder of this run, not the user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    return tav::bench::runBenchmarks(argc, argv);
}
