// worksheet_window_shots DIR: pictures of the worksheet window to look at, written into DIR:
// a type with keys, a names list, an empty names list, a save under way, a saved file and an
// error. Offscreen, on the fake machine, with settings in a folder of its own, so that the
// pictures do not depend on the desktop or on the settings of whoever runs it.

#include "app/program.h"
#include "app/worksheet_window.h"
#include "fake_platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace tav;

namespace {

// Drives a WorksheetWindow through its own controls and writes pictures of it as PNG files. Shots
// finds each control by its accessible name, or the type group by its title, sets it, forces a
// preview and grabs the window into the output folder; a save waits for the window's runEnded
// signal. main sets the environment before QApplication exists, then runs the steps in a fixed
// order, so each picture starts from the state the step before it left.
class Shots {
public:
    Shots(WorksheetWindow& window, QString folder, QString work) : window_(window), folder_(std::move(folder)), work_(std::move(work)) {}

    // The settings: type, level, sheets (0: by names), keys, seed.
    void set(int type, int level, int sheets, bool keys, qint64 seed, const QStringList& names = {})
    {
        // Type counts from 1, so type 5 checks the fifth radio button inside the group titled 種類.
        for (QGroupBox* box : window_.findChildren<QGroupBox*>())
            if (box->title() == QStringLiteral("種類(&T)"))
                box->findChildren<QRadioButton*>().value(type - 1)->setChecked(true);
        // For type 6 the level spin box is left as it is.
        if (type != 6)
            field<QSpinBox>("レベル")->setValue(level);
        // A sheets value of 0 chooses the names-list mode, and the given names go in one per line.
        if (sheets > 0) {
            field<QRadioButton>("枚数で作る")->setChecked(true);
            field<QSpinBox>("枚数")->setValue(sheets);
        } else {
            field<QRadioButton>("名前の一覧で作る")->setChecked(true);
            namesBox()->setPlainText(names.join(QLatin1Char('\n')));
        }
        field<QCheckBox>("正解のページを付ける")->setChecked(keys);
        field<QLineEdit>("種")->setText(QString::number(seed));
        // The short wait lets pending events run so the grab shows the new preview.
        window_.updatePreviewNow();
        QTest::qWait(50);
    }
    QPlainTextEdit* namesBox() { return field<QPlainTextEdit>("名前の一覧"); }

    bool save(const QString& file)
    {
        // The spy exists before saveTo is called, so a runEnded sent during the call is still
        // caught.
        QSignalSpy ended(&window_, &WorksheetWindow::runEnded);
        // True only if saveTo accepts the file, a run ends within 120 seconds, and the first
        // argument of the first runEnded is true.
        return window_.saveTo(file) && (!ended.isEmpty() || ended.wait(120000)) && ended.first().first().toBool();
    }
    QString work(const QString& name) const { return QDir(work_).filePath(name); }

    bool shot(const char* name)
    {
        const QString file = QDir(folder_).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
        const bool ok = window_.grab().save(file);
        std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
        return ok;
    }

private:
    // Returns the first widget of type T whose accessible name matches the UTF-8 text; qFatal ends
    // the program when none does.
    template <typename T>
    T* field(const char* accessibleName)
    {
        for (T* w : window_.findChildren<T*>())
            if (w->accessibleName() == QString::fromUtf8(accessibleName))
                return w;
        qFatal("no field %s", accessibleName);
    }

    WorksheetWindow& window_;
    QString folder_, work_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    // The temporary folders are removed on exit, and their paths feed the variables below.
    QTemporaryDir config, runtime, work;
    // These are set before QApplication is built, so Qt and the settings code read them.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    // Print-server lookups go to a socket path that does not exist.
    qputenv("CUPS_SERVER", "/nonexistent/tavelmo/cups.sock");
    QApplication app(argc, argv);
    SetUpApplication();
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 1;
    }

    test::FakePlatform platform;
    WorksheetWindow window(platform);
    window.resize(1024, 700);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    Shots shots(window, folder, work.path());
    bool ok = true;
    shots.set(5, 4, 30, true, 2024);
    ok &= shots.shot("worksheet-window-type5");
    shots.set(1, 2, 0, true, 7, {QStringLiteral("山田 花子"), QStringLiteral("佐藤 一郎"), QStringLiteral("鈴木 さくら")});
    ok &= shots.shot("worksheet-window-names");
    shots.namesBox()->clear();
    QTest::qWait(50);
    ok &= shots.shot("worksheet-window-no-names");
    shots.set(5, 4, 100, true, 2024);
    ok &= shots.save(shots.work(QStringLiteral("shot.pdf")));
    QTest::qWait(50);
    ok &= shots.shot("worksheet-window-saved");
    // The handler takes the saving picture at most once, when progress reaches 100. It is
    // connected after the first save, so only later saves can trigger it.
    bool grabbed = false;
    QObject::connect(&window, &WorksheetWindow::runProgressed, &window, [&](int done, int) {
        if (done >= 100 && !grabbed)
            grabbed = shots.shot("worksheet-window-saving");
    });
    ok &= shots.save(shots.work(QStringLiteral("shot2.pdf")));
    ok &= grabbed;
    // Saving under /proc is expected to fail; that failed run leaves the window state for the
    // error picture.
    ok &= !shots.save(QStringLiteral("/proc/tavelmo.pdf"));
    ok &= shots.shot("worksheet-window-error");
    // Exit code 0 means every picture and save went as expected; 1 means something failed, and 2
    // means wrong arguments.
    return ok ? 0 : 1;
}
