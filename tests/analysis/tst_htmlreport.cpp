/*
 * Checks the HTML report both whole and in its parts. operationalReport builds a page from
 * OperationalReportTexts and two picture sources, and HtmlReport::write encodes that page into a
 * file that must match a fixture byte for byte. escape, encode, address, fileName and ReportHead
 * are also checked on their own. ReportFiles hands out report file names in the temporary folder,
 * one set per owner pointer, and a name stays with its owner until release. The tests therefore
 * release every owner they claim with. Each test that touches files writes under the root of the
 * Sandbox it creates first.
 */
#include "analysis/HtmlReport.h"
#include "analysis/operational/OperationalReport.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUrl>

namespace {

// Reads a fixture page from the source tree as raw bytes, so the comparison with the written file
// also checks the code page and every escape.
QByteArray expected(const QString &name) {
    return sourceFile(QStringLiteral("tests/analysis/data/") + name);
}

// The same numbers in both editions' fixtures; the texts hold the characters that must be
// escaped or that the code page cannot hold.
OperationalReportTexts numbers() {
    OperationalReportTexts t;
    t.edt_lannum = QStringLiteral("3");
    t.edt_width = QStringLiteral("3.65");
    t.edt_shoulder = QStringLiteral("1.50");
    t.edt_fwidth = QStringLiteral("1.00");
    t.edt_pcu = QStringLiteral("1.5");
    t.edt_heavy = QStringLiteral("10");
    t.edt_fhv = QStringLiteral("0.95");
    t.edt_flow = QStringLiteral("4000");
    t.edt_PHF = QStringLiteral("0.9");
    t.edt_p15flow = QStringLiteral("4444");
    t.lab_frateshow = QStringLiteral("1560");
    t.edt_carrate = QStringLiteral("50");
    t.lab_inner = QStringLiteral("821");
    t.lab_frashow = QStringLiteral("821");
    t.lab_avsshow = QStringLiteral("78.5");
    t.lab_denshow = QStringLiteral("10.5");
    t.lab_occshow = QStringLiteral("9.1");
    t.lab_levshow = QStringLiteral("A");
    return t;
}

} // namespace

class TestHtmlReport : public QObject {
    Q_OBJECT
private slots:
    // The Chinese page: the title, company, direction and description carry <, >, & and quotes
    // that must come out escaped, and both picture sources carry characters that escape must
    // change.
    void chineseReport() {
        Sandbox sandbox;
        OperationalReportTexts t = numbers();
        t.panel_title = QStringLiteral("高架<一> & \"二\"");
        t.edt_anaman = QStringLiteral("王小明");
        t.edt_FD = QStringLiteral("北向");
        t.edt_compan = QStringLiteral("R&D 公司");
        t.edt_OD = QStringLiteral("A>B");
        t.edt_jurisdict = QStringLiteral("市府说"); // the last character is not in Big5
        t.DateTimePicker = QStringLiteral("2024/3/5");
        t.edt_anatime = QStringLiteral("07:00-08:00");
        t.edt_anayear = QStringLiteral("2030");
        t.edt_prodescript = QStringLiteral("a < b");
        // The second argument is the watermark's source and the third the logo's; the English test
        // leaves the second empty.
        const QString page = operationalReport(t, QStringLiteral("/pics/water&\"mark\".gif"),
                                               QStringLiteral("/pics/<logo>.gif"));
        const QString path = sandbox.root() + QStringLiteral("/report.htm");
        // write must succeed first, or the comparison would read a file that was never written.
        QVERIFY(HtmlReport::write(path, page));
        QCOMPARE(readFile(path), expected(QStringLiteral("operational_zh.htm")));
    }

    void englishReport() {
        Sandbox sandbox;
        // Held for the whole test so that the page is both built and encoded in the English
        // edition.
        EditionScope english(Edition::English);
        OperationalReportTexts t = numbers();
        t.panel_title = QStringLiteral("Ramp <1> & \"2\"");
        // José, the € sign, the emoji and 警 show which characters the English page keeps as bytes
        // and which it turns into references; the fractional flow texts below replace the whole
        // numbers that numbers() sets.
        t.edt_anaman = QStringLiteral("José");
        t.edt_FD = QStringLiteral("North");
        t.edt_compan = QStringLiteral("R&D");
        t.edt_OD = QStringLiteral("A>B");
        t.edt_jurisdict = QStringLiteral("City 警");
        t.DateTimePicker = QStringLiteral("3/5/24");
        t.edt_anatime = QStringLiteral("AM peak");
        t.edt_anayear = QStringLiteral("2030");
        t.edt_prodescript = QStringLiteral("ok \U0001F600 €");
        t.edt_p15flow = QStringLiteral("4444.44");
        t.lab_frateshow = QStringLiteral("1560.5");
        t.lab_inner = QStringLiteral("821.3");
        t.lab_frashow = QStringLiteral("821.3");
        // No watermark: its source stays empty.
        const QString page = operationalReport(t, QString(), QStringLiteral("C:\\Img\\a&b.gif"));
        const QString path = sandbox.root() + QStringLiteral("/report.htm");
        QVERIFY(HtmlReport::write(path, page));
        QCOMPARE(readFile(path), expected(QStringLiteral("operational_en.htm")));
    }

