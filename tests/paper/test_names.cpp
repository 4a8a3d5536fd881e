// A name written into the drill window's name box for a worksheet: a name that fits stays
// whole, and a name cut short with "…" is cut between characters, never inside the pair of
// UTF-16 units that holds a character outside the Basic Multilingual Plane.

#include "paper/names.h"
#include "test_program.h"
#include "ui/control_names.h"
#include "ui/units.h"

#include <QtTest>

using namespace tav;
using namespace tav::test;

namespace {

// Characters outside the plane, two units each: a kanji missing from IPA Gothic, a kanji in
// it, and a face and a script letter that only other fonts hold.
const QString kYoshi = QString::fromUtf8("\xF0\xA0\xAE\xB7");    // U+20BB7
const QString kShikaru = QString::fromUtf8("\xF0\xA0\xAE\x9F");  // U+20B9F
const QString kFace = QString::fromUtf8("\xF0\x9F\x98\x80");     // U+1F600
const QString kScriptA = QString::fromUtf8("\xF0\x9D\x93\x90");  // U+1D4D0
const QString kEllipsis = QStringLiteral("…");

// The UTF-16 units of a text, for a message: a lone half of a pair shows.
QString units(const QString& text)
{
    QStringList out;
    for (const QChar unit : text)
        out << QString::number(unit.unicode(), 16);
    return out.join(QLatin1Char(' '));
}

bool cutAtACharacter(const QString& shown, const QString& name)
{
    return shown.endsWith(kEllipsis) && shown.size() > kEllipsis.size() && name.startsWith(shown.chopped(kEllipsis.size()));
}

} // namespace

class NamesTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { checkNoWindowLeft(); }

    void nameCutBetweenCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short, outside the plane") << kYoshi + QStringLiteral("田 ") + kShikaru + QStringLiteral("子") << false;
        QTest::newRow("long, a kanji missing from the font") << kYoshi.repeated(30) << true;
        QTest::newRow("long, a kanji of the font") << kShikaru.repeated(30) << true;
        QTest::newRow("long, pairs from an odd unit") << QStringLiteral("あ") + kShikaru.repeated(30) << true;
        QTest::newRow("long, pairs and single units mixed") << (kShikaru + QStringLiteral("田")).repeated(15) << true;
        QTest::newRow("long, a face") << kFace.repeated(30) << true;
        QTest::newRow("long, a script letter") << kScriptA.repeated(30) << true;
        QTest::newRow("long, in the plane") << QStringLiteral("寿限無寿限無五劫の擦り切れ海砂利水魚の水行末雲来末風来末") << true;
    }
    void nameCutBetweenCharacters()
    {
        QFETCH(QString, name);
        QFETCH(bool, cut);
        TestProgram t;
        Control& box = t.form().control(ctl::txtName);
        WriteNameInBox(box, name, box.FontSize());
        const QString shown = box.Text();
        QVERIFY2(shown.isValidUtf16(), qPrintable(QStringLiteral("half a character in ") + units(shown)));
        if (cut)
            QVERIFY2(cutAtACharacter(shown, name), qPrintable(shown));
        else
            QCOMPARE(shown, name);
    }

    // Where fallback fonts are merged in (no IPA face, as on a machine whose Gothic font is its
    // own), a character outside the plane can measure wider than either half of it alone, and
    // a cut made one unit at a time may stop between the halves; with IPA Gothic alone every
    // character and every lone half is one em. Narrow prefixes of many widths move the cut
    // across the character.
    void cutNeverSplitsAPair()
    {
        if (qEnvironmentVariableIsSet("TAVELMO_TEST_MERGED_FONTS")) {
            const QFont font = gothicFont(8);
            QVERIFY2(textWidthMm(font, kScriptA) > textWidthMm(font, kScriptA.left(1)) + 0.1,
                     qPrintable(QStringLiteral("the fonts are not merged here: %1").arg(QFontInfo(font).family())));
        }
        TestProgram t;
        Control& box = t.form().control(ctl::txtName);
        const float points = box.FontSize();
        for (const QString& c : {kScriptA, kFace, kShikaru, kYoshi}) {
            for (int i = 0; i <= 12; ++i) {
                for (int f = 0; f <= 8; ++f) {
                    const QString name = QStringLiteral("i").repeated(i) + QStringLiteral("f").repeated(f) + c.repeated(40);
                    WriteNameInBox(box, name, points);
                    const QString shown = box.Text();
                    const QString why = QStringLiteral("%1 x i, %2 x f, U+%3: %4").arg(i).arg(f).arg(c.toUcs4()[0], 0, 16).arg(units(shown));
                    QVERIFY2(shown.isValidUtf16(), qPrintable(why));
                    // Glyphs that no font holds may measure narrow enough to fit whole.
                    QVERIFY2(shown == name || cutAtACharacter(shown, name), qPrintable(why));
                }
            }
        }
    }
};

QTEST_MAIN(NamesTest)
#include "test_names.moc"
