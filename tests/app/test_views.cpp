// What the program shows, kept as pictures and text and compared exactly: the windows at
// the moments a child sees them, and the sheets that seeded runs draw up. A change meant to
// leave the look alone must leave every pixel alone.
//
// TAVELMO_VIEWS_WRITE=DIR writes the views into DIR instead of comparing, which is how the
// stored views in tests/app/views are made again after a change that is meant to show.

#include "test_main.h"
#include "page_image.h"
#include "test_program.h"

#include "numeric/random_pools.h"
#include "sheet/display.h"
#include "sheet/generation.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace tav;
using namespace tav::test;

namespace {

QString writeDir() { return qEnvironmentVariable("TAVELMO_VIEWS_WRITE"); }

QString storedDir() { return QStringLiteral(TAVELMO_VIEWS_DIR); }

// Writes the view, or compares it with the stored one.
void checkImage(const QString& name, const QImage& image)
{
    if (!writeDir().isEmpty()) {
        QVERIFY(QDir().mkpath(writeDir()));
        QVERIFY(image.save(writeDir() + QLatin1Char('/') + name + QStringLiteral(".png")));
        return;
    }
    const QImage stored(storedDir() + QLatin1Char('/') + name + QStringLiteral(".png"));
    QVERIFY2(!stored.isNull(), qPrintable(name + QStringLiteral(": no stored view")));
    const QImage now = image.convertToFormat(stored.format());
    QCOMPARE(now.size(), stored.size());
    int differing = 0;
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            differing += now.pixel(x, y) != stored.pixel(x, y);
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1: %2 pixels differ").arg(name).arg(differing)));
}

void checkText(const QString& name, const QString& text)
{
    const QString file = (writeDir().isEmpty() ? storedDir() : writeDir()) + QLatin1Char('/') + name + QStringLiteral(".txt");
    QFile f(file);
    if (!writeDir().isEmpty()) {
        QVERIFY(QDir().mkpath(writeDir()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return;
    }
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
    const QStringList stored = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList now = text.split(QLatin1Char('\n'));
    QCOMPARE(now.size(), stored.size());
    for (int i = 0; i < now.size(); ++i)
        QCOMPARE(now[i], stored[i]);
}

QImage shot(QWidget& window)
{
    QApplication::processEvents();
    return window.grab().toImage();
}

// The client area as the printer gets it: recorded, then played back at the layout's scale.
QImage page(Window& window) { return paintedPage(window.recordClientArea(), window.pxPerMm()); }

// The window as shown, and its client area as recorded for paper.
void checkWindow(const QString& name, Window& window)
{
    checkImage(name, shot(window));
    checkImage(name + QStringLiteral("-page"), page(window));
}

struct Seeded : NumericHost {
    explicit Seeded(unsigned seed) : engine(seed) {}
    float randomKey() override { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine); }
    void notify(const std::string& text, const std::string&) override { notes += QString::fromStdString(text); }
    [[noreturn]] void fatal(const std::string& text, const std::string&) override
    {
        qFatal("%s", text.c_str());
    }
    std::mt19937 engine;
    QString notes;
};

} // namespace

class ViewsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { checkNoWindowLeft(); }

    void initTestCase()
    {
        // A cursor that does not blink is drawn the same in every picture.
        QApplication::setCursorFlashTime(0);
    }

    void startUp()
    {
        TestProgram t(7);
        checkWindow(QStringLiteral("start"), t.form());
    }

    void sheet_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("level");
        for (int typ = 1; typ <= 5; ++typ)
            QTest::addRow("type %d, level 4", typ) << typ << 4;
        QTest::newRow("type 2, level 1") << 2 << 1;
        QTest::newRow("compound") << 6 << 0;
    }
    // A sheet on screen, then the same sheet for paper: bare and with the answers.
    void sheet()
    {
        QFETCH(int, typ);
        QFETCH(int, level);
        TestProgram t(7);
        t.clickOption("optTyp", typ);
        if (level > 0)
            t.clickOption("optLevel", level);
        const QString stem = QStringLiteral("sheet-%1-%2").arg(typ).arg(level);
        checkWindow(stem, t.form());
        chooseMenuItem(t.form(), DrillItem::Manuscript);
        checkWindow(stem + QStringLiteral("-manuscript"), t.form());
        chooseMenuItem(t.form(), DrillItem::AnswerSheet);
        checkWindow(stem + QStringLiteral("-answers"), t.form());
    }

    // A drill of sixteen additions, two answered wrong and then put right.
    void endOfDrill()
    {
        TestProgram t(7);
        t.clickOption("optTyp", 1);
        t.clickOption("optLevel", 1);
        double clock = 1000;
        int round = 0;
        while (t.control("txtK").Visible() && round < 40) {
            const int k = t.program.drill.state.iM;
            const bool wrong = round < 16 && (k == 3 || k == 11);
            t.platform.clock = clock += 2.5 + k % 3;
            t.type("txtK", QString::number(t.sheet().at(Field::Ans, k) + (wrong ? 1 : 0)));
            ++round;
        }
        QVERIFY(!t.control("txtK").Visible());
        checkWindow(QStringLiteral("end-of-drill"), t.form());
    }

    void readMe()
    {
        TestProgram t(7);
        chooseMenuItem(t.form(), DrillItem::ReadMe);
        Window* readMe = t.program.readme.window();
        QVERIFY(readMe);
        QVERIFY(QTest::qWaitForWindowExposed(readMe));
        checkWindow(QStringLiteral("readme"), *readMe);
    }

    // Every sheet that seeded runs draw up, with its answers and texts.
    void generatedSheets()
    {
        QString all;
        for (int typ = 1; typ <= 6; ++typ)
            for (int level = 1; level <= 4; ++level)
                for (unsigned seed = 1; seed <= 4; ++seed) {
                    Seeded host(seed * 7919u + unsigned(typ * 10 + level));
                    RandomPools pools(host);
                    ProblemTable sheet;
                    sheet.nMondai = int16_t(typ == 6 ? 16 : 16 * level);
                    GenerateProblems(pools, sheet, typ, level);
                    ComputeAnswers(sheet);
                    BuildProblemTexts(sheet);
                    all += QStringLiteral("typ %1 level %2 seed %3 %4\n").arg(typ).arg(level).arg(seed).arg(host.notes);
                    for (int k = 1; k <= sheet.nMondai; ++k) {
                        QStringList fields;
                        for (int f = int(Field::Code); f <= int(Field::Amari); ++f)
                            fields << QString::number(sheet.at(Field(f), k));
                        all += fields.join(QLatin1Char(' ')) + QStringLiteral(" |") + sheet.MondaiText[std::size_t(k)] +
                               QStringLiteral("|\n");
                    }
                }
        checkText(QStringLiteral("generated-sheets"), all);
    }
};

TAVELMO_TEST_MAIN(ViewsTest)
#include "test_views.moc"
