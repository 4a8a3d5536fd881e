/*
 * Tests the Window and Control model behind both program windows. It covers the gothic font and
 * its substitution, millimetre placement at any zoom, fitting the zoom to a screen, and conversion
 * of BGR colour values. It also covers the shared null control returned for unknown names, widgets
 * created only when a control first shows something, option button click rules, and the drawing
 * list that keeps lines and text until Cls. Most tests build a BareWindow, look controls up by
 * name and index, and compare model values with the Qt widgets behind them. Pixel positions are
 * millimetres times kRefPxPerMm times the zoom.
 */
#include "test_main.h"
#include "clicks.h"
#include "fake_platform.h"
#include "output/output.h"
#include "ui/control_table.h"
#include "output/shared_controls.h"
#include "ui/window.h"

#include <QFontInfo>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using namespace tav;
using namespace tav::test;

// A bare window with the controls both windows carry, as the drawing routines see it.
struct BareWindow {
    // Same setup as the pen and text tests' Target: a Form1 with the shared controls and an Output
    // whose PubObj points at it.
    BareWindow() : out(platform)
    {
        addSharedControls(window, 5);
        out.PubObj = &window;
    }
    FakePlatform platform;
    Window window{QStringLiteral("Form1")};
    Output out;
};

class WindowModelTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { checkNoWindowLeft(); }

    void windowFontIsJapaneseGothic()
    {
        // QFontInfo reports the face actually matched, not the one requested, so this proves the
        // IPA face is installed and chosen.
        const QFont font = gothicFont(12);
        QVERIFY2(QFontInfo(font).family().contains(QStringLiteral("IPA")), qPrintable(QFontInfo(font).family()));
        // The layout's own name for the face resolves to it too, on a machine that lacks it.
        installFontSubstitution();
        // Asked for by the layout's family name; only the substitution installed above makes it
        // resolve to the IPA face.
        const QFont byName(QString::fromUtf8(kWindowFontFamily));
        QVERIFY2(QFontInfo(byName).family().contains(QStringLiteral("IPA")), qPrintable(QFontInfo(byName).family()));
    }

    void halfWidthDigitsAreHalfTheFullWidthSigns_data()
    {
        QTest::addColumn<double>("points");
        // The three point sizes the drill lays out text in, per the row names.
        QTest::newRow("problem font") << 15.0;
        QTest::newRow("remainder font") << 13.0;
        QTest::newRow("current line") << 14.0;
    }
    void halfWidthDigitsAreHalfTheFullWidthSigns()
    {
        QFETCH(double, points);
        const QFont font = gothicFont(points);
        const double digit = textWidthMm(font, QStringLiteral("7"));
        const double blank = textWidthMm(font, QStringLiteral(" "));
        QVERIFY(digit > 0);
        // Full-width plus, equals and division signs measure exactly two half-width digits, and a
        // blank measures one digit. This makes padded sums and their digits line up in columns.
        QCOMPARE(textWidthMm(font, QStringLiteral("＋")), 2 * digit);
        QCOMPARE(textWidthMm(font, QStringLiteral("＝")), 2 * digit);
        QCOMPARE(textWidthMm(font, QStringLiteral("÷")), 2 * digit);
        QCOMPARE(blank, digit);
    }

    // An unknown name returns a null control. Every setter on it is ignored, and every getter
    // returns its empty default.
    void missingControlIgnoresEveryWrite()
    {
        BareWindow b;
        Control& missing = b.window.control(QStringLiteral("noSuchControl"), 3);
        QVERIFY(missing.isNull());
        missing.setCaption(QStringLiteral("x"));
        missing.setVisible(true);
        missing.setLeft(10);
        missing.setFontSize(20);
        missing.setValue(true);
        missing.SetFocus();
        QCOMPARE(missing.Caption(), QString());
        QVERIFY(!missing.Visible());
        QCOMPARE(missing.Left(), 0.0f);
        // Looking up the missing name did not add it to the window.
        QVERIFY(!b.window.has(QStringLiteral("noSuchControl"), 3));
        // A known name with an index that was never added is just as missing.
        QVERIFY(b.window.control(QStringLiteral("lblM"), 101).isNull());
    }

    // Labels size themselves to their caption. The width starts at least at the text's width at
    // 9.75 points, with 0.01 mm of tolerance for rounding.
    void autoSizeLabelFollowsCaptionAndFont()
    {
        BareWindow b;
        Control& label = b.window.control(QStringLiteral("lblM"), 1);
        label.setVisible(true);
        label.setCaption(QStringLiteral("12＋7＝"));
        const float small = label.Width();
        QVERIFY(small >= float(textWidthMm(gothicFont(9.75), QStringLiteral("12＋7＝"))) - 0.01f);
        // Going to 15 points is 15/9.75, about 1.54 times, so the width must grow past 1.4 times;
        // longer text at the same size keeps it there.
        label.setFontSize(15);
        QVERIFY(label.Width() > small * 1.4f);
        label.setCaption(QStringLiteral("12＋7＝19"));
        QVERIFY(label.Width() > small * 1.4f);
        QVERIFY(label.widget());
        QCOMPARE(static_cast<QLabel*>(label.widget())->text(), QStringLiteral("12＋7＝19"));
    }

    void placesAreMillimetresAtEveryScale_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("layout scale") << 1.0;
        QTest::newRow("half") << 0.5;
        QTest::newRow("double") << 2.0;
    }
    // Left and Top are stored in millimetres and read back unchanged, while the widget's pixel
    // position scales with the zoom. At zoom 0.5, 60 mm lands at qRound(30 * kRefPxPerMm).
    void placesAreMillimetresAtEveryScale()
    {
        QFETCH(double, zoom);
        BareWindow b;
        b.window.setZoom(zoom);
        Control& label = b.window.control(QStringLiteral("lblRem"), 1);
        label.setCaption(QStringLiteral("全問 正解"));
        label.setVisible(true);
        label.setLeft(60);
        label.setTop(15);
        QCOMPARE(label.Left(), 60.0f);
        const QPoint at = label.widget()->pos();
        QCOMPARE(at.x(), qRound(60 * kRefPxPerMm * zoom));
        QCOMPARE(at.y(), qRound(15 * kRefPxPerMm * zoom));
        QCOMPARE(b.window.clientArea()->width(), qRound(kClientWidthMm * kRefPxPerMm * zoom));
        // The measured width does not depend on the scale the window is shown at.
        const float width = label.Width();
        b.window.setZoom(1.0);
        QCOMPARE(label.Width(), width);
    }

    void scaleFitsTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("zoom");
        // 970 px of client area, a 22 px menu bar and 40 px of window frame must fit.
        const double clientHeight = kClientHeightMm * kRefPxPerMm;
        // Short screens are limited by height. Wide, tall screens cap at 1.0, the narrow screen is
        // limited by its width less 16 px of frame, and an empty screen falls to the 0.05 floor.
        QTest::newRow("1024x768") << QSize(1024, 768) << (768 - 22 - 40) / clientHeight;
        QTest::newRow("1366x768") << QSize(1366, 768) << (768 - 22 - 40) / clientHeight;
        QTest::newRow("1920x1080 shows the layout's own scale") << QSize(1920, 1080) << 1.0;
        QTest::newRow("1280x1024") << QSize(1280, 1024) << (1024 - 22 - 40) / clientHeight;
        QTest::newRow("2560x1440 stays at the layout's scale") << QSize(2560, 1440) << 1.0;
        QTest::newRow("narrow 800x1200") << QSize(800, 1200) << (800 - 16) / (kClientWidthMm * kRefPxPerMm);
        QTest::newRow("nothing free") << QSize(0, 0) << 0.05;
    }
    void scaleFitsTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(double, zoom);
        QCOMPARE(fittingZoom(screen, 22), zoom);
        // The window then fits: client area plus menu and frame within the screen.
        if (zoom > 0.05 && zoom < 1.0) {
            QVERIFY(kClientHeightMm * kRefPxPerMm * zoom + 22 + 40 <= screen.height() + 1e-6);
            QVERIFY(kClientWidthMm * kRefPxPerMm * zoom + 16 <= screen.width() + 1e-6);
        }
    }

    // Halving a shown window's size must lower the zoom and reposition the controls to match.
    void resizingTheWindowScalesTheContent()
    {
        BareWindow b;
        b.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b.window));
        Control& label = b.window.control(QStringLiteral("lblRem"), 1);
        label.setCaption(QStringLiteral("点数 = 94"));
        label.setVisible(true);
        label.setLeft(60);
        const QSize room = b.window.centralWidget()->size();
        b.window.resize(b.window.width() / 2, b.window.height() / 2);
        // QTRY_VERIFY polls, because the zoom follows the resize only once Qt delivers the resize
        // events.
        QTRY_VERIFY(b.window.zoom() < 0.6);
        // Once resized, the label's x still equals its 60 mm at the window's current pixels per
        // millimetre.
        QCOMPARE(label.widget()->x(), qRound(60 * b.window.pxPerMm()));
        QVERIFY(b.window.clientArea()->width() <= b.window.centralWidget()->width());
        QVERIFY(b.window.clientArea()->height() <= b.window.centralWidget()->height());
        Q_UNUSED(room);
        // Proportions are kept: the client area's aspect stays that of the layout.
        const double aspect = double(b.window.clientArea()->width()) / b.window.clientArea()->height();
        QVERIFY(qAbs(aspect - kClientWidthMm / kClientHeightMm) < 0.01);
    }

    void coloursAreBgrValues_data()
    {
        QTest::addColumn<uint>("value");
        QTest::addColumn<QColor>("colour");
        // Values are BGR: the low byte is red and the third byte is blue. So 0xFF is red, 0xFF0000
        // is blue, and 0xFF8080 is (128, 128, 255).
        QTest::newRow("red") << 0x000000FFu << QColor(255, 0, 0);
        QTest::newRow("blue") << 0x00FF0000u << QColor(0, 0, 255);
        QTest::newRow("green") << 0x0000C000u << QColor(0, 192, 0);
        QTest::newRow("frame title") << 0x00FF8080u << QColor(128, 128, 255);
        // The system colour constants map to the application palette's roles rather than to fixed
        // colours.
        QTest::newRow("window text") << kSysWindowText << QGuiApplication::palette().color(QPalette::Text);
        QTest::newRow("window back") << kSysWindowBack << QGuiApplication::palette().color(QPalette::Base);
        QTest::newRow("button face") << kSysButtonFace << QGuiApplication::palette().color(QPalette::Button);
        QTest::newRow("button text") << kSysButtonText << QGuiApplication::palette().color(QPalette::ButtonText);
    }
    void coloursAreBgrValues()
    {
        QFETCH(uint, value);
        QFETCH(QColor, colour);
        QCOMPARE(toQColor(value), colour);
    }

    void kindsHaveTheirOwnColours_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<uint>("back");
        QTest::addColumn<uint>("fore");
        QTest::newRow("label") << int(ControlKind::Label) << kSysButtonFace << kSysButtonText;
        QTest::newRow("frame") << int(ControlKind::Frame) << kSysButtonFace << kSysButtonText;
        QTest::newRow("option button") << int(ControlKind::Option) << kSysButtonFace << kSysButtonText;
        QTest::newRow("command button") << int(ControlKind::Command) << kSysButtonFace << kSysButtonText;
        QTest::newRow("text box") << int(ControlKind::TextBox) << kSysWindowBack << kSysWindowText;
    }
    // kKindColour in both colour fields asks for the kind's own colours. Text boxes get window
    // colours and the other kinds get button colours.
    void kindsHaveTheirOwnColours()
    {
        // A control created without colours of its own, shown, has its kind's colours.
        QFETCH(int, kind);
        QFETCH(uint, back);
        QFETCH(uint, fore);
        Window window(QStringLiteral("Form1"));
        const QString name = QStringLiteral("plain");
        addControls(window, {{ControlKind(kind), name, -1, "字", 0, 0, 600, 300, 9.75f, kKindColour, kKindColour, flags::Shown}});
        Control& c = window.control(name);
        QCOMPARE(c.BackColor(), back);
        QCOMPARE(c.ForeColor(), fore);
        QVERIFY(c.widget());
        const QPalette pal = c.widget()->palette();
        // The palette role each kind paints its background with: Base for a text box, Button for a
        // command button, Window for the rest.
        const QPalette::ColorRole backRole = ControlKind(kind) == ControlKind::TextBox ? QPalette::Base
                                             : ControlKind(kind) == ControlKind::Command ? QPalette::Button
                                                                                          : QPalette::Window;
        QCOMPARE(pal.color(backRole), toQColor(back));
    }

    void nullControlKeepsNothing()
    {
        // Every call on a missing name is ignored: nothing written into the shared null control
        // may come back through the next missing name, and no handler is kept alive by it.
        Window window(QStringLiteral("Form1"));
        // Each lambda below holds a copy of guard. A use count of 1 afterwards proves the null
        // control kept neither handler.
        auto guard = std::make_shared<int>(0);
        Control& missing = window.control(QStringLiteral("nothing"));
        QVERIFY(missing.isNull());
        missing.onClick([guard](int) {});
        missing.onEnter([guard] {});
        missing.setAccessibleName(QStringLiteral("名前"));
        missing.setInputMethodHints(Qt::ImhDigitsOnly);
        missing.describeWith(QStringLiteral("lblM"), 0);
        missing.setCaption(QStringLiteral("x"));
        missing.setVisible(true);
        missing.SetFocus();
        QCOMPARE(guard.use_count(), 1L);
        // A different missing name with a different index must return none of the values written
        // above.
        Control& other = window.control(QStringLiteral("other"), 3);
        QVERIFY(other.isNull());
        QCOMPARE(other.accessibleName(), QString());
        QCOMPARE(other.Caption(), QString());
        QVERIFY(!other.Visible());
        QVERIFY(!other.widget());
    }

    // lblRem labels start opaque with a grey background of (128, 128, 128). Back style 0 makes
    // them transparent by turning off background filling.
    void opaqueAndTransparentLabels()
    {
        BareWindow b;
        Control& label = b.window.control(QStringLiteral("lblRem"), 2);
        label.setCaption(QStringLiteral("x"));
        label.setVisible(true);
        QVERIFY(label.widget()->autoFillBackground());
        QCOMPARE(label.widget()->palette().color(QPalette::Window), QColor(128, 128, 128));
        label.setBackStyle(0);
        QCOMPARE(label.BackStyle(), 0);
        QVERIFY(!label.widget()->autoFillBackground());
    }

    // Controls that are never shown have no widget, yet the model still holds their values, such
    // as optWait(5) being selected.
    void neverShownControlsCostNoWidget()
    {
        BareWindow b;
        QVERIFY(!b.window.control(QStringLiteral("optUse"), 7).widget());
        QVERIFY(!b.window.control(QStringLiteral("cmdPause")).widget());
        QVERIFY(!b.window.control(QStringLiteral("optWait"), 5).widget());
        QVERIFY(b.window.control(QStringLiteral("optWait"), 5).Value());
        // A transparent, empty label shows nothing, so it needs no widget either.
        Control& spare = b.window.control(QStringLiteral("lblOOF"), 9);
        spare.setBackStyle(0);
        spare.setVisible(true);
        QVERIFY(!spare.widget());
        // The widget appears as soon as the transparent label gets a caption to show.
        spare.setCaption(QStringLiteral("now it shows"));
        QVERIFY(spare.widget());
    }

    void optionSelectedInCodeClicksOnlyWhenItChanges()
    {
        // Builds a frame holding two option buttons by hand, recording the index passed to each
        // click handler.
        Window window(QStringLiteral("Form1"));
        ControlSpec frame;
        frame.kind = ControlKind::Frame;
        frame.name = QStringLiteral("fraTyp");
        frame.visible = true;
        frame.width = 40;
        frame.height = 40;
        window.add(frame);
        QList<int> clicks;
        for (int i = 1; i <= 2; ++i) {
            ControlSpec s;
            s.kind = ControlKind::Option;
            s.name = QStringLiteral("optTyp");
            s.index = i;
            s.frame = frame.name;
            s.visible = true;
            s.top = 5.0f * i;
            s.width = 30;
            s.height = 4;
            window.add(s).onClick([&clicks](int index) { clicks << index; });
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Control& first = window.control(QStringLiteral("optTyp"), 1);
        Control& second = window.control(QStringLiteral("optTyp"), 2);
        // Selecting an option in code fires its handler only when the value actually changes, so
        // the repeated call adds nothing.
        first.setValue(true);
        first.setValue(true);
        QCOMPARE(clicks, QList<int>({1}));
        // Selecting the second button in code fires its handler once more and clears the first, as
        // buttons in one frame do.
        second.setValue(true);
        QVERIFY(!first.Value());
        QVERIFY(second.Value());
        // A user's click always runs the handling, even on the selected button.
        QTest::mouseClick(second.widget(), Qt::LeftButton, {}, QPoint(5, second.widget()->height() / 2));
        QCOMPARE(clicks, QList<int>({1, 2, 2}));
        QTest::mouseClick(first.widget(), Qt::LeftButton, {}, QPoint(5, first.widget()->height() / 2));
        QVERIFY(first.Value());
        QVERIFY(!second.Value());
    }

    // Line and Print append a DrawnLine and a DrawnText in call order, taking the window's
    // ForeColor and its CurrentX and CurrentY at the time of the call. Cls empties the list.
    void drawingLayerKeepsItemsUntilCleared()
    {
        BareWindow b;
        b.window.ForeColor = 0x000000FFu;
        b.window.Line(QPointF(10, 50), QPointF(198, 50));
        b.window.CurrentX = 5;
        b.window.CurrentY = 6;
        b.window.Print(QStringLiteral("文字"));
        QCOMPARE(b.window.drawing().size(), std::size_t(2));
        const auto& line = std::get<DrawnLine>(b.window.drawing()[0]);
        QCOMPARE(line.colour, 0x000000FFu);
        QCOMPARE(line.to, QPointF(198, 50));
        const auto& text = std::get<DrawnText>(b.window.drawing()[1]);
        QCOMPARE(text.topLeft, QPointF(5, 6));
        b.window.Cls();
        QVERIFY(b.window.drawing().empty());
    }

    void boldDrawnTextIsHeavier()
    {
        // Sums the darkness, 255 minus the grey level, over the 150 by 30 mm area holding the text
        // at zoom 1. Bold text must come out over 1.2 times darker than regular.
        auto ink = [](bool bold) {
            BareWindow b;
            b.window.setZoom(1.0);
            b.window.FontSize = 15;
            b.window.FontBold = bold;
            b.window.ForeColor = 0;
            b.window.CurrentX = 10;
            b.window.CurrentY = 10;
            b.window.Print(QStringLiteral("計算ドリル 1234"));
            const QImage image = b.window.clientArea()->grab().toImage();
            long dark = 0;
            for (int y = 0; y < qRound(30 * kRefPxPerMm); ++y)
                for (int x = 0; x < qRound(150 * kRefPxPerMm); ++x)
                    dark += 255 - qGray(image.pixel(x, y));
            return dark;
        };
        const long regular = ink(false);
        QVERIFY(regular > 0);
        QVERIFY2(ink(true) > regular * 1.2, qPrintable(QStringLiteral("%1 vs %2").arg(ink(true)).arg(regular)));
    }

    void drawingReachesThePixels()
    {
        BareWindow b;
        b.window.setZoom(1.0);
        b.window.ForeColor = 0x000000FFu;
        b.window.DrawWidth = 2;
        b.window.Line(QPointF(10, 100), QPointF(100, 100));
        const QImage image = b.window.clientArea()->grab().toImage();
        const int y = qRound(100 * kRefPxPerMm);
        const QColor at = image.pixelColor(qRound(50 * kRefPxPerMm), y);
        const QColor above = image.pixelColor(qRound(50 * kRefPxPerMm), y - 1);
        QVERIFY2(at == Qt::red || above == Qt::red, qPrintable(at.name()));
        QCOMPARE(image.pixelColor(qRound(150 * kRefPxPerMm), y), QColor(Qt::white));
    }
};

TAVELMO_TEST_MAIN(WindowModelTest)
#include "test_window_model.moc"
