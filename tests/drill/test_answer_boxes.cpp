// The answer boxes on the window: every answer typed in full-width digits is seen whole, and a
// print in the middle of a drill leaves the boxes and the remainder sign where they were.

#include "input_method.h"
#include "test_main.h"
#include "test_program.h"

#include "output/control_names.h"
#include "ui/window.h"

#include <QLineEdit>
#include <QScreen>
#include <QtTest>

using namespace tav;
using namespace tav::test;

namespace {

// Whether the box shows all of its text, the input method's composition included: the box's
// own layout puts the text's start at its left edge and its end at its right edge, so nothing
// has been scrolled out of sight.
bool seenWhole(QLineEdit* box, int length)
{
    const int middle = box->height() / 2;
    return box->cursorPositionAt(QPoint(1, middle)) == 0 && box->cursorPositionAt(QPoint(box->width() - 2, middle)) == length;
}

// The problem of the sheet with the widest answer (or remainder).
int widestProblem(const ProblemTable& sheet, Field field)
{
    int widest = 1;
    for (int k = 1; k <= sheet.nMondai; ++k)
        if (QString::number(sheet.at(field, k)).size() > QString::number(sheet.at(field, widest)).size())
            widest = k;
    return widest;
}

} // namespace

class AnswerBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { checkNoWindowLeft(); }

    void widestAnswerSeenWhole_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("smallScreen");
        for (bool small : {false, true})
            for (int type = 1; type <= 6; ++type)
                for (int level = type == 6 ? 0 : 1; level <= (type == 6 ? 0 : 4); ++level)
                    QTest::addRow("type %d level %d%s", type, level, small ? " on 1024x768" : "") << type << level << small;
    }
    // The widest answer of sheets of every type and level, typed full-width into its box: while
    // it is composed, and once committed; for division with a remainder the remainder too.
    void widestAnswerSeenWhole()
    {
        QFETCH(int, type);
        QFETCH(int, level);
        QFETCH(bool, smallScreen);
        for (unsigned seed : {1u, 2u, 3u}) {
            TestProgram t(seed);
            if (smallScreen)
                t.form().setZoom(fittingZoom(QSize(1024, 768), t.form().menuBar()->sizeHint().height()));
            choose(t, type, level);
            const ProblemTable& sheet = t.sheet();
            for (const auto& [box, field] : {std::pair{"txtK", Field::Ans}, std::pair{"txtA", Field::Amari}}) {
                if (field == Field::Amari && type != 5)
                    continue;
                auto* edit = qobject_cast<QLineEdit*>(t.control(box).widget());
                if (!edit) {  // the remainder box is made when it first opens
                    t.control(box).setVisible(true);
                    edit = qobject_cast<QLineEdit*>(t.control(box).widget());
                }
                QVERIFY(edit);
                edit->show();
                const QString answer = fullWidth(sheet.at(field, widestProblem(sheet, field)));
                edit->clear();
                preedit(edit, answer);
                QVERIFY2(seenWhole(edit, int(answer.size())),
                         qPrintable(QStringLiteral("%1 composed as %2 is cut off (box %3 px)").arg(box, answer).arg(edit->width())));
                commit(edit, answer);
                QCOMPARE(edit->text(), answer);
                QVERIFY2(seenWhole(edit, int(answer.size())),
                         qPrintable(QStringLiteral("%1 committed as %2 is cut off (box %3 px)").arg(box, answer).arg(edit->width())));
            }
            if (type == 5) {  // the remainder sign stays clear of the remainder box
                Control& sign = t.control("lblA");
                Control& remainder = t.control("txtA");
                QLineEdit* answerBox = qobject_cast<QLineEdit*>(t.control("txtK").widget());
                answerBox->setText(fullWidth(sheet.at(Field::Ans, 1)));
                QTest::keyClick(answerBox, Qt::Key_Return);
                QVERIFY(sign.Visible());
                QVERIFY2(sign.Left() + sign.Width() <= remainder.Left(),
                         qPrintable(QStringLiteral("the sign ends at %1 mm, the box starts at %2 mm")
                                        .arg(sign.Left() + sign.Width()).arg(remainder.Left())));
            }
        }
    }

    // A sheet of one-digit answers after a wide one gets its boxes back as the layout has them.
    void boxNarrowsAgainForANarrowSheet()
    {
        TestProgram t(1);
        choose(t, 5, 4);
        Control& answer = t.control("txtK");
        Control& remainder = t.control("txtA");
        QVERIFY(answer.Width() > answer.layoutWidth());
        QVERIFY(remainder.Left() > remainder.layoutLeft());
        choose(t, 2, 1);
        QCOMPARE(answer.Width(), answer.layoutWidth());
        QCOMPARE(remainder.Left(), remainder.layoutLeft());
    }

    // Printing writes its header in a small size, which once stayed in force for measuring the
    // problem: the remainder sign and the correction pass's box then moved.
    void printLeavesTheBoxesWhereTheyWere()
    {
        TestProgram t(5);
        choose(t, 5, 4);
        const ProblemTable& sheet = t.sheet();
        auto* answerBox = qobject_cast<QLineEdit*>(t.control("txtK").widget());
        QVERIFY(answerBox);
        answerBox->setText(QString::number(sheet.at(Field::Ans, 1)));
        QTest::keyClick(answerBox, Qt::Key_Return);
        Control& sign = t.control("lblA");
        QVERIFY(sign.Visible());
        const float signBefore = sign.Left();
        const float boxBefore = t.control("txtK").Left();
        chooseMenuItem(t.form(), DrillItem::Print);
        QCOMPARE(t.platform.pages.size(), std::size_t(1));
        QTest::keyClick(answerBox, Qt::Key_Return);  // Enter again places the sign again
        QCOMPARE(sign.Left(), signBefore);
        QCOMPARE(t.control("txtK").Left(), boxBefore);

        // Through the first pass with one wrong answer, to the correction pass.
        auto* remainderBox = qobject_cast<QLineEdit*>(t.control("txtA").widget());
        for (int k = 1; k <= sheet.nMondai; ++k) {
            answerBox->setText(QString::number(sheet.at(Field::Ans, k) + (k == 2 ? 1 : 0)));
            QTest::keyClick(answerBox, Qt::Key_Return);
            remainderBox->setText(QString::number(sheet.at(Field::Amari, k)));
            QTest::keyClick(remainderBox, Qt::Key_Return);
        }
        QCOMPARE(int(t.program.drill.state.iM), 2);
        const float correctionBox = t.control("txtK").Left();
        chooseMenuItem(t.form(), DrillItem::Print);
        answerBox->setText(QStringLiteral("0"));  // wrong again: the same problem comes back
        QTest::keyClick(answerBox, Qt::Key_Return);
        remainderBox->setText(QStringLiteral("0"));
        QTest::keyClick(remainderBox, Qt::Key_Return);
        QCOMPARE(int(t.program.drill.state.iM), 2);
        QCOMPARE(t.control("txtK").Left(), correctionBox);
    }
};

TAVELMO_TEST_MAIN(AnswerBoxesTest)
#include "test_answer_boxes.moc"
