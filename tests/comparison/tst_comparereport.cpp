/*
 * Checks how case files are read into a type and a fixed-length list of value texts, and how the
 * comparison page is built from up to three such columns. Cases are read from the source tree as
 * Big5 and wrapped as present columns. The finished page is encoded back to Big5 and compared byte
 * for byte with a stored expected file. Further tests pin that only ticked rows appear between the
 * input and result block titles, and how check() rates the mix of present columns and their types.
 */
#include "analysis/HtmlReport.h"
#include "comparison/CaseFile.h"
#include "comparison/CompareReport.h"
#include "support/TestSupport.h"

#include <QTest>

using CompareReport::Check;
using CompareReport::Columns;
using CompareReport::Panel;

namespace {

// Decodes with Big5, so Chinese item texts compare exactly as stored in the file.
CaseFile::Case caseFrom(const QString &relativePath) {
    return CaseFile::read(sourceFile(relativePath), CodePage::Page::Big5);
}

// Always marks the column present; the brace order is present flag, type, values, the same three
// members the check test sets one by one.
CompareReport::Column column(const CaseFile::Case &c) {
    return {true, c.type, c.values};
}

// Copies the case's value texts into a QStringList, so QCOMPARE can set them against the literal
// lists in the data rows.
QStringList values(const CaseFile::Case &c) {
    return QStringList(c.values.begin(), c.values.end());
}

// Complementing a default, all-clear bitset sets every bit, so page() is asked to show every row.
const std::bitset<CompareReport::RowCount> allRows = ~std::bitset<CompareReport::RowCount>();

} // namespace

class TestCompareReport : public QObject {
    Q_OBJECT
private slots:
    void readsItemsAsStored_data();
    void readsItemsAsStored();
    void readsIncompleteFiles();
    void pageMatchesExpectedFile_data();
    void pageMatchesExpectedFile();
    void rowsFollowTicks();
    void checkRefusesMixedTypesThenNoCase_data();
    void checkRefusesMixedTypesThenNoCase();
};

// Each row gives the file, the type read from its first line and all eighteen value texts in
// stored order: eleven inputs, then seven results.
void TestCompareReport::readsItemsAsStored_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("values");
    // k: N, width, shoulder, Q, PHF, q, Pt, E, fw, r, fHV, then the seven result texts.
    QTest::newRow("operational, CR LF, ??? kept")
        << "tests/app/data/operational_big5.ZUZ" << 0
        << QStringList{"3",  "3.65", "1.50", "4500", "0.9",  "5000", "10", "1.5",  "1.00",
                       "50", "0.95", "5000", "2632", "2632", "28.4", "C",  "92.5", "???"};
    // The blank second item shows that a width left empty in the file stays an empty text and is
    // not replaced by a default.
    QTest::newRow("planning, LF, empty width")
        << "tests/app/data/planning_lf.ZUZ" << 1
        << QStringList{"2",  "",     "1.50", "594", "0.9", "660", "5",   "1.5", "1.00",
                       "50", "0.98", "660",  "344", "344", "???", "???", "???", "???"};
    // The type is kept as the number 2, not folded into 1; the row name records that type 2 counts
    // as planning.
    QTest::newRow("type 2 reads as planning")
        << "tests/comparison/data/planning_type2.ZUZ" << 2
        << QStringList{"3",  "3.75",  "1.00", "2400", "0.95", "2526", "8", "1.7", "0.98",
                       "45", "0.947", "2526", "1200", "1180", "???",  "F", "???", "12.0"};
    // Quotes and an ampersand in the result texts are kept verbatim; any escaping is left to the
    // page.
    QTest::newRow("a date that is no date is not read")
        << "tests/comparison/data/operational_escape.ZUZ" << 0
        << QStringList{"2",  "3.5",   "0.5",  "1800", "0.85", "2118", "20",    "2.0",  "0.95",
                       "40", "0.833", "2118", "1070", "1070", "15.1", "B & C", "70.9", "\"9.5\""};
}

// The helper is called as ::values because the QFETCH local named values hides it in this scope.
void TestCompareReport::readsItemsAsStored() {
    QFETCH(QString, file);
    QFETCH(int, type);
    QFETCH(QStringList, values);
    const CaseFile::Case c = caseFrom(file);
    QCOMPARE(c.type, type);
    QCOMPARE(::values(c), values);
}

