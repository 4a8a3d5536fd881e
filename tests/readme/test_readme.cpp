// The read-me window: its page of 37 lines, its caption and controls, and how it comes
// and goes as the output window.

#include "test_main.h"
#include "readme_fixture.h"

#include <QPointer>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

using namespace tav;
using namespace tav::test;

namespace {

// Colours of the page lines; kGreen is also the colour of the screen-size note.
constexpr uint32_t kBlack = 0, kRed = 0x000000FFu, kGreen = 0x0000C000u, kBlue = 0x00FF0000u;

// Line heights of the two sizes on the page.
double lineHeight(float points) { return points == 9.0f ? 2.7 : 3.2; }

// Bottom of a drawn line: its top plus the height for its size. A line at 11 points with its top
// at 8 mm has its foot at 11.2 mm.
double foot(const DrawnText& t) { return t.topLeft.y() + lineHeight(t.points); }

// Caption that the read-me window's screen-size note must show.
const QString kNote = QStringLiteral("画面の領域は、1024 X 768 ﾋﾟｸｾﾙ を使用して下さい。");

} // namespace

// Each test opens the read-me window through a Started program and checks its 37 drawn lines, its
// controls and menu, and how it becomes and stops being the output window.
class ReadMeTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { checkNoWindowLeft(); }

    void pageLine_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<float>("points");
        QTest::addColumn<uint32_t>("colour");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<float>("gap");
        QTest::addColumn<QString>("text");
        QTest::newRow("line 1") << 1 << 11.0f << kBlue << true << 0.0f << QStringLiteral("パソコン上で算数の勉強をするプログラム と");
        QTest::newRow("line 2") << 2 << 11.0f << kBlue << true << 2.5f << QStringLiteral("紙に書いて勉強をする時に使用する「問題の原稿」と「その正解」を作成するプログラムです。");
        QTest::newRow("line 3") << 3 << 11.0f << kRed << true << 7.0f << QStringLiteral("先生か親が このようなドリルを毎日やらせる事で、お子さんの算数の成績は格段に向上します。");
        QTest::newRow("line 4") << 4 << 11.0f << kGreen << false << 7.0f << QStringLiteral("馴れた子は １問を１秒で出来ます　少し慣れてくると 本当に短時間(3分以内)で終わります。");
        QTest::newRow("line 5") << 5 << 11.0f << kBlack << false << 2.5f << QStringLiteral("小学背生も上級生になり「余り付きの割り算」がスムーズに出来るようになると、");
        QTest::newRow("line 6") << 6 << 11.0f << kBlack << false << 2.5f << QStringLiteral("中学で数学で悩む事もありません。");
        QTest::newRow("line 7") << 7 << 9.0f << kBlue << true << -1.0f << QStringLiteral("１日 数分の練習の積み重ねが、お子さんの将来を幸せにします。");
        QTest::newRow("line 8") << 8 << 11.0f << kRed << false << 7.0f << QStringLiteral("算数のドリルを継けると、集中力が向上し 算数以外の成績も向上した結果も報告されています。");
        QTest::newRow("line 9") << 9 << 11.0f << kBlack << true << 2.5f << QStringLiteral("算数で世界一のインドの小学校では、毎日５分以上算数の練習をするそうです。");
        QTest::newRow("line 10") << 10 << 11.0f << kRed << false << 7.0f << QStringLiteral("幼児向けのプログラムが足し算と引き算にあります。");
        QTest::newRow("line 11") << 11 << 11.0f << kBlack << false << 2.5f << QStringLiteral("足し算と引き算 の 「レベル 1」 は 両手の指 を使って計算出来ます。");
        QTest::newRow("line 12") << 12 << 11.0f << kBlack << false << 7.0f << QStringLiteral("毎回乱数を発生さて問題を作成しますから、２度と同じ問題は出てきません。");
        QTest::newRow("line 13") << 13 << 11.0f << kRed << false << 7.0f << QStringLiteral("ストップウオッチ機能 が付いています。");
        QTest::newRow("line 14") << 14 << 11.0f << kBlack << false << 2.5f << QStringLiteral("計算の１問あたり所要時間と、訂正の１問あたり所要時間を表示します。");
        QTest::newRow("line 15") << 15 << 11.0f << kRed << false << 7.0f << QStringLiteral("計算時のミスをした答えが判ります。");
        QTest::newRow("line 16") << 16 << 11.0f << kBlack << false << 2.0f << QStringLiteral("計算の所要時間は 各人の能力として 評価されます。");
        QTest::newRow("line 17") << 17 << 11.0f << kBlack << false << 2.0f << QStringLiteral("然し いくら早くても 答えが間違っていてはだめです。");
        QTest::newRow("line 18") << 18 << 11.0f << kRed << false << 7.0f << QStringLiteral("筆算の場合は");
        QTest::newRow("line 19") << 19 << 11.0f << kBlack << false << -5.0f << QStringLiteral("正解表と照合するか、正解表がない時はもう一度全問見直す必要があります。");
        QTest::newRow("line 20") << 20 << 11.0f << kRed << false << 7.0f << QStringLiteral("パソコンの場合は");
        QTest::newRow("line 21") << 21 << 11.0f << kBlack << false << -5.0f << QStringLiteral("ミスをした答えは赤色でアンダ－ライン付きで表示します。");
        QTest::newRow("line 22") << 22 << 11.0f << kBlack << false << 7.0f << QStringLiteral("カラ－プリンタでないプリンタでも、");
        QTest::newRow("line 23") << 23 << 11.0f << kBlack << false << -3.0f << QStringLiteral("計算時のミスをした答えにはアンダ－ラインが付きます。");
        QTest::newRow("line 24") << 24 << 11.0f << kBlack << false << 2.5f << QStringLiteral("ミスの多い人は、どんな傾向でミスをしやすいが判ります。");
        QTest::newRow("line 25") << 25 << 11.0f << kBlack << false << 2.5f << QStringLiteral("結果は必ずプリントして保管して下さい　成長の記録になります。");
        QTest::newRow("line 26") << 26 << 11.0f << kBlack << false << 2.5f << QStringLiteral("片面の上下を反対にプリントし裏面も同様にプリントすれば、A4 １枚で４個印刷できます。");
        QTest::newRow("line 27") << 27 << 11.0f << kBlack << false << 8.0f << QStringLiteral("筆記用");
        QTest::newRow("line 28") << 28 << 11.0f << kRed << false << -3.0f << QStringLiteral("問題作成");
        QTest::newRow("line 29") << 29 << 11.0f << kBlack << false << 2.5f << QStringLiteral("「種類」と「ﾚﾍﾞﾙ」を指定後");
        QTest::newRow("line 30") << 30 << 11.0f << kBlack << false << -5.0f << QStringLiteral("「問題 原稿」をクリックすると、問題が表示されます。");
        QTest::newRow("line 31") << 31 << 11.0f << kBlack << false << 2.5f << QStringLiteral("プリンタかコピー機で所要枚数複製して下さい。");
        QTest::newRow("line 32") << 32 << 11.0f << kRed << false << 5.0f << QStringLiteral("「正解付き問題」をクリックすると、問題の正解が表示されます");
        QTest::newRow("line 33") << 33 << 11.0f << kBlack << false << -3.0f << QStringLiteral("採点用にプリントして下さい。");
        QTest::newRow("line 34") << 34 << 9.0f << kRed << false << 10.0f << QStringLiteral("プログラムの実行結果につきましては、万一障害等が発生しても、私は一切の責任を負いません。あらかじめご承知おき下さい");
        QTest::newRow("line 35") << 35 << 9.0f << kBlue << false << 3.0f << QStringLiteral("勝手ですが、計算ミスや不具合を発見された時は、お手数ですが 下記までご連絡下さい お願いします。");
        QTest::newRow("line 36") << 36 << 9.0f << kRed << true << 3.0f << QStringLiteral("連絡先");
        QTest::newRow("line 37") << 37 << 9.0f << kBlack << false << -5.0f << QStringLiteral("e-mail : tavelmo-support@example.org");
    }
    // Each line in its size, colour and weight, a new line `gap` mm below the foot of the
    // one before, a continued line `-gap` mm after the end of the one before on its foot.
    void pageLine()
    {
        QFETCH(int, line);
        QFETCH(float, points);
        QFETCH(uint32_t, colour);
        QFETCH(bool, bold);
        QFETCH(float, gap);
        QFETCH(QString, text);
        Started s;
        s.openReadMe();
        QVERIFY(s.readMe());
        const std::vector<DrawnText> page = textsFrom(*s.readMe(), 0);
        QCOMPARE(page.size(), std::size_t(37));
        const DrawnText& t = page[line - 1];
        QCOMPARE(t.text, text);
        QCOMPARE(t.points, points);
        QCOMPARE(t.colour, colour);
        QCOMPARE(t.bold, bold);
        QVERIFY(!t.underline);
        // The first line sits 10 mm from the left and 8 mm from the top.
        QPointF expected(10, 8);
        if (line > 1) {
            const DrawnText& before = page[line - 2];
            if (gap >= 0)
                expected = QPointF(10, foot(before) + gap);
            else
                expected = QPointF(before.topLeft.x() + widthMm(before.points, before.text) - gap,
                                   foot(before) - lineHeight(points));
        }
        QVERIFY2(std::abs(t.topLeft.x() - expected.x()) < 1e-3,
                 qPrintable(QStringLiteral("left %1, expected %2").arg(t.topLeft.x()).arg(expected.x())));
        QVERIFY2(std::abs(t.topLeft.y() - expected.y()) < 1e-3,
                 qPrintable(QStringLiteral("top %1, expected %2").arg(t.topLeft.y()).arg(expected.y())));
    }

    void pageIsTextOnlyAndLeavesTheCursorAtItsEnd()
    {
        Started s;
        s.openReadMe();
        const Window& w = *s.readMe();
        QCOMPARE(w.drawing().size(), std::size_t(37));
        // Index 36 is the 37th and last line, at 9 points.
        const DrawnText* last = textAt(w, 36);
        QVERIFY(last);
        const Output& out = s.program.out;
        // After the page, the left margin is still 10, the size is the last line's 9 points,
        // PrintTop is at the last line's foot and PrintNextX at its end.
        QCOMPARE(out.PrintLeft, 10.0f);
        QCOMPARE(out.PrintSize, 9.0f);
        QVERIFY(std::abs(out.PrintTop - foot(*last)) < 1e-3);
        QVERIFY(std::abs(out.PrintNextX - (last->topLeft.x() + widthMm(9, last->text))) < 1e-3);
    }

    void windowAsItLoads()
    {
        Started s;
        s.openReadMe();
        Window* w = s.readMe();
        QVERIFY(w);
        QCOMPARE(w->Name(), QStringLiteral("Form_Read_Me"));
        // Caption: a path and the form name, then twenty spaces, then a fixed name.
        QCOMPARE(w->windowTitle(), QStringLiteral("C:\\QV\\Tavelmo_7    Form_Read_Me") + QString(20, QLatin1Char(' ')) +
                                       QStringLiteral("Q.Varno"));
        QVERIFY(w->isVisible());
        // Both controls load at Left 500; backAndReopen and showAgainWhileOpen use txtEsc's Left
        // to tell a fresh load from a reused window.
        QCOMPARE(w->control(QStringLiteral("txtEsc")).Left(), 500.0f);
        QCOMPARE(w->control(QStringLiteral("lblL_Moji")).Left(), 500.0f);
        QCOMPARE(w->control(QStringLiteral("lblL_Moji")).ForeColor(), 0x00FFFFFFu);
        Control& note = w->control(QStringLiteral("lblGamenSize"));
        QVERIFY(note.Visible());
        QCOMPARE(note.Caption(), kNote);
        QCOMPARE(note.ForeColor(), kGreen);
        QVERIFY(w->control(QStringLiteral("Line1")).Visible());
        QVERIFY(w->control(QStringLiteral("Line2")).Visible());
        QStringList captions;
        for (QAction* a : w->menuItems())
            captions << a->text();
        // Four items in order; the first is the bar item that firstItemDoesNothing shows has no
        // effect.
        QCOMPARE(captions, (QStringList{QStringLiteral("(ﾒﾆｭ-ﾊﾞｰ)"), QStringLiteral("        <--- 戻る"),
                                        QStringLiteral("     印刷"), QStringLiteral("     終了")}));
        // The drill window lacks the read-me window's own controls, and the other way round.
        QVERIFY(!s.form().has(QStringLiteral("lblGamenSize")));
        QVERIFY(!w->has(QStringLiteral("txtK")));
        // Element 1 of the optTyp control array, which the drill window has.
        QVERIFY(!w->has(QStringLiteral("optTyp"), 1));
    }

    void ownTimerAndDot()
    {
        Started s;
        s.openReadMe();
        Window* w = s.readMe();
        QVERIFY(w);
        // Timer1 is looked up as a child of the window, so it is destroyed along with the window.
        auto* timer = w->findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        // Active from loading, firing every 6000 ms.
        QCOMPARE(timer->interval(), 6000);
        // The read-me window's copy of the diagnostic dot is grey behind the dot, as on the
        // drill window.
        Control& dot = w->control(QStringLiteral("lblAN"));
        QCOMPARE(dot.BackColor(), kSysButtonFace);
        dot.setVisible(true);
        QVERIFY(dot.widget());
        // kSysButtonFace shows up on the widget as the application palette's Button colour in its
        // Window role.
        QCOMPARE(dot.widget()->palette().color(QPalette::Window), QGuiApplication::palette().color(QPalette::Button));
        // Its timer goes with the window.
        QPointer<QTimer> gone = timer;
        Started::click(*w, ReadMeItem::Back);
        QTRY_VERIFY(!gone);
    }

    void outputWindowFollowsTheReadMeWindow()
    {
        Started s;
        // The drill window is the output window until the read-me window opens, and again after
        // the back item, when it is also shown.
        QCOMPARE(s.output(), &s.form());
        s.openReadMe();
        QCOMPARE(s.output(), s.readMe());
        Started::click(*s.readMe(), ReadMeItem::Back);
        QCOMPARE(s.output(), &s.form());
        QVERIFY(s.form().isVisible());
    }

    // Both ways back destroy the window with its page and make the drill window the
    // output window again; the next read-me window is a fresh one.
    void backAndReopen_data()
    {
        QTest::addColumn<bool>("closeButton");
        QTest::newRow("back item") << false;
        QTest::newRow("close button") << true;
    }
    void backAndReopen()
    {
        QFETCH(bool, closeButton);
        Started s;
        s.openReadMe();
        QPointer<Window> first = s.readMe();
        Started::click(*first, ReadMeItem::Print);  // print: the screen-size note goes
        QVERIFY(!first->control(QStringLiteral("lblGamenSize")).Visible());
        // The drill window's drawing count must not grow when the read-me window goes.
        const std::size_t drillItems = s.form().drawing().size();
        if (closeButton)
            QVERIFY(!first->close());  // the window goes by the back path, not by closing itself
        else
            Started::click(*first, ReadMeItem::Back);
        QVERIFY(s.program.readme.window() == nullptr);
        QCOMPARE(s.output(), &s.form());
        QVERIFY(s.form().isVisible());
        QTRY_VERIFY(first.isNull());
        QCOMPARE(s.form().drawing().size(), drillItems);

        s.openReadMe();
        Window* second = s.readMe();
        QVERIFY(second);
        QCOMPARE(s.output(), second);
        // The second window is a fresh load: the note is visible again, its page has 37 lines and
        // txtEsc is back at 500.
        QVERIFY(second->control(QStringLiteral("lblGamenSize")).Visible());
        QCOMPARE(second->drawing().size(), std::size_t(37));
        QCOMPARE(second->control(QStringLiteral("txtEsc")).Left(), 500.0f);
    }

    // Calling the page up again while it is open brings it to the front without loading it
    // again, and writes the same 37 lines over themselves.
    void showAgainWhileOpen()
    {
        Started s;
        s.openReadMe();
        Window* w = s.readMe();
        // Marks that a second load would undo.
        w->setWindowTitle(QStringLiteral("marked"));
        w->control(QStringLiteral("txtEsc")).setLeft(1);
        Started::click(*w, ReadMeItem::Print);  // print hides the note; a reload would bring it back
        const std::size_t afterPrint = w->drawing().size();
        // Minimized first, so reopening must restore it.
        w->showMinimized();
        QVERIFY(w->isMinimized());
        s.openReadMe();
        QVERIFY(!w->isMinimized());
        QCOMPARE(s.readMe(), w);
        QCOMPARE(s.output(), w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("marked"));
        QCOMPARE(w->control(QStringLiteral("txtEsc")).Left(), 1.0f);
        QVERIFY(!w->control(QStringLiteral("lblGamenSize")).Visible());
        // Reopening writes the 37 lines again after the print's header; each repeats its first
        // copy in text, position, size and colour.
        QCOMPARE(w->drawing().size(), afterPrint + 37);
        const std::vector<DrawnText> first = textsFrom(*w, 0);
        const std::vector<DrawnText> again = textsFrom(*w, afterPrint);
        for (std::size_t i = 0; i < 37; ++i) {
            QCOMPARE(again[i].text, first[i].text);
            QCOMPARE(again[i].topLeft, first[i].topLeft);
            QCOMPARE(again[i].points, first[i].points);
            QCOMPARE(again[i].colour, first[i].colour);
        }
    }

    void firstItemDoesNothing()
    {
        Started s;
        s.openReadMe();
        Window* w = s.readMe();
        // The bar item changes nothing: the same window stays the output, no text is drawn, no
        // page is printed and the program does not end.
        Started::click(*w, ReadMeItem::Bar);
        QCOMPARE(s.readMe(), w);
        QCOMPARE(s.output(), w);
        QCOMPARE(w->drawing().size(), std::size_t(37));
        QVERIFY(s.platform.pages.empty());
        QVERIFY(!s.platform.ended);
    }

    void endItemEndsTheProgram()
    {
        Started s;
        s.openReadMe();
        bool ended = false;
        // The end item leaves the click by throwing ProgramEnded; catching it shows the program
        // ended without showing any message.
        try {
            Started::click(*s.readMe(), ReadMeItem::End);
        } catch (const ProgramEnded&) {
            ended = true;
        }
        QVERIFY(ended);
        QVERIFY(s.platform.messages.empty());
    }

    // The print item leaves the page on paper without the note, and the note stays off.
    void printItemPrintsThePageWithoutTheNote()
    {
        Started s;
        s.openReadMe();
        Window* w = s.readMe();
        bool noteOnPaper = true;
        // Records the note's state at print time; it starts true, so a print that never reaches
        // onPrint fails.
        s.platform.onPrint = [&] { noteOnPaper = w->control(QStringLiteral("lblGamenSize")).Visible(); };
        Started::click(*w, ReadMeItem::Print);
        QCOMPARE(s.platform.pages.size(), std::size_t(1));
        QVERIFY(!noteOnPaper);
        // A second print gives a second page, and the note stays hidden.
        Started::click(*w, ReadMeItem::Print);
        QCOMPARE(s.platform.pages.size(), std::size_t(2));
        QVERIFY(!w->control(QStringLiteral("lblGamenSize")).Visible());
    }

    // While the page is open it holds the input: a sheet built meanwhile would draw its grid
    // on the page, the output window. After the back item the drill window answers again.
    void readMeHoldsTheInputUntilBack()
    {
        Started s;
        s.openReadMe();
        // Waits until the window is exposed so its modality is in force before the click is sent.
        QVERIFY(QTest::qWaitForWindowExposed(s.readMe()));
        QCOMPARE(QApplication::activeModalWidget(), s.readMe());
        QMenuBar* bar = s.form().menuBar();
        QAction* sample = menuAction(s.form(), DrillItem::Sample);
        // Through the window system, as a real click comes, so that modality applies.
        const QPoint onSample = bar->mapTo(&s.form(), bar->actionGeometry(sample).center());
        QTest::mouseClick(s.form().windowHandle(), Qt::LeftButton, {}, onSample);
        // No sheet was built while the read-me window held the input, and its page is unchanged.
        QCOMPARE(s.program.drill.state.sheet.nMondai, int16_t(0));
        QCOMPARE(s.readMe()->drawing().size(), std::size_t(37));
        Started::click(*s.readMe(), ReadMeItem::Back);
        QCOMPARE(s.output(), &s.form());
        QTest::mouseClick(s.form().windowHandle(), Qt::LeftButton, {}, onSample);
        // After the back item the same click builds a sheet of 16 problems, drawn on the drill
        // window.
        QCOMPARE(s.program.drill.state.sheet.nMondai, int16_t(16));
        QVERIFY(!s.form().drawing().empty());
    }
};

TAVELMO_TEST_MAIN(ReadMeTest)
#include "test_readme.moc"
