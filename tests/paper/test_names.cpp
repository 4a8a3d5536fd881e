// The names reader: the encodings and line ends a class list comes in, what is not a class
// list at all, and a name written into the name box however long it is.

#include "test_main.h"
#include "test_program.h"

#include "paper/names.h"
#include "output/control_names.h"
#include "ui/units.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tav;
using namespace tav::test;

namespace {

constexpr qint64 kMostBytes = 1024 * 1024;

// The box's frame and the text's own margin, on either side of the name.
constexpr double kInsideMarginMm = 1.5;

double widthAt(float points, const QString& text) { return textWidthMm(gothicFont(points), text); }

} // namespace

class NamesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString fileWith(const QByteArray& bytes)
    {
        QFile f(dir_.filePath(QStringLiteral("names.txt")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            return {};
        return f.fileName();
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Each file: the names read from it, or the part of the error that says why there are none.
    void readsFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("error");
        const QString notText = QStringLiteral("UTF-8 か Shift_JIS のテキストではありません");
        const QStringList two{QStringLiteral("山田 花子"), QStringLiteral("髙橋 﨑子")};
        const QByteArray twoUtf8 = two.join(QLatin1Char('\n')).toUtf8();

        QTest::newRow("UTF-8, LF") << twoUtf8 + "\n" << two << QString();
        QTest::newRow("UTF-8 with a byte-order mark, CR LF")
            << "\xEF\xBB\xBF" + two[0].toUtf8() + "\r\n" + two[1].toUtf8() + "\r\n" << two << QString();
        QTest::newRow("no line end after the last name") << twoUtf8 << two << QString();
        QTest::newRow("lone CR line ends") << two[0].toUtf8() + "\r" + two[1].toUtf8() + "\r" << two << QString();
        QTest::newRow("blank lines and white space skipped, names trimmed")
            << QByteArray("\n  \r\n\t\n") + "\xE3\x80\x80" + two[0].toUtf8() + " \n\n\xE3\x80\x80\n" + two[1].toUtf8() + "\n\n"
            << two << QString();
        QTest::newRow("byte-order marks of files joined end to end")
            << "\xEF\xBB\xBF\xEF\xBB\xBF" + two[0].toUtf8() + "\n\xEF\xBB\xBF" + two[1].toUtf8() + "\n" << two << QString();
        QTest::newRow("Shift_JIS, CR LF, with Windows' own kanji")  // 髙 and 﨑 as Windows writes them
            << QByteArray("\x8E\x52\x93\x63\x20\x89\xD4\x8E\x71\x0D\x0A\xFB\xFC\x8B\xB4\x20\xFA\xB1\x8E\x71\x0D\x0A") << two
            << QString();
        QTest::newRow("Shift_JIS half-width katakana and a circled digit")
            << QByteArray("\xD4\xCF\xC0\xDE\x20\xCA\xC5\xBA\n\x87\x40\x91\x67\x20\x8D\xB2\x93\xA1\n")
            << QStringList{QStringLiteral("ﾔﾏﾀﾞ ﾊﾅｺ"), QStringLiteral("①組 佐藤")} << QString();
        QTest::newRow("ASCII only") << QByteArray("Anna\nBen\n") << QStringList{QStringLiteral("Anna"), QStringLiteral("Ben")}
                                    << QString();
        QTest::newRow("a name too long for the box is kept whole")
            << QString(QStringLiteral("寿限無") + QString(300, QChar(0x6C34))).toUtf8() << QStringList{QStringLiteral("寿限無") + QString(300, QChar(0x6C34))}
            << QString();
        QTest::newRow("empty file") << QByteArray() << QStringList() << QString();
        QTest::newRow("only blank lines") << QByteArray("\r\n \n\n") << QStringList() << QString();

        QTest::newRow("UTF-8 cut off inside its last character")
            << QByteArray("\xE5\xB1\xB1\xE7\x94\xB0\n\xE8") << QStringList() << notText;
        QTest::newRow("Shift_JIS cut off inside its last character")
            << QByteArray("\x8E\x52\x93\x63\n\x8E") << QStringList() << notText;
        QTest::newRow("byte-order mark of UTF-8 over Shift_JIS")
            << QByteArray("\xEF\xBB\xBF\x8E\x52\x93\x63\n") << QStringList() << notText;
        QTest::newRow("UTF-16 with its byte-order mark") << QByteArray("\xFF\xFE\x71\x5C\x30\x75\x0A\x00", 8) << QStringList()
                                                         << notText;
        QTest::newRow("binary with a NUL") << QByteArray("Anna\0Ben\n", 9) << QStringList() << notText;
        QTest::newRow("a control character in a name") << QByteArray("Anna\x1B[31m\n") << QStringList() << notText;

        QTest::newRow("exactly the largest file") << QByteArray(kMostBytes - 5, ' ') + "Anna\n" << QStringList{QStringLiteral("Anna")}
                                                  << QString();
        QTest::newRow("one byte too large") << QByteArray(kMostBytes - 4, ' ') + "Anna\n" << QStringList()
                                            << QStringLiteral("大きすぎます");
    }
    void readsFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        QFETCH(QString, error);
        const QString path = fileWith(bytes);
        QVERIFY(!path.isEmpty());
        QString why;
        const std::optional<QStringList> read = ReadNames(path, &why);
        if (error.isEmpty()) {
            QVERIFY2(read, qPrintable(why));
            QCOMPARE(*read, names);
        } else {
            QVERIFY(!read);
            QVERIFY2(why.contains(error), qPrintable(why));
        }
    }

    void unreadableFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << QStringLiteral("no-such-file.txt");
        QTest::newRow("a folder") << QStringLiteral(".");
    }
    void unreadableFile()
    {
        QFETCH(QString, path);
        QString why;
        QVERIFY(!ReadNames(dir_.filePath(path), &why));
        QVERIFY2(why.startsWith(QStringLiteral("読めません")), qPrintable(why));
    }

    // Text pasted into a window: the same line ends and blanks as in a file.
    void namesFromPastedText()
    {
        QCOMPARE(NamesFromText(QStringLiteral("山田 花子\r\n\r\n　\r\n 佐藤\t\r髙橋\n")),
                 (QStringList{QStringLiteral("山田 花子"), QStringLiteral("佐藤"), QStringLiteral("髙橋")}));
        QVERIFY(NamesFromText(QString()).isEmpty());
    }

    // A name in the box: whole at the box's size when it fits, smaller when it does not, and
    // cut to the longest start that fits with "…" when even the smallest size does not; a
    // character outside the basic plane is never split. Names of a whole file's length too.
    void nameInTheBox_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shrinks");
        QTest::addColumn<bool>("cut");
        QTest::newRow("fits") << QStringLiteral("山田 花子") << false << false;
        QTest::newRow("shrinks") << QStringLiteral("小鳥遊ひなたのぞみさん") << true << false;
        QTest::newRow("cut") << QStringLiteral("寿限無寿限無五劫の擦り切れ海砂利水魚の水行末雲来末風来末") << true << true;
        QTest::newRow("a line of a whole file") << QString(300000, QChar(0x3042)) << true << true;
        QString astral;
        for (int i = 0; i < 200; ++i)
            astral += QString::fromUcs4(U"𠮷");
        QTest::newRow("characters outside the basic plane") << astral << true << true;
        QTest::newRow("latin letters") << QString(5000, QLatin1Char('W')) << true << true;
    }
    void nameInTheBox()
    {
        QFETCH(QString, name);
        QFETCH(bool, shrinks);
        QFETCH(bool, cut);
        TestProgram p;
        Control& box = p.form().control(ctl::txtName);
        const float points = box.FontSize();
        const double room = box.Width() - 2 * kInsideMarginMm;
        WriteNameInBox(box, name, points);
        const QString shown = box.Text();
        const float size = box.FontSize();
        QCOMPARE(size < points, shrinks);
        QVERIFY2(widthAt(size, shown) <= room, qPrintable(shown));
        if (!cut) {
            QCOMPARE(shown, name);
            return;
        }
        const QString ellipsis = QStringLiteral("…");
        QVERIFY2(shown.endsWith(ellipsis), qPrintable(shown));
        const QString start = shown.chopped(1);
        QVERIFY(name.startsWith(start));
        QVERIFY(!start.isEmpty() && !start.back().isHighSurrogate());
        // Nothing longer would have fitted: one more character (a whole one) is too wide.
        const qsizetype next = start.size() + (name[start.size()].isHighSurrogate() ? 2 : 1);
        QVERIFY2(widthAt(size, name.left(next) + ellipsis) > room, qPrintable(shown));
    }
};

TAVELMO_TEST_MAIN(NamesTest)
#include "test_names.moc"