void TestCompareReport::readsIncompleteFiles() {
    // Nothing at all: an operational case with empty texts.
    CaseFile::Case c = CaseFile::read(QByteArray(), CodePage::Page::Big5);
    // Even with no bytes at all, the list keeps its full length of ValueCount items.
    QCOMPARE(c.type, 0);
    QCOMPARE(values(c), QStringList(CaseFile::ValueCount, QString()));

    // A type line that is no number counts as operational; a short numeric line and a file
    // that ends early leave the rest empty.
    QByteArray bytes = "x\r\n";
    for (int line = 2; line <= 11; ++line)
        bytes += "t\r\n";
    bytes += "3  3.65\r\n1000  0.9  1111\r\n10\r\n";
    c = CaseFile::read(bytes, CodePage::Page::Big5);
    QCOMPARE(c.type, 0);
    QStringList expected(CaseFile::ValueCount, QString());
    expected[0] = "3";
    expected[1] = "3.65";
    expected[3] = "1000";
    expected[4] = "0.9";
    expected[5] = "1111";
    expected[6] = "10";
    QCOMPARE(values(c), expected);
}

// An empty path leaves that column default-constructed. The watermark and logo are passed to
// page() as given, and the expected file is looked up under tests/comparison/data.
void TestCompareReport::pageMatchesExpectedFile_data() {
    QTest::addColumn<QStringList>("files"); // one per column, empty when absent
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("watermark");
    QTest::addColumn<QString>("logo");
    QTest::addColumn<QString>("expected");
    // The logo path holds an ampersand, so the expected file fixes exactly how such a path is
    // written into the page.
    QTest::newRow("cases 1 and 3, operational")
        << QStringList{"tests/app/data/operational_big5.ZUZ", "",
                       "tests/comparison/data/operational_escape.ZUZ"}
        << int(Panel::Operational) << "/data/Img/QRN.gif"
        << "/data/Img/a&b.gif"
        << "compare_cases13.htm";
    // An empty watermark and the planning panel, with the third column absent.
    QTest::newRow("cases 1 and 2, planning")
        << QStringList{"tests/app/data/planning_lf.ZUZ", "tests/comparison/data/planning_type2.ZUZ",
                       ""}
        << int(Panel::Planning) << ""
        << "/logo.gif"
        << "compare_cases12_planning.htm";
}

void TestCompareReport::pageMatchesExpectedFile() {
    QFETCH(QStringList, files);
    QFETCH(int, panel);
    QFETCH(QString, watermark);
    QFETCH(QString, logo);
    QFETCH(QString, expected);
    Columns columns;
    // There are always three columns. A skipped one keeps its default value and is not filled from
    // any file.
    for (int c = 0; c < 3; ++c) {
        if (!files.at(c).isEmpty())
            columns[c] = column(caseFrom(files.at(c)));
    }
    const QString page = CompareReport::page(columns, allRows, Panel(panel), watermark, logo);
    // The comparison is on the encoded bytes, so both the page text and its Big5 form must match
    // the stored file.
    const QByteArray bytes = HtmlReport::encode(page, CodePage::Page::Big5);
    QCOMPARE(bytes, sourceFile("tests/comparison/data/" + expected));
}

