/*
 * Tests the HTML planning report page. Each edition gets fixed project texts, and page() renders
 * them through planningReport with image paths that depend on the edition. The full pages are
 * written with HtmlReport::write and compared byte for byte with stored pages. The other cases
 * work on the rendered string directly: they compare the planning and design variants line by
 * line, map cbo_lev items to level letters, and check that the closing note is escaped. The text
 * builders are layered: numbers() holds the figures that both editions share, and chinese() and
 * english() add project data on top of it.
 */
#include "analysis/planning/PlanningReport.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Returns raw bytes from the source tree, so the comparison with readFile covers the encoding as
// well as the markup.
QByteArray expected(const QString &name) {
    return sourceFile(QStringLiteral("tests/analysis/data/") + name);
}

// The same numbers in both editions' fixtures.
PlanningReportTexts numbers() {
    // Only the numeric fields are set here; the project-data fields are left to the edition
    // builders that start from this.
    PlanningReportTexts t;
    t.edt_lannum = QStringLiteral("2");
    t.edt_width = QStringLiteral("3.65");
    t.edt_shoulder = QStringLiteral("1.50");
    t.edt_fwidth = QStringLiteral("1.00");
    t.edt_pcu = QStringLiteral("1.5");
    t.edt_heavy = QStringLiteral("10");
    t.edt_fhv = QStringLiteral("0.953");
    t.lab_msf = QStringLiteral("1600");
    t.edt_adt = QStringLiteral("10000");
    t.edt_K = QStringLiteral("0.08");
    t.edt_D = QStringLiteral("0.55");
    t.edt_flow = QStringLiteral("440");
    t.edt_PHF = QStringLiteral("0.9");
    t.edt_p15flow = QStringLiteral("489");
    t.lab_frateshow = QStringLiteral("489");
    t.edt_carrate = QStringLiteral("50");
    t.lab_inner = QStringLiteral("257");
    t.lab_lanN = QStringLiteral("2");
    t.lab_langive = QStringLiteral("1");
    t.lab_avsshow = QStringLiteral("84.8");
    t.lab_denshow = QStringLiteral("3.0");
    t.lab_frashow = QStringLiteral("257");
    t.lab_occshow = QStringLiteral("1.9");
    t.lab_levshow = QStringLiteral("A");
    return t;
}

// The project data hold the characters that must be escaped or that the code page cannot
// hold.
PlanningReportTexts chinese() {
    PlanningReportTexts t = numbers();
    // The title mixes <, &, and double quotes, so the page must escape every one of them to match
    // the stored page.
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
    t.lab_un = QStringLiteral("註：分析結果優於設計服務水準。");
    return t;
}

PlanningReportTexts english() {
    // Besides its own project data, the English edition replaces several figures with unrounded
    // texts (488.889, 256.5) and puts an emoji, which lies outside the Basic Multilingual Plane,
    // into the description.
    PlanningReportTexts t = numbers();
    t.panel_title = QStringLiteral("Ramp <1> & \"2\"");
    t.edt_anaman = QStringLiteral("José");
    t.edt_FD = QStringLiteral("North");
    t.edt_compan = QStringLiteral("R&D");
    t.edt_OD = QStringLiteral("A>B");
    t.edt_jurisdict = QStringLiteral("City 警");
    t.DateTimePicker = QStringLiteral("3/5/24");
    t.edt_anatime = QStringLiteral("AM peak");
    t.edt_anayear = QStringLiteral("2030");
    t.edt_prodescript = QStringLiteral("ok \U0001F600 €");
    t.lab_msf = QStringLiteral("750");
    t.edt_p15flow = QStringLiteral("488.889");
    t.lab_frateshow = QStringLiteral("488.889");
    t.lab_inner = QStringLiteral("256.5");
    t.lab_frashow = QStringLiteral("256.5");
    t.lab_un = QStringLiteral(" Recommandation:Result is better than design LOS.");
    return t;
}

QString page(const PlanningReportTexts &t) {
    // The editions differ in the image arguments: English passes an empty first path and a
    // backslash path containing &, while Chinese passes two paths containing &, double quotes, <
    // and >.
    return Editions::isEnglish() ? planningReport(t, QString(), QStringLiteral("C:\\Img\\a&b.gif"))
                                 : planningReport(t, QStringLiteral("/pics/water&\"mark\".gif"),
                                                  QStringLiteral("/pics/<logo>.gif"));
}

} // namespace

