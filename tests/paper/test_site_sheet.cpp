// The site's sheet for a classroom wall, written by the real program: one A4 page whose QR code
// a reader (zbarimg) reads back as the address, with the address also in letters; an address
// that is no web address, or too long for a code a phone reads off the wall, is refused with
// one line and no file.

#include "printed_pdf.h"
#include "program_run.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace tav::test;

// Each case runs the real program through ProgramRunner, which needs TAVELMO_BINARY to name it.
class SiteSheetTest : public QObject {
    Q_OBJECT

private slots:
    void addressReadsBackFromTheCode_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("a school's server") << QStringLiteral("https://drill.school.example/tavelmo/");
        QTest::newRow("with a port and a query") << QStringLiteral("http://192.0.2.7:8080/tavelmo/index.html?worksheets");
        // 274 characters; the refused "too long" row has 320, so the program's limit lies between
        // them.
        QTest::newRow("long") << QStringLiteral("https://www.example.org/") + QString(250, QLatin1Char('a'));
    }
    void addressReadsBackFromTheCode()
    {
        QFETCH(QString, address);
        ProgramRunner runner;
        QVERIFY2(runner.ready(), "TAVELMO_BINARY must name the program");
        QTemporaryDir dir;
        // A file name outside ASCII, so that the output path is exercised with one.
        const QString pdf = dir.filePath(QStringLiteral("サイト.pdf"));
        const Run r = runner.run({QStringLiteral("--site-sheet"), address, QStringLiteral("--output"), pdf});
        QVERIFY2(r.status == 0, r.err.constData());
        QVERIFY(r.err.isEmpty());
        PrintedPdf printed(pdf);
        QString error;
        const QString info = printed.info(&error);
        // The sheet must be one A4 page, read from the text that PrintedPdf::info returns.
        QVERIFY2(info.contains(QStringLiteral("Pages:           1")) && info.contains(QStringLiteral("(A4)")), qPrintable(info + error));
        // White space is removed so that a long address the page breaks over lines still matches
        // as one string.
        const QString text = printed.text(&error).remove(QRegularExpression(QStringLiteral("\\s")));
        QVERIFY2(text.contains(address), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("算数ドリルTavelmo_7")));
        const QImage image = printed.pageImage(1, 150, &error);
        const QString png = dir.filePath(QStringLiteral("page.png"));
        QVERIFY2(!image.isNull() && image.save(png), qPrintable(error));
        // Only the QR decoder is enabled and its raw text is printed; trimmed() drops the newline
        // the reader ends with.
        const QString read = runTool(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"),
                                                                 QStringLiteral("-Sdisable"), QStringLiteral("-Sqrcode.enable"), png},
                                     &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(read.trimmed(), address);
    }

    void whatIsNoSiteIsRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("said");
        const QString out = QStringLiteral("--output=site.pdf");
        // The expected text is only a part of the single error line.
        QTest::newRow("not a web address") << QStringList{"--site-sheet", "ftp://files.example/", out} << QStringLiteral("http://");
        QTest::newRow("a script") << QStringList{"--site-sheet", "javascript:alert(1)", out} << QStringLiteral("http://");
        QTest::newRow("words") << QStringList{"--site-sheet", "うちのサイト", out} << QStringLiteral("http://");
        QTest::newRow("empty") << QStringList{"--site-sheet", "", out} << QStringLiteral("http://");
        QTest::newRow("too long") << QStringList{"--site-sheet", "https://example.org/" + QString(300, QLatin1Char('a')), out}
                                  << QStringLiteral("長すぎます");
        QTest::newRow("no output") << QStringList{"--site-sheet", "https://example.org/"} << QStringLiteral("--output");
        QTest::newRow("a worksheet option") << QStringList{"--site-sheet", "https://example.org/", "--type", "1", out}
                                            << QStringLiteral("--type");
    }
    void whatIsNoSiteIsRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, said);
        ProgramRunner runner;
        QVERIFY(runner.ready());
        QTemporaryDir dir;
        // The program runs with the temporary folder as its working directory, so the relative
        // "site.pdf" would be written there.
        const Run r = runner.run(args, dir.path());
        // A refusal exits with status 2.
        QCOMPARE(r.status, 2);
        const QString err = QString::fromUtf8(r.err);
        // Exactly one newline: the refusal is one line.
        QVERIFY2(err.contains(said) && err.count(QLatin1Char('\n')) == 1, qPrintable(err));
        // An empty folder shows that no file, not even a partial one, was left behind.
        QVERIFY(QDir(dir.path()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(SiteSheetTest)
#include "test_site_sheet.moc"