void TestCompareReport::rowsFollowTicks() {
    Columns columns;
    columns[1] = column(caseFrom("tests/app/data/operational_big5.ZUZ"));
    // With no bit set, the page holds only the head and the two empty block titles. Only column 1
    // is present, so there is one value header.
    const QString head = CompareReport::page(columns, {}, Panel::Operational, {}, {});
    const QString inputs = "<tr><th width=200 align=\"center\">輸入條件</th></tr>\n";
    const QString results = "<tr><th width=200 align=\"center\">輸出結果</th></tr>\n";
    // No box ticked: the head, one value column headed "案例二", the two block titles.
    QVERIFY(head.endsWith("<tr><td width=200 align=\"center\"></td>\n"
                          "<th width=100 align=\"center\">案例二</td>\n</tr>\n" +
                          inputs + results));
    QCOMPARE(head.count("<th width=100"), 1);
    // Drops the two block titles, so each expected page below is rebuilt as head, input title,
    // rows, result title.
    const QString start = head.chopped(inputs.size() + results.size());

    struct Case {
        const char *box;
        QString rows;
    };
    // The shown values 1.50 and 4500 are the shoulder and Q items of operational_big5. Each is
    // padded with spaces before its unit.
    const Case cases[] = {
        {"chk_shoulder", "<tr><td width=200 align=\"center\">路肩寬</td>\n"
                         "<td width=100 align=\"center\">1.50          m</td>\n</tr>\n"},
        {"chk_flow", "<tr><td width=250 align=\"center\">單向尖峰小時需求流率(Q)</td>\n"
                     "<td width=100 align=\"center\">4500          vph</td>\n</tr>\n"},
    };
    for (const Case &c : cases) {
        std::bitset<CompareReport::RowCount> ticked;
        // Finds the row by the name of its check box rather than a fixed index. The count check
        // then makes sure that name belongs to exactly one row.
        for (int r = 0; r < CompareReport::RowCount; ++r)
            ticked.set(r, CompareReport::rowCheckBox(r) == QLatin1String(c.box));
        QCOMPARE(int(ticked.count()), 1);
        const QString page = CompareReport::page(columns, ticked, Panel::Operational, {}, {});
        // Both ticked rows are input rows, so each must sit between the input title and the result
        // title.
        QCOMPARE(page, start + inputs + c.rows + results);
    }

    // Rows 12 and 14 show the stored demand flow and inner-lane flow texts.
    std::bitset<CompareReport::RowCount> resultRows;
    // Bits 11 and 13 are zero-based, so they select the twelfth and fourteenth rows, and each row
    // shows the value of the same index.
    resultRows.set(11).set(13);
    // Overwriting the stored texts shows that the page prints them as they are, without working
    // them out again.
    columns[1].values[11] = "q-text";
    columns[1].values[13] = "qb-text";
    const QString page = CompareReport::page(columns, resultRows, Panel::Operational, {}, {});
    QVERIFY(page.endsWith("<tr><td width=200 align=\"center\">需求流率(q)</td>\n"
                          "<td width=100 align=\"center\">q-text          pcphpl</td>\n</tr>\n"
                          "<tr><td width=200 align=\"center\">內車道需求流率(qb)</td>\n"
                          "<td width=100 align=\"center\">qb-text          pcphpl</td>\n</tr>\n"));
}

// Each row gives one type per column, -1 meaning the column is absent, and the Check value
// expected.
void TestCompareReport::checkRefusesMixedTypesThenNoCase_data() {
    QTest::addColumn<QList<int>>("types"); // -1: column absent
    QTest::addColumn<int>("check");
    QTest::newRow("none present") << QList<int>{-1, -1, -1} << int(Check::NoCase);
    QTest::newRow("only case 2") << QList<int>{-1, 1, -1} << int(Check::Passed);
    QTest::newRow("1 and 3 alike") << QList<int>{0, -1, 0} << int(Check::Passed);
    QTest::newRow("type 1 and 2 differ") << QList<int>{1, 2, -1} << int(Check::MixedTypes);
    QTest::newRow("case 3 differs") << QList<int>{0, 0, 1} << int(Check::MixedTypes);
    // A clash between columns 2 and 3 is found even though column 1 is absent.
    QTest::newRow("2 and 3 differ, no case 1") << QList<int>{-1, 0, 1} << int(Check::MixedTypes);
    // Column 2 is absent but still holds type 0. Passed therefore shows that absent columns take
    // no part in the type comparison.
    QTest::newRow("absent column not compared") << QList<int>{1, -1, 1} << int(Check::Passed);
}

void TestCompareReport::checkRefusesMixedTypesThenNoCase() {
    QFETCH(QList<int>, types);
    QFETCH(int, check);
    Columns columns;
    for (int c = 0; c < 3; ++c) {
        columns[c].present = types.at(c) >= 0;
        // Absent columns get type 0, so only the present flag tells them apart from a present
        // type-0 column.
        columns[c].type = std::max(types.at(c), 0);
    }
    QCOMPARE(int(CompareReport::check(columns)), check);
}

QTEST_GUILESS_MAIN(TestCompareReport)
#include "tst_comparereport.moc"