class TestPlanningReport : public QObject {
    Q_OBJECT
private slots:
    // No EditionScope is set here, so the page uses whatever edition is current on entry;
    // planning_zh.htm holds the Chinese rendering.
    void chinesePlanningReport() {
        Sandbox sandbox;
        PlanningReportTexts t = chinese();
        // radgro_type 0 selects the planning variant, and cbo_lev 5 selects level F, as
        // levelLetterFollowsTheItem shows.
        t.radgro_type = 0;
        t.cbo_lev = 5;
        const QString path = sandbox.root() + QStringLiteral("/report.htm");
        // A false return from write fails the test before the byte comparison runs.
        QVERIFY(HtmlReport::write(path, page(t)));
        QCOMPARE(readFile(path), expected(QStringLiteral("planning_zh.htm")));
    }

    void englishDesignReport() {
        Sandbox sandbox;
        EditionScope scope(Edition::English);
        PlanningReportTexts t = english();
        // radgro_type 1 selects the design variant, and cbo_lev 0 gives level A.
        t.radgro_type = 1;
        t.cbo_lev = 0;
        const QString path = sandbox.root() + QStringLiteral("/report.htm");
        QVERIFY(HtmlReport::write(path, page(t)));
        QCOMPARE(readFile(path), expected(QStringLiteral("planning_en.htm")));
    }

    // The design variant's page is the planning variant's without the ADT, K and D rows.
    void designLeavesOutDailyTraffic_data() {
        QTest::addColumn<bool>("inEnglish");
        QTest::addColumn<QString>("planning");
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("dailyTraffic");
        // Each row carries the heading text of both variants plus the label of the ADT row; the
        // last two are used to find and rewrite lines below.
        QTest::newRow("Chinese") << false << "規劃分析"
                                 << "設計分析"
                                 << "雙向年平均日流量(ADT)：";
        QTest::newRow("English") << true << "Planning Analysis"
                                 << "Design Analysis"
                                 << "Design Year Average Daily Traffic (ADT)：";
    }
    void designLeavesOutDailyTraffic() {
        QFETCH(bool, inEnglish);
        QFETCH(QString, planning);
        QFETCH(QString, design);
        QFETCH(QString, dailyTraffic);
        EditionScope scope(inEnglish ? Edition::English : Edition::Chinese);
        PlanningReportTexts t = inEnglish ? english() : chinese();
        t.radgro_type = 0;
        // Both pages are rendered from the same texts and differ only in radgro_type; planned
        // stays editable so it can be turned into the expected design page.
        QStringList planned = page(t).split(QLatin1Char('\n'));
        t.radgro_type = 1;
        const QStringList designed = page(t).split(QLatin1Char('\n'));

        // The label is escaped because it contains parentheses; the trailing .* lets indexOf match
        // the whole line.
        const qsizetype first = planned.indexOf(
            QRegularExpression(QStringLiteral("<tr><td width=300 align=\"center\">") +
                               QRegularExpression::escape(dailyTraffic) + QStringLiteral(".*")));
        // A result above zero means the row was found, and it cannot be the page's first line.
        QVERIFY(first > 0);
        // The ADT, K and D rows are consecutive, so checking for (D) two lines down confirms that
        // the three lines removed next are exactly those rows.
        QVERIFY(planned.at(first + 2).contains(QStringLiteral("(D)")));
        planned.remove(first, 3);
        const QString typeCell = QStringLiteral("<td width=150 align=\"center\">%1</td>");
        // Every type cell that reads the planning heading is rewritten to the design heading;
        // after that, and after the removal, the two pages must be equal line for line.
        for (QString &line : planned)
            line.replace(typeCell.arg(planning), typeCell.arg(design));
        QCOMPARE(designed, planned);
    }

    void levelLetterFollowsTheItem_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("letter");
        // Items 0, 2, 4 and 5 give A, C, E and F; -1 (no item chosen) also falls to F.
        QTest::newRow("A") << 0 << "A";
        QTest::newRow("C") << 2 << "C";
        QTest::newRow("E") << 4 << "E";
        QTest::newRow("F") << 5 << "F";
        QTest::newRow("no item") << -1 << "F";
    }
    void levelLetterFollowsTheItem() {
        QFETCH(int, item);
        QFETCH(QString, letter);
        PlanningReportTexts t = chinese();
        t.cbo_lev = item;
        // The expected text places ten spaces between the letter and 級, and the row ends with a
        // newline.
        QVERIFY(page(t).contains(
            QStringLiteral("<td width=300 align=\"center\">設計服務水準：</td><td width=150 "
                           "align=\"center\">%1          級</td></tr>\n")
                .arg(letter)));
    }

    void noteIsEscaped() {
        PlanningReportTexts t = chinese();
        t.lab_un = QStringLiteral("a<b & \"c\"");
        // endsWith proves two things: the note is the page's last row, and <, & and the double
        // quote come out as &lt;, &amp; and &quot;.
        QVERIFY(page(t).endsWith(QStringLiteral(
            "<tr><td colspan=4 align=\"left\">a&lt;b &amp; &quot;c&quot;</td></tr>\n")));
    }
};

// No widget is created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestPlanningReport)
#include "tst_planningreport.moc"