    // A second, shorter write must leave only its own text, so nothing of the longer first page
    // may remain in the file.
    void writeReplacesTheFileAndReportsFailure() {
        Sandbox sandbox;
        const QString path = sandbox.root() + QStringLiteral("/r.htm");
        QVERIFY(HtmlReport::write(path, QStringLiteral("a much longer first page")));
        QVERIFY(HtmlReport::write(path, QStringLiteral("short")));
        QCOMPARE(readFile(path), QByteArray("short"));
        // The folder is missing: failure, not a silent success.
        QVERIFY(!HtmlReport::write(sandbox.root() + QStringLiteral("/none/r.htm"),
                                   QStringLiteral("x")));
    }

    // Only <, >, & and the double quote change, never the apostrophe, and an existing reference is
    // escaped again so that &amp; typed by a user shows as typed.
    void escaping_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("plain") << QStringLiteral("北向 2030") << QStringLiteral("北向 2030");
        QTest::newRow("all four") << QStringLiteral("<a & \"b\">")
                                  << QStringLiteral("&lt;a &amp; &quot;b&quot;&gt;");
        QTest::newRow("a reference stays as typed")
            << QStringLiteral("&amp;") << QStringLiteral("&amp;amp;");
        QTest::newRow("apostrophe unchanged")
            << QStringLiteral("O'Neil") << QStringLiteral("O'Neil");
    }
    void escaping() {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QCOMPARE(HtmlReport::escape(text), html);
    }

    // The head holds two pictures: the first source is followed by its style attribute, the second
    // closes the head's table, and the head text ends with two line feeds.
    void pictureSourcesAreEscaped() {
        HtmlReport::PageText page;
        HtmlReport::ReportHead(page, QStringLiteral("T"), QStringLiteral("/a \"q\"/w&m.gif"),
                               QStringLiteral("/x<y>.gif"));
        const QString text = page.text();
        QVERIFY(text.contains(QStringLiteral("src=\"/a &quot;q&quot;/w&amp;m.gif\" style=")));
        QVERIFY(text.contains(QStringLiteral("src=\"/x&lt;y&gt;.gif\"></td></tr></table>\n\n")));
        QVERIFY(text.endsWith(QStringLiteral("\n\n")));
    }

    // Characters that the code page holds stay as raw bytes; any other becomes a decimal character
    // reference of the whole code point, so the emoji's surrogate pair yields one reference,
    // 128512, not two.
    void unencodableCharactersBecomeReferences_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        const int big5 = int(CodePage::Page::Big5);
        const int latin = int(CodePage::Page::Latin1252);
        QTest::newRow("big5 holds it")
            << big5 << QStringLiteral("警告") << QByteArray("\xC4\xB5\xA7\x69");
        QTest::newRow("big5 first and last")
            << big5 << QStringLiteral("说a说") << QByteArray("&#35828;a&#35828;");
        QTest::newRow("big5 latin-1 letters")
            << big5 << QStringLiteral("caf\u00e9 \u00fcber") << QByteArray("caf&#233; &#252;ber");
        QTest::newRow("surrogate pair")
            << big5 << QStringLiteral("x\U0001F600y") << QByteArray("x&#128512;y");
        QTest::newRow("1252 accent kept")
            << latin << QStringLiteral("café") << QByteArray("caf\xE9");
        QTest::newRow("1252 full-width colon")
            << latin << QStringLiteral("LOS：") << QByteArray("LOS&#65306;");
        // Three runs of 100 letters, each followed by a full-width colon: every colon, not just
        // the first, must become a reference, and the letters between them stay as single bytes.
        const QString run(100, QLatin1Char('a'));
        QTest::newRow("many, far apart") << latin << (run + QStringLiteral("：")).repeated(3)
                                         << (run.toLatin1() + QByteArray("&#65306;")).repeated(3);
    }
    void unencodableCharactersBecomeReferences() {
        QFETCH(int, page);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(HtmlReport::encode(text, CodePage::Page(page)), bytes);
    }

    void address() {
        // "file:///" before an absolute Linux path would make four slashes.
        QCOMPARE(HtmlReport::address(QStringLiteral("/tmp/PELTA Temp/F_temp/759.htm")),
                 QStringLiteral("file:///tmp/PELTA%20Temp/F_temp/759.htm"));
        // A '#' or '%' in the path must survive the round trip through QUrl, so address must
        // percent-encode them rather than let them read as a fragment or an escape.
        const QString odd = QStringLiteral("/tmp/a#b%c/759.htm");
        QCOMPARE(QUrl(HtmlReport::address(odd)).toLocalFile(), odd);
    }

    // The name is the seconds, minutes and hours written one after another without leading zeros:
    // 23:59:59 gives 59, 59, 23 and so 595923.htm; 09:05:07 gives 7, 5, 9 and so 759.htm.
    void fileName_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("name");
        QTest::newRow("09:05:07") << QTime(9, 5, 7) << QStringLiteral("759.htm");
        QTest::newRow("midnight") << QTime(0, 0, 0) << QStringLiteral("000.htm");
        QTest::newRow("23:59:59") << QTime(23, 59, 59) << QStringLiteral("595923.htm");
        QTest::newRow("10:20:30") << QTime(10, 20, 30) << QStringLiteral("302010.htm");
    }
    void fileName() {
        QFETCH(QTime, time);
        QFETCH(QString, name);
        QCOMPARE(HtmlReport::fileName(time), name);
    }

    // claim builds the name from the time, adds _2, _3 and so on while the name is taken, and
    // creates the file empty; the three ints only provide three distinct owner addresses.
    void ownersNeverShareAFile() {
        Sandbox sandbox;
        QDir().mkpath(Paths::tempFolder());
        int first = 0, second = 0, third = 0;
        // 1:11:1 and 11:1:1 both give "1111".
        const QString a = ReportFiles::claim(&first, QTime(1, 11, 1));
        QCOMPARE(a, Paths::tempFolder() + QStringLiteral("1111.htm"));
        QVERIFY(QFileInfo(a).isFile());
        const QString b = ReportFiles::claim(&second, QTime(11, 1, 1));
        // The second owner gets _2 for the shared base name; the third, though its time equals the
        // second's, gets _3 because _2 already belongs to another owner.
        QCOMPARE(b, Paths::tempFolder() + QStringLiteral("1111_2.htm"));
        QVERIFY(QFileInfo(b).isFile());
        QCOMPARE(ReportFiles::claim(&third, QTime(11, 1, 1)),
                 Paths::tempFolder() + QStringLiteral("1111_3.htm"));

        // An owner claiming again (a second comparison in the same second) rewrites its
        // own file, emptied.
        QVERIFY(HtmlReport::write(a, QStringLiteral("page")));
        QCOMPARE(ReportFiles::claim(&first, QTime(1, 11, 1)), a);
        // Claiming again emptied the page that was written just before.
        QCOMPARE(readFile(a), QByteArray());
        QCOMPARE(ReportFiles::claim(&second, QTime(11, 1, 1)), b);

        // After release (the window closed and deleted its file) the name is free again.
        ReportFiles::release(&first);
        QFile::remove(a);
        // With no owner left for the base name, the third owner can take it, while the second
        // keeps its own file.
        QCOMPARE(ReportFiles::ownerOf(a), nullptr);
        QCOMPARE(ReportFiles::claim(&third, QTime(1, 11, 1)), a);
        QCOMPARE(ReportFiles::ownerOf(a), &third);
        QCOMPARE(ReportFiles::ownerOf(b), &second);

        // ReportFiles keeps its owners beyond a single test, so every owner claimed here is
        // released before the test returns.
        ReportFiles::release(&second);
        ReportFiles::release(&third);
    }

    // Files of the temporary folder that this program does not own (reports of the other
    // edition's windows of the same second, which shares the folder) are left as they are:
    // the report takes the next free name. A link there is not followed.
    void filesOfOthersAreLeftAlone() {
        Sandbox sandbox;
        QDir().mkpath(Paths::tempFolder());
        int first = 0, second = 0;
        const QString folder = Paths::tempFolder();
        // Written with write, not claim, so these files exist without any owner.
        for (const char *name : {"759.htm", "759_2.htm"})
            QVERIFY(HtmlReport::write(folder + QLatin1String(name), QStringLiteral("other")));
        // claim steps past both occupied names and leaves their contents untouched.
        const QString made = ReportFiles::claim(&first, QTime(9, 5, 7));
        QCOMPARE(made, folder + QStringLiteral("759_3.htm"));
        QVERIFY(QFileInfo(made).isFile());
        QCOMPARE(QFileInfo(made).size(), 0);
        for (const char *name : {"759.htm", "759_2.htm"})
            QCOMPARE(readFile(folder + QLatin1String(name)), QByteArray("other"));

        const QString elsewhere = sandbox.root() + QStringLiteral("/elsewhere");
        // A dangling link named 759_4.htm counts as taken, and claim must not create its target
        // through it, so the next name is 759_5.htm.
        QVERIFY(QFile::link(elsewhere, folder + QStringLiteral("759_4.htm")));
        QCOMPARE(ReportFiles::claim(&second, QTime(9, 5, 7)), folder + QStringLiteral("759_5.htm"));
        QVERIFY(QFileInfo(folder + QStringLiteral("759_4.htm")).isSymLink());
        QVERIFY(!QFileInfo::exists(elsewhere));
        ReportFiles::release(&first);
        ReportFiles::release(&second);
    }
};

QTEST_GUILESS_MAIN(TestHtmlReport)
#include "tst_htmlreport.moc"
