// The worksheet window on its real widgets, offscreen: its preview against the PDF file it
// saves, its pages against the command line's, saving, cancelling, errors, printing to a
// printer that writes a PDF, the names box, remembered settings and keyboard-only use.
// Settings go to a private folder, and no print system is reachable.

#include "app/page_preview.h"
#include "app/program.h"
#include "app/worksheet_window.h"
#include "event_turns.h"
#include "fake_platform.h"
#include "input_method.h"
#include "paper/printer.h"
#include "printed_pdf.h"
#include "program_run.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>
#include <memory>

using namespace tav;
using namespace tav::test;

namespace {

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The page part of `pdftotext -bbox`: words and their boxes, without the file's dates.
QString pageBoxes(const QString& pdf, QString* error)
{
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, error);
    const qsizetype body = html.indexOf(QStringLiteral("<doc>"));
    return body < 0 ? QString() : html.mid(body);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A sentence in the window: Japanese, one full stop, at its end.
bool oneJapaneseSentence(const QString& text)
{
    const bool japanese = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3000; });
    return japanese && text.count(QStringLiteral("。")) == 1 && text.endsWith(QStringLiteral("。")) && !text.contains('\n');
}

// How far apart two renderings of one page are: the share of dark pixels of each that have no
// dark pixel of the other within one pixel. Two rasterisers never agree on every edge pixel
// of a glyph, but a page moved by a millimetre, scaled, or with other problems differs in
// most of its ink.
double inkMismatch(const QImage& a, const QImage& b)
{
    const QImage ga = a.convertToFormat(QImage::Format_Grayscale8), gb = b.convertToFormat(QImage::Format_Grayscale8);
    auto dark = [](const QImage& img, int x, int y) {
        return x >= 0 && y >= 0 && x < img.width() && y < img.height() && img.constScanLine(y)[x] < 128;
    };
    auto unmatched = [&](const QImage& from, const QImage& to, int* inkCount) {
        int ink = 0, lost = 0;
        for (int y = 0; y < from.height(); ++y)
            for (int x = 0; x < from.width(); ++x) {
                if (!dark(from, x, y))
                    continue;
                ++ink;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx)
                        near = dark(to, x + dx, y + dy);
                lost += near ? 0 : 1;
            }
        *inkCount = ink;
        return lost;
    };
    int inkA = 0, inkB = 0;
    const int lostA = unmatched(ga, gb, &inkA), lostB = unmatched(gb, ga, &inkB);
    if (inkA == 0 || inkB == 0)
        return 1;
    return std::max(double(lostA) / inkA, double(lostB) / inkB);
}

// For the scope of one case, a user who may not write where the folder's permissions say so,
// also when the tests run as root, who may write anywhere: the process becomes "nobody", in its
// real and effective user and group, and root again afterwards (the saved ids stay root's).
class Unprivileged {
public:
    Unprivileged()
    {
        if (geteuid() != 0) {
            ok_ = true;
            return;
        }
        const passwd* nobody = getpwnam("nobody");
        wasRoot_ = nobody && setresgid(nobody->pw_gid, nobody->pw_gid, 0) == 0;
        ok_ = wasRoot_ && setresuid(nobody->pw_uid, nobody->pw_uid, 0) == 0;
    }
    ~Unprivileged()
    {
        if (!wasRoot_)
            return;
        if (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0)
            qFatal("could not become root again");
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;
    // Whether the process now writes only where it is allowed to.
    bool ok() const { return ok_; }

private:
    bool wasRoot_ = false;
    bool ok_ = false;
};

// Keys sent here go to the widget that has the focus, as a keyboard's do.
QWidget* const kFocus = nullptr;

} // namespace

class WorksheetWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    ProgramRunner program_;
    std::unique_ptr<FakePlatform> platform_;
    std::unique_ptr<WorksheetWindow> window_;

    QString path(const QString& name) const { return dir_.filePath(name); }
    PagePreview* preview() const { return window_->findChild<PagePreview*>(); }
    WorksheetRequest request() const { return window_->settings().request(); }

    template <typename T>
    T* field(const char* accessibleName) const
    {
        for (T* w : window_->findChildren<T*>())
            if (w->accessibleName() == QString::fromUtf8(accessibleName))
                return w;
        return nullptr;
    }
    // The type's option buttons, in the drill window's order.
    QList<QRadioButton*> types() const
    {
        QGroupBox* box = nullptr;
        for (QGroupBox* b : window_->findChildren<QGroupBox*>())
            if (b->title() == QStringLiteral("種類(&T)"))
                box = b;
        return box ? box->findChildren<QRadioButton*>() : QList<QRadioButton*>();
    }
    QRadioButton* type(int t) const { return types().value(t - 1); }
    QSpinBox* level() const { return field<QSpinBox>("レベル"); }
    QSpinBox* sheets() const { return field<QSpinBox>("枚数"); }
    QRadioButton* bySheets() const { return field<QRadioButton>("枚数で作る"); }
    QRadioButton* byNames() const { return field<QRadioButton>("名前の一覧で作る"); }
    QPlainTextEdit* namesEdit() const { return field<QPlainTextEdit>("名前の一覧"); }
    QCheckBox* answers() const { return field<QCheckBox>("正解のページを付ける"); }
    QCheckBox* answerCode() const { return field<QCheckBox>("答えのコードを付ける"); }
    QLineEdit* seed() const { return field<QLineEdit>("種"); }
    QPushButton* button(const char* name) const { return field<QPushButton>(name); }

    // The settings of a row: type, level, sheets (0: by names), keys, seed.
    void set(int t, int l, int n, bool keys, qint64 s, const QStringList& names = {})
    {
        type(t)->setChecked(true);
        if (t != 6)
            level()->setValue(l);
        if (n > 0) {
            bySheets()->setChecked(true);
            sheets()->setValue(n);
        } else {
            byNames()->setChecked(true);
            namesEdit()->setPlainText(names.join(QLatin1Char('\n')));
        }
        answers()->setChecked(keys);
        seed()->setText(QString::number(s));
        window_->updatePreviewNow();
    }

    // A new window, as the program opens it, on the fake machine.
    void openWindow()
    {
        window_ = std::make_unique<WorksheetWindow>(*platform_);
    }

    // The command-line arguments of the same settings.
    QStringList arguments(int t, int l, int n, bool keys, qint64 s, const QString& namesFile) const
    {
        QStringList args{QStringLiteral("--type"), QString::number(t), QStringLiteral("--seed"), QString::number(s)};
        if (t != 6)
            args << QStringLiteral("--level") << QString::number(l);
        if (n > 0)
            args << QStringLiteral("--sheets") << QString::number(n);
        else
            args << QStringLiteral("--names") << namesFile;
        if (keys)
            args << QStringLiteral("--answers");
        return args;
    }

    // Saves to the file as the file dialog's answer does and waits for the run to end: whether
    // the file was written.
    bool save(const QString& file)
    {
        QSignalSpy ended(window_.get(), &WorksheetWindow::runEnded);
        return window_->saveTo(file) && endedWritten(ended);
    }
    // Waits until the run under way has ended: whether it ended written.
    static bool endedWritten(QSignalSpy& ended)
    {
        return (!ended.isEmpty() || ended.wait(120000)) && ended.first().first().toBool();
    }

    // A run cancelled by `how` once its first pages are done; true when cancel was reached.
    bool cancelAfterFirstPages(const std::function<void()>& how)
    {
        bool asked = false;
        QMetaObject::Connection c = connect(window_.get(), &WorksheetWindow::runProgressed, this, [&](int done, int) {
            if (done >= 4 && !asked) {
                asked = true;
                // Posted, so it arrives only if the window handles events while it works.
                QTimer::singleShot(0, this, how);
            }
        });
        save(path(QStringLiteral("cancelled.pdf")));
        disconnect(c);
        return asked;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY2(WorksheetSettings::file().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME") + QLatin1Char('/')),
                 qPrintable(WorksheetSettings::file()));
        QVERIFY(!qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"));
    }

    void init()
    {
        QFile::remove(WorksheetSettings::file());
        for (const QString& e : entries(dir_.path()))
            QFile::remove(path(e));
        platform_ = std::make_unique<FakePlatform>();
        openWindow();
        window_->resize(1000, 700);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup()
    {
        window_.reset();
        platform_.reset();
    }

    // Every field can be reached and named, the window fits a small screen, the six types
    // are the drill's captions, and type 6 has no level.
    void fieldsNamedAndWindowFits()
    {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Tavelmo_7 プリント作り"));
        // A window to a screen reader, not a bare pane: a frame over AT-SPI, named by its title.
        QAccessibleInterface* shownAs = QAccessible::queryAccessibleInterface(window_.get());
        QVERIFY(shownAs);
        QCOMPARE(shownAs->role(), QAccessible::Window);
        QCOMPARE(shownAs->text(QAccessible::Name), window_->windowTitle());
        QVERIFY(!window_->windowIcon().isNull());
        const QSize hint = window_->sizeHint().expandedTo(window_->minimumSizeHint());
        QVERIFY2(hint.width() <= 1024 && hint.height() <= 768 - 60, qPrintable(QStringLiteral("%1 x %2").arg(hint.width()).arg(hint.height())));
        window_->resize(1024, 768 - 60);
        QVERIFY(window_->width() <= 1024 && window_->height() <= 708);
        for (QWidget* w : window_->findChildren<QWidget*>())
            if ((w->focusPolicy() & Qt::TabFocus) && w->window() == window_.get() &&
                !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))  // a spin box's own editor takes no focus
                QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
        QStringList captions;
        for (const QRadioButton* t : types())
            captions << t->text();
        QCOMPARE(captions, (QStringList{QStringLiteral("足し算"), QStringLiteral("引き算"), QStringLiteral("掛け算"),
                                        QStringLiteral("割り算"), QStringLiteral("余り付き"), QStringLiteral("複合計算")}));
        QTest::mouseClick(type(6), Qt::LeftButton, {}, QPoint(6, type(6)->height() / 2));
        QVERIFY(type(6)->isChecked());
        QVERIFY(!level()->isEnabled());
        QCOMPARE(request().level, 0);
        QTest::mouseClick(type(5), Qt::LeftButton, {}, QPoint(6, type(5)->height() / 2));
        QCOMPARE(request().type, 5);
        QVERIFY(level()->isEnabled());
        QCOMPARE(sheets()->maximum(), 1000);
        QCOMPARE(sheets()->minimum(), 1);
    }

    // The preview is the first page of the file: the widget shows the page image it draws,
    // and that image matches the PDF's page as poppler renders it, for the sheet and its key.
    void previewIsTheFirstPage_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("keys");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("with remainder level 4, keys") << 5 << 4 << true << QStringList();
        QTest::newRow("addition level 1, no keys") << 1 << 1 << false << QStringList();
        QTest::newRow("compound, names, keys") << 6 << 0 << true << QStringList{QStringLiteral("山田 花子"), QStringLiteral("佐藤")};
    }
    void previewIsTheFirstPage()
    {
        QFETCH(int, type);
        QFETCH(int, level);
        QFETCH(bool, keys);
        QFETCH(QStringList, names);
        set(type, level, names.isEmpty() ? 3 : 0, keys, 2024, names);
        PagePreview* shownPreview = preview();
        QVERIFY(shownPreview);
        QCOMPARE(shownPreview->pageCount(), keys ? 2 : 1);

        // What the preview widget shows is the page image at its own size.
        const QImage shown = shownPreview->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage page = shownPreview->pageImage(0, shownPreview->fittingDpi()).convertToFormat(QImage::Format_RGB32);
        bool found = false;
        for (int y = 0; y + page.height() <= shown.height() && !found; ++y)
            for (int x = 0; x + page.width() <= shown.width() && !found; ++x)
                found = shown.copy(x, y, page.width(), page.height()) == page;
        QVERIFY2(found, "the preview widget does not show the page image");

        const QString file = path(QStringLiteral("preview.pdf"));
        QVERIFY(save(file));
        constexpr int kDpi = 100;
        const PrintedPdf saved(file);
        for (int p = 0; p < shownPreview->pageCount(); ++p) {
            QString error;
            const QImage rendered = saved.pageImage(p + 1, kDpi, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            const QImage drawn = shownPreview->pageImage(p, kDpi);
            QCOMPARE(drawn.size(), rendered.size());
            const double mismatch = inkMismatch(drawn, rendered);
            QVERIFY2(mismatch < 0.02, qPrintable(QStringLiteral("page %1: %2 of the ink differs").arg(p + 1).arg(mismatch)));
        }
        // A page of another sheet is told apart by the same measure.
        seed()->setText(QStringLiteral("2025"));
        window_->updatePreviewNow();
        QString error;
        const QImage first = saved.pageImage(1, kDpi, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(inkMismatch(shownPreview->pageImage(0, kDpi), first) > 0.05);
    }

    // A change shows in the preview after the short pause, without a save.
    void previewFollowsChanges()
    {
        set(1, 1, 1, true, 7);
        const QImage before = preview()->pageImage(0, 40);
        QSignalSpy updated(window_.get(), &WorksheetWindow::previewUpdated);
        type(3)->setChecked(true);
        QVERIFY(updated.wait(1000));
        QCOMPARE(updated.count(), 1);
        QVERIFY(preview()->pageImage(0, 40) != before);
        answers()->setChecked(false);
        QVERIFY(updated.wait(1000));
        QCOMPARE(preview()->pageCount(), 1);
        // Each preview draws on a window of its own that it does not leave behind.
        const int windows = int(QApplication::topLevelWidgets().size());
        for (int t = 1; t <= 6; ++t) {
            type(t)->setChecked(true);
            window_->updatePreviewNow();
        }
        QCOMPARE(int(QApplication::topLevelWidgets().size()), windows);
        // Several quick changes make one new preview.
        updated.clear();
        level()->setValue(2);
        level()->setValue(3);
        level()->setValue(4);
        QVERIFY(updated.wait(1000));
        QTest::qWait(3 * WorksheetWindow::kPreviewDelayMs);
        QCOMPARE(updated.count(), 1);
    }

    // The window's file and the command line's are the same pages for the same settings and seed.
    void samePagesAsTheCommandLine_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<bool>("keys");
        QTest::addColumn<qint64>("seed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("with remainder level 2, keys") << 5 << 2 << 3 << true << qint64(42) << QStringList();
        QTest::newRow("multiplication level 4, largest seed") << 3 << 4 << 2 << false << std::numeric_limits<qint64>::max()
                                                             << QStringList();
        QTest::newRow("compound, names, negative seed") << 6 << 0 << 0 << true << qint64(-7)
                                                        << QStringList{QStringLiteral("山田 花子"), QStringLiteral("John Smith"),
                                                                       QStringLiteral("小鳥遊ひなたのぞみさん")};
    }
    void samePagesAsTheCommandLine()
    {
        QFETCH(int, type);
        QFETCH(int, level);
        QFETCH(int, sheets);
        QFETCH(bool, keys);
        QFETCH(qint64, seed);
        QFETCH(QStringList, names);
        QVERIFY2(program_.ready(), "TAVELMO_BINARY names no program");
        set(type, level, sheets, keys, seed, names);
        const QString fromWindow = path(QStringLiteral("window.pdf")), fromLine = path(QStringLiteral("line.pdf"));
        QVERIFY(save(fromWindow));
        const QString namesFile = path(QStringLiteral("names.txt"));
        QVERIFY(writeFile(namesFile, names.join(QLatin1Char('\n')).toUtf8()));
        const Run line = program_.run(arguments(type, level, sheets, keys, seed, namesFile) + QStringList{QStringLiteral("--output"), fromLine});
        QVERIFY2(line.status == 0 && line.err.isEmpty(), line.err.constData());
        QString error;
        const QString a = pageBoxes(fromWindow, &error), b = pageBoxes(fromLine, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(a.count(QStringLiteral("<page ")) == (names.isEmpty() ? sheets : names.size()) * (keys ? 2 : 1));
        QVERIFY(a.contains(QStringLiteral("＝")));
        QCOMPARE(a, b);
    }

    // A save leaves the file alone beside nothing else, says so, and replaces an older file.
    void saveWritesTheFileOnly()
    {
        set(2, 3, 4, true, 11);
        const QString file = path(QStringLiteral("class.pdf"));
        QVERIFY(writeFile(file, "an older file"));
        QSignalSpy ended(window_.get(), &WorksheetWindow::runEnded);
        QSignalSpy progressed(window_.get(), &WorksheetWindow::runProgressed);
        QVERIFY(save(file));
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0).at(0).toBool(), true);
        QCOMPARE(progressed.count(), 9);
        QCOMPARE(progressed.first().at(0).toInt(), 0);
        QCOMPARE(progressed.last().at(0).toInt(), 8);
        QCOMPARE(progressed.last().at(1).toInt(), 8);
        QCOMPARE(entries(dir_.path()), QStringList{QStringLiteral("class.pdf")});
        QString error;
        QVERIFY(PrintedPdf(file).info(&error).contains(QRegularExpression(QStringLiteral("Pages:\\s+8\\n"))));
        QVERIFY(!window_->messageIsError());
        QVERIFY2(window_->message().contains(QStringLiteral("8 ページ")), qPrintable(window_->message()));
        QVERIFY(!window_->findChild<QProgressBar*>()->isVisible());
        QVERIFY(button("PDFに保存")->isEnabled());
    }

    // A cancelled save, however it is asked for, leaves no file and no temporary file, and an
    // older file of that name as it was; the window is usable again.
    void cancelLeavesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel button clicked") << QStringLiteral("click");
        QTest::newRow("cancel button by Space") << QStringLiteral("space");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("window closed") << QStringLiteral("close");
    }
    void cancelLeavesNothing()
    {
        QFETCH(QString, how);
        set(4, 4, 300, true, 5);
        QVERIFY(writeFile(path(QStringLiteral("cancelled.pdf")), "the older file"));
        const auto before = snapshot(dir_.path());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        button("PDFに保存")->setFocus();
        QSignalSpy ended(window_.get(), &WorksheetWindow::runEnded);
        const bool asked = cancelAfterFirstPages([&] {
            QPushButton* cancel = button("中止");
            QVERIFY(cancel->isVisible());
            if (how == QLatin1String("click"))
                QTest::mouseClick(cancel, Qt::LeftButton);
            else if (how == QLatin1String("space"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // the cancel button took the focus
            else if (how == QLatin1String("escape"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                window_->close();
        });
        QVERIFY(asked);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0).at(0).toBool(), false);
        QVERIFY(snapshot(dir_.path()) == before);
        QVERIFY2(window_->message().contains(QStringLiteral("中止")), qPrintable(window_->message()));
        if (how == QLatin1String("close")) {
            QTRY_VERIFY(!window_->isVisible());
            return;
        }
        QVERIFY(window_->isVisible());
        QVERIFY(button("PDFに保存")->isEnabled());
        sheets()->setValue(1);
        QVERIFY(save(path(QStringLiteral("after.pdf"))));
    }

    // Each error is one Japanese sentence in the window; nothing is written and nothing the
    // user had is lost: an older file stays, the settings stay.
    void errorsSaidInTheWindow_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("folder cannot be written") << QStringLiteral("/proc/tavelmo.pdf") << QString() << QStringList{QStringLiteral("書き込めない")};
        // Said before a file is tried, for root too: the case runs as a user without root's rights.
        QTest::newRow("folder without write permission") << QStringLiteral("%/tavelmo.pdf") << QStringLiteral("read-only folder")
                                                         << QStringList{QStringLiteral("フォルダ「%」に書き込めないので")};
        QTest::newRow("folder missing") << QStringLiteral("@/no/such/folder/x.pdf") << QString() << QStringList{QStringLiteral("無い")};
        QTest::newRow("target is a folder") << QStringLiteral("@/sub") << QString() << QStringList{QStringLiteral("フォルダ")};
        // The system's own words: the run cannot know more than they say.
        QTest::newRow("disk full") << QStringLiteral("@/full.pdf") << QStringLiteral("full")
                                   << QStringList{QStringLiteral("書き込みの途中"), QString::fromLocal8Bit(std::strerror(EFBIG))};
        QTest::newRow("names mode without a name") << QStringLiteral("@/x.pdf") << QStringLiteral("no names") << QStringList{QStringLiteral("名前")};
        QTest::newRow("more names than sheets allowed") << QStringLiteral("@/x.pdf") << QStringLiteral("1001 names")
                                                        << QStringList{QStringLiteral("1000 人")};
    }
    void errorsSaidInTheWindow()
    {
        QFETCH(QString, target);
        QFETCH(QString, setting);
        QFETCH(QStringList, said);
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("sub")));
        QVERIFY(writeFile(path(QStringLiteral("full.pdf")), "the older file"));
        target.replace(QLatin1Char('@'), dir_.path());
        // A folder that its owner, and everyone else, may read but not write, in a folder that
        // everyone may enter (the test's own folder is root's alone when it runs as root).
        QTemporaryDir open;
        const QString locked = open.filePath(QStringLiteral("locked"));
        const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                              QFileDevice::ReadOther | QFileDevice::ExeOther;
        QVERIFY(QDir(open.path()).mkpath(QStringLiteral("locked")));
        QVERIFY(QFile::setPermissions(open.path(), readOnly | QFileDevice::WriteOwner) && QFile::setPermissions(locked, readOnly));
        target.replace(QLatin1Char('%'), locked);
        for (QString& part : said)
            part.replace(QLatin1Char('%'), locked);
        if (setting == QLatin1String("no names")) {
            byNames()->setChecked(true);
            namesEdit()->setPlainText(QStringLiteral("\n  \n"));
        } else if (setting == QLatin1String("1001 names")) {
            QStringList many;
            for (int i = 1; i <= 1001; ++i)
                many << QStringLiteral("児童%1").arg(i);
            byNames()->setChecked(true);
            namesEdit()->setPlainText(many.join(QLatin1Char('\n')));
        } else {
            set(5, 4, 60, true, 3);
        }
        const WorksheetRequest settingsBefore = request();
        const auto before = snapshot(dir_.path());

        // The file may grow to a few pages only: writing past that fails as on a full disk.
        rlimit old{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
        if (setting == QLatin1String("full")) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = old;
            small.rlim_cur = 20000;
            QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        }
        bool saved = false;
        if (setting == QLatin1String("read-only folder")) {
            const Unprivileged user;
            QVERIFY2(user.ok(), "could not run as the user nobody");
            saved = save(target);
        } else {
            saved = save(target);
        }
        QVERIFY(setrlimit(RLIMIT_FSIZE, &old) == 0);

        QVERIFY(!saved);
        QVERIFY(window_->messageIsError());
        QVERIFY2(oneJapaneseSentence(window_->message()), qPrintable(window_->message()));
        for (const QString& part : said)
            QVERIFY2(window_->message().contains(part), qPrintable(QStringLiteral("said \"%1\", not \"%2\"").arg(window_->message(), part)));
        QVERIFY(field<QLabel>("お知らせ")->isVisible());
        QVERIFY(snapshot(dir_.path()) == before);
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/tavelmo.pdf")));
        const WorksheetRequest settingsAfter = request();
        QCOMPARE(settingsAfter.type, settingsBefore.type);
        QCOMPARE(settingsAfter.sheets, settingsBefore.sheets);
        QCOMPARE(settingsAfter.names, settingsBefore.names);
        QCOMPARE(*settingsAfter.seed, *settingsBefore.seed);
        QVERIFY(button("PDFに保存")->isEnabled());
    }

    // With no print system the print button says so at once and opens no dialog: the real
    // machine's answer, where no print scheduler can be reached.
    void noPrinterSaidAtOnce()
    {
        DesktopPlatform machine;
        window_ = std::make_unique<WorksheetWindow>(machine);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        const QWidgetList before = QApplication::topLevelWidgets();
        QTest::mouseClick(button("印刷"), Qt::LeftButton);
        QCoreApplication::processEvents();
        const bool said = window_->messageIsError() && oneJapaneseSentence(window_->message()) &&
                          window_->message().contains(QStringLiteral("プリンター"));
        QStringList opened;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!before.contains(top) && top->isVisible())
                opened << QString::fromLatin1(top->metaObject()->className());
        const QString message = window_->message();
        window_.reset();  // before the machine it was made on
        QVERIFY2(said, qPrintable(message));
        QVERIFY2(opened.isEmpty(), qPrintable(opened.join(QStringLiteral(", "))));
    }

    // Printing sends the same pages as the file, as text and lines at one millimetre to one
    // millimetre: a printer that writes a PDF, set up as the print dialog would leave it.
    void printsTheSamePages()
    {
        set(5, 3, 2, true, 99);
        const QString saved = path(QStringLiteral("saved.pdf")), printed = path(QStringLiteral("printed.pdf"));
        QVERIFY(save(saved));
        int setUps = 0;
        platform_->printerSetUp = [&](QPrinter& printer) {
            ++setUps;
            if (printer.resolution() < 600 || printer.pageLayout().pageSize().id() != QPageSize::A4)
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            printer.setPageMargins(QMarginsF(12, 12, 0, 0), QPageLayout::Point);
            return true;
        };
        QSignalSpy ended(window_.get(), &WorksheetWindow::runEnded);
        QTest::mouseClick(button("印刷"), Qt::LeftButton);
        QCOMPARE(setUps, 1);
        QVERIFY(endedWritten(ended));
        QVERIFY2(!window_->messageIsError(), qPrintable(window_->message()));
        QVERIFY(window_->message().contains(QStringLiteral("4 ページ")));
        QString error;
        const QString a = pageBoxes(saved, &error), b = pageBoxes(printed, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(b.count(QStringLiteral("<page ")), 4);
        QCOMPARE(b, a);
        // A print set-up the user cancels prints nothing.
        platform_->printerSetUp = [](QPrinter&) { return false; };
        QFile::remove(printed);
        QTest::mouseClick(button("印刷"), Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(printed));
    }

    // A printer that refuses the job is said in the window, and the window is usable again.
    void printerThatFailsIsSaid()
    {
        set(1, 1, 2, false, 4);
        platform_->printerSetUp = [](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QStringLiteral("/proc/tavelmo-printer.pdf"));
            return true;
        };
        QSignalSpy ended(window_.get(), &WorksheetWindow::runEnded);
        QTest::mouseClick(button("印刷"), Qt::LeftButton);
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0).at(0).toBool(), false);
        QVERIFY(window_->messageIsError());
        QVERIFY2(oneJapaneseSentence(window_->message()), qPrintable(window_->message()));
        QVERIFY(window_->message().contains(QStringLiteral("印刷できません")));
        QVERIFY(button("印刷")->isEnabled());
        QVERIFY(save(path(QStringLiteral("after.pdf"))));
    }

    // Names typed, pasted or read from a file: one a line, blank lines and spaces around them
    // dropped; the count is shown and the sheets follow.
    void namesBox_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("expected");
        const QStringList three{QStringLiteral("山田 花子"), QStringLiteral("佐藤 一郎"), QStringLiteral("Lee")};
        const QByteArray lines = QStringLiteral("  山田 花子\r\n\r\n佐藤 一郎　\n\n Lee \n").toUtf8();
        QTest::newRow("typed") << QStringLiteral("type") << lines << three;
        QTest::newRow("pasted") << QStringLiteral("paste") << lines << three;
        QTest::newRow("file with a byte-order mark") << QStringLiteral("file") << QByteArray("\xEF\xBB\xBF" + lines) << three;
        QTest::newRow("file in Shift_JIS") << QStringLiteral("file") << QByteArray("\x8E\x52\x93\x63\r\n")
                                           << QStringList{QStringLiteral("山田")};
        QTest::newRow("file not text") << QStringLiteral("file") << QByteArray("\xFF\xFE\x71\x5C\x00\x00\x01\n", 8) << QStringList();
        QTest::newRow("file without a name") << QStringLiteral("file") << QByteArray("\n \n") << QStringList();
        QTest::newRow("missing file") << QStringLiteral("missing") << QByteArray() << QStringList();
    }
    void namesBox()
    {
        QFETCH(QString, how);
        QFETCH(QByteArray, text);
        QFETCH(QStringList, expected);
        const QString earlier = QStringLiteral("前の名前");
        namesEdit()->setPlainText(earlier);
        bySheets()->setChecked(true);
        if (how == QLatin1String("type") || how == QLatin1String("paste")) {
            byNames()->setChecked(true);
            namesEdit()->clear();
            namesEdit()->setFocus();
            if (how == QLatin1String("type")) {
                commit(namesEdit(), QString::fromUtf8(text));
            } else {
                QApplication::clipboard()->setText(QString::fromUtf8(text));
                QTest::keyClick(namesEdit(), Qt::Key_V, Qt::ControlModifier);
            }
        } else {
            const QString file = path(how == QLatin1String("missing") ? QStringLiteral("nobody.txt") : QStringLiteral("class.txt"));
            if (how == QLatin1String("file"))
                QVERIFY(writeFile(file, text));
            platform_->fileToOpen = file;
            byNames()->setChecked(true);
            QTest::mouseClick(field<QPushButton>("名前をファイルから読む"), Qt::LeftButton);
        }
        if (expected.isEmpty()) {
            // An unreadable file is said, and the names already there stay.
            QVERIFY(window_->messageIsError());
            QVERIFY2(oneJapaneseSentence(window_->message()), qPrintable(window_->message()));
            QCOMPARE(window_->settings().nameList(), QStringList{earlier});
            return;
        }
        QCOMPARE(window_->settings().nameList(), expected);
        QVERIFY(byNames()->isChecked());
        QVERIFY(!sheets()->isEnabled());
        bool counted = false;
        for (QLabel* l : window_->findChildren<QLabel*>())
            counted = counted || l->text() == QStringLiteral("%1 人").arg(expected.size());
        QVERIFY(counted);
        QCOMPARE(request().sheets, int(expected.size()));
        answers()->setChecked(false);
        const QString file = path(QStringLiteral("names.pdf"));
        QVERIFY(save(file));
        QString error;
        const QString pages = PrintedPdf(file).text(&error);
        QCOMPARE(pages.count(QLatin1Char('\f')), int(expected.size()));
        const QStringList perPage = pages.split(QLatin1Char('\f'));
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(perPage[i].contains(expected[i].split(QLatin1Char(' ')).first()), qPrintable(expected[i]));
    }

    // The seed field takes only whole numbers; full-width digits are read as digits, and a
    // field left empty shows the last seed again. The new-seed button makes another.
    void seedField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("digits") << QStringLiteral("12345") << qint64(12345);
        QTest::newRow("full-width digits") << QStringLiteral("１２３") << qint64(123);
        QTest::newRow("negative") << QStringLiteral("-77") << qint64(-77);
        // The minus signs a Japanese input method types: the full-width one and U+2212.
        QTest::newRow("full-width minus") << QStringLiteral("\uFF0D７７") << qint64(-77);
        QTest::newRow("minus sign U+2212") << QStringLiteral("\u221277") << qint64(-77);
        // The whole 64-bit range, as the command line takes it; the smallest seed is twenty characters long.
        QTest::newRow("smallest seed") << QStringLiteral("-9223372036854775808") << std::numeric_limits<qint64>::min();
        QTest::newRow("largest seed") << QStringLiteral("9223372036854775807") << std::numeric_limits<qint64>::max();
        QTest::newRow("letters refused") << QStringLiteral("abc") << qint64(500);
        QTest::newRow("too large refused") << QStringLiteral("99999999999999999999") << qint64(500);
        QTest::newRow("left empty") << QString() << qint64(500);
        QTest::newRow("left as a minus sign") << QStringLiteral("-") << qint64(500);
    }
    void seedField()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, expected);
        seed()->setText(QStringLiteral("500"));
        QCOMPARE(*request().seed, qint64(500));
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        seed()->setFocus();
        seed()->selectAll();
        QTest::keyClick(seed(), Qt::Key_Delete);
        commit(seed(), typed);
        QTest::keyClick(seed(), Qt::Key_Tab);
        QCOMPARE(*request().seed, expected);
        QCOMPARE(seed()->text(), QString::number(expected));
        QTest::mouseClick(button("新しい種"), Qt::LeftButton);
        QVERIFY(*request().seed != expected);
        QCOMPARE(seed()->text(), QString::number(*request().seed));
    }

    // A long run lets the window's events in every few pages: a timer that is due all the time
    // has its turn many times over, not once in a long stretch of pages.
    void longRunLetsEventsIn()
    {
        set(5, 4, 150, true, 6);
        EventTurns turns;
        const QMetaObject::Connection c = connect(window_.get(), &WorksheetWindow::runProgressed, this,
                                                  [&](int pages, int) { turns.pageDone(pages); });
        QVERIFY(save(path(QStringLiteral("long.pdf"))));
        disconnect(c);
        QCOMPARE(turns.done(), 300);
        QVERIFY2(turns.longest() <= 15, qPrintable(QStringLiteral("the window put down %1 pages without handling its events (%2 turns in 300 pages)")
                                                       .arg(turns.longest()).arg(turns.turns())));
    }

    // The last settings come back in a new window, from the window's own settings file.
    void settingsRemembered()
    {
        set(6, 0, 0, false, -123, {QStringLiteral("山田"), QStringLiteral("佐藤")});
        answerCode()->setChecked(true);
        window_->close();
        window_.reset();
        QVERIFY(QFileInfo::exists(WorksheetSettings::file()));
        QVERIFY(WorksheetSettings::file().endsWith(QStringLiteral("tavelmo/worksheet-window.conf")));
        openWindow();
        const WorksheetRequest r = request();
        QCOMPARE(r.type, 6);
        QCOMPARE(r.names, (QStringList{QStringLiteral("山田"), QStringLiteral("佐藤")}));
        QVERIFY(!r.answers);
        QVERIFY(r.answerCode);
        QCOMPARE(*r.seed, qint64(-123));
        QVERIFY(byNames()->isChecked());
    }

    // Typing writes the settings once it pauses, not on every key; closing the window, or a
    // window that goes without being closed, writes what was typed last at once.
    void settingsSavedAfterAPause_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("closed") << true;
        QTest::newRow("gone without being closed") << false;
    }
    void settingsSavedAfterAPause()
    {
        QFETCH(bool, closed);
        byNames()->setChecked(true);
        QSignalSpy saved(window_.get(), &WorksheetWindow::settingsSaved);
        const QString first = QStringLiteral("yamada hanako");
        QTest::keyClicks(namesEdit(), first);
        QVERIFY2(saved.count() < first.size(), qPrintable(QStringLiteral("%1 writes for %2 keys").arg(saved.count()).arg(first.size())));
        QTRY_COMPARE(WorksheetSettings::load().names, first);
        const int afterPause = saved.count();
        QVERIFY(afterPause >= 1);

        const QString second = QStringLiteral(", sato ichiro");
        QTest::keyClicks(namesEdit(), second);
        if (closed)
            QVERIFY(window_->close());
        else
            window_.reset();
        const WorksheetSettings stored = WorksheetSettings::load();
        QCOMPARE(stored.names, first + second);
        QVERIFY(stored.byNames);
    }

    // A settings file edited by hand to nonsense gives values within the settings' ranges, in
    // the fields and in what a save straight away would ask for; not a crash.
    void settingsOutOfRangeRead_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("sheetCount");
        QTest::newRow("type past the last") << QStringLiteral("type") << QVariant(99) << 6 << 0 << 30;
        QTest::newRow("level below the first") << QStringLiteral("level") << QVariant(-4) << 1 << 1 << 30;
        QTest::newRow("level past the last") << QStringLiteral("level") << QVariant(5) << 1 << 4 << 30;
        QTest::newRow("more sheets than allowed") << QStringLiteral("sheets") << QVariant(5000) << 1 << 1 << 1000;
        QTest::newRow("no sheets") << QStringLiteral("sheets") << QVariant(0) << 1 << 1 << 1;
        QTest::newRow("seed not a number") << QStringLiteral("seed") << QVariant(QStringLiteral("many")) << 1 << 1 << 30;
    }
    void settingsOutOfRangeRead()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(int, type);
        QFETCH(int, level);
        QFETCH(int, sheetCount);
        window_.reset();
        {
            // With a seed, as a window that has been used leaves it: the window then changes
            // no field as it opens.
            QSettings s(WorksheetSettings::file(), QSettings::NativeFormat);
            s.setValue(QStringLiteral("worksheets/seed"), QStringLiteral("77"));
            s.setValue(QStringLiteral("worksheets/") + key, stored);
        }
        openWindow();
        const WorksheetRequest r = request();
        QCOMPARE(r.type, type);
        QCOMPARE(r.level, level);
        QCOMPARE(sheets()->value(), sheetCount);
        QVERIFY2(r.sheets == sheetCount, qPrintable(QStringLiteral("a stored %1=%2 asks for %3 sheets, the field shows %4")
                                                        .arg(key, stored.toString()).arg(r.sheets).arg(sheets()->value())));
        QVERIFY(r.seed.has_value());
        QCOMPARE(seed()->text(), QString::number(*r.seed));
    }

    // A settings file as the previous version wrote it is read whole: a teacher's settings
    // outlive an update.
    void settingsOfThePreviousVersionRead()
    {
        window_.reset();
        QVERIFY(QDir().mkpath(QFileInfo(WorksheetSettings::file()).absolutePath()));
        QFile::remove(WorksheetSettings::file());
        QVERIFY(QFile::copy(QStringLiteral(TAVELMO_SETTINGS_DIR "/worksheet-window.conf"), WorksheetSettings::file()));
        QVERIFY(QFile::setPermissions(WorksheetSettings::file(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        openWindow();
        const WorksheetSettings& s = window_->settings();
        QCOMPARE(s.type, 5);
        QCOMPARE(s.level, 3);
        QCOMPARE(s.sheets, 24);
        QVERIFY(s.byNames);
        QCOMPARE(s.nameList(), (QStringList{QStringLiteral("山田 花子"), QStringLiteral("佐藤 一郎")}));
        QVERIFY(!s.answers);
        QVERIFY(s.answerCode);
        QVERIFY2(s.seed == qint64(-4242424242), qPrintable(QStringLiteral("the stored seed -4242424242 came back as %1")
                                                             .arg(s.seed ? QString::number(*s.seed) : QStringLiteral("none"))));
        QCOMPARE(s.folder, QStringLiteral("/home/teacher/プリント"));
        QCOMPARE(seed()->text(), QStringLiteral("-4242424242"));
        QCOMPARE(level()->value(), 3);
        QVERIFY(answerCode()->isChecked());
        // Closed unchanged, the window leaves the file as it found it, under the same keys.
        window_->close();
        window_.reset();
        QFile stored(QStringLiteral(TAVELMO_SETTINGS_DIR "/worksheet-window.conf")), written(WorksheetSettings::file());
        QVERIFY(stored.open(QIODevice::ReadOnly) && written.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(written.readAll()), QString::fromUtf8(stored.readAll()));
    }

    // From the first field to a saved file by the keyboard alone.
    void keyboardOnlyToASavedFile()
    {
        const QString file = path(QStringLiteral("keyboard.pdf"));
        platform_->fileToSave = file;
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // The window opens on its first field, the chosen type; Alt with a label's letter comes
        // back to it, and the arrow keys choose another.
        QCOMPARE(QApplication::focusWidget(), type(1));
        QTest::keyClick(kFocus, Qt::Key_Tab);
        QTest::keyClick(kFocus, Qt::Key_T, Qt::AltModifier);  // 種類(&T)
        QCOMPARE(QApplication::focusWidget(), type(1));
        QTest::keyClick(kFocus, Qt::Key_Down);
        QTest::keyClick(kFocus, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), type(5));
        QVERIFY(type(5)->isChecked());
        QTest::keyClick(kFocus, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), level());
        QTest::keyClick(kFocus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(kFocus, QStringLiteral("3"));
        QTest::keyClick(kFocus, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bySheets());
        QTest::keyClick(kFocus, Qt::Key_Space);
        QTest::keyClick(kFocus, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), sheets());
        QTest::keyClick(kFocus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(kFocus, QStringLiteral("2"));
        // On through the fields to the keys' box, which is ticked by Space.
        for (int i = 0; i < 12 && QApplication::focusWidget() != answers(); ++i)
            QTest::keyClick(kFocus, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), answers());
        if (!answers()->isChecked())
            QTest::keyClick(kFocus, Qt::Key_Space);
        QTest::keyClick(kFocus, Qt::Key_Tab);
        QTest::keyClick(kFocus, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), seed());
        QTest::keyClick(kFocus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(kFocus, QStringLiteral("314"));
        for (int i = 0; i < 6 && QApplication::focusWidget() != button("PDFに保存"); ++i)
            QTest::keyClick(kFocus, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button("PDFに保存"));
        QSignalSpy ended(window_.get(), &WorksheetWindow::runEnded);
        QTest::keyClick(kFocus, Qt::Key_Space);
        QVERIFY(endedWritten(ended));
        const WorksheetRequest r = request();
        QCOMPARE(r.type, 5);
        QCOMPARE(r.level, 3);
        QCOMPARE(r.sheets, 2);
        QVERIFY(r.answers);
        QCOMPARE(*r.seed, qint64(314));
        QString error;
        QVERIFY(PrintedPdf(file).info(&error).contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))));
        QCOMPARE(QApplication::focusWidget(), button("PDFに保存"));
    }

    // A save that starts as its file dialog closes may find the window not yet active again:
    // the button it came from still has the window's focus afterwards, not whatever the
    // disabled buttons passed it on to.
    void focusStaysOnTheButtonWhileInactive()
    {
        set(1, 1, 2, false, 3);
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        button("PDFに保存")->setFocus();
        QWidget dialog;  // stands for the file dialog, still active
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QVERIFY(!window_->isActiveWindow());
        QVERIFY(save(path(QStringLiteral("while-inactive.pdf"))));
        QCOMPARE(window_->focusWidget(), button("PDFに保存"));
    }

    // A save started by its label's letter from a field, which the run disables with the rest:
    // while it runs the cancel button has the focus, so that Space is heard, and afterwards the
    // field has it again.
    void focusOnCancelWhileRunning()
    {
        set(1, 1, 3, true, 8);
        platform_->fileToSave = path(QStringLiteral("by-letter.pdf"));
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        sheets()->setFocus();
        QSignalSpy ended(window_.get(), &WorksheetWindow::runEnded);
        QWidget* focusWhileRunning = nullptr;
        const QMetaObject::Connection c = connect(window_.get(), &WorksheetWindow::runProgressed, this, [&](int done, int) {
            if (done == 1)
                focusWhileRunning = QApplication::focusWidget();
        });
        QTest::keyClick(kFocus, Qt::Key_P, Qt::AltModifier);  // PDFに保存(&P)
        QVERIFY(endedWritten(ended));
        disconnect(c);
        QCOMPARE(focusWhileRunning, button("中止"));
        QCOMPARE(QApplication::focusWidget(), sheets());
    }
};

int main(int argc, char** argv)
{
    // Settings in a folder of this run only, and no print system to find.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("CUPS_SERVER", "/nonexistent/tavelmo/cups.sock");
    QApplication app(argc, argv);
    SetUpApplication();
    WorksheetWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_worksheet_window.moc"
