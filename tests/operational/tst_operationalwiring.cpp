#include "analysis/SpeedFlowChart.h"
#include "analysis/operational/OperationalWindow.h"
#include "app/MainWindow.h"
#include "platform/Chart.h"
#include "platform/Edit.h"
#include "support/AppFrame.h"
#include "support/ChartWiring.h"
#include "support/TestSupport.h"
#include "support/UserInput.h"

#include <QDateEdit>
#include <QLabel>
#include <QLocale>

// Non-default inputs typed into the operational window reach the right labels, report cells
// and chart series.
class TestOperationalWiring : public QObject {
    Q_OBJECT
private slots:
    // The report writes the date in the short format of the user's locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void typedInputsReachResultsReportAndChart_data();
    void typedInputsReachResultsReportAndChart();
    void overCapacityTurnsLineAndLegendRed();
};

void TestOperationalWiring::typedInputsReachResultsReportAndChart_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("results"); // q, qb, qb, S, D, K, LOS
    QTest::addColumn<QStringList>("derived"); // q, r, fHV
    QTest::addColumn<QString>("report");
    QTest::addColumn<double>("qbLine");

    // q = 3000 / 0.9; fHV = 1 / (0.2 x 2 + 0.8) rounded up to 0.834; qb = q x 0.5 / 0.834;
    // S between the 2-lane rows 1900 (50.8) and 2000 (45.1); D = qb / S; K = D x 0.633.
    QTest::newRow("Chinese") << false
                             << QStringList{"3333", "1998", "1998", "45.2", "44.2", "28.0", "E"}
                             << QStringList{"3333", "50", "0.834"}
                             << QStringLiteral("tests/operational/data/report_zh.htm") << 1998.0;
    // The English edition keeps the fractions: q 3333.33, qb 1998.4 (six digits).
    QTest::newRow("English") << true << QStringList{"3333.33", "1998.4", "1998.4", "45.2",
                                                    "44.2",    "28.0",   "E"}
                             << QStringList{"3333.33", "50", "0.834"}
                             << QStringLiteral("tests/operational/data/report_en.htm") << 1998.4;
}

void TestOperationalWiring::typedInputsReachResultsReportAndChart() {
    QFETCH(bool, english);
    QFETCH(QStringList, results);
    QFETCH(QStringList, derived);
    QFETCH(QString, report);
    QFETCH(double, qbLine);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    AppFrame f;
    f.main->WatermarkPath = QStringLiteral("/pics/QRN.gif");
    f.main->LogoPath = QStringLiteral("/pics/logo.gif");
    TChiForm *w = f.newOperational();
    QVERIFY(w);

    w->DateTimePicker->setDate(QDate(2030, 12, 24));
    const std::pair<Edit *, const char *> inputs[] = {
        {w->edt_anaman, "Lin"},   {w->edt_FD, "N1 north"},       {w->edt_compan, "R&D"},
        {w->edt_OD, "A>B"},       {w->edt_jurisdict, "City"},    {w->edt_anatime, "07:00-08:00"},
        {w->edt_anayear, "2030"}, {w->edt_prodescript, "a < b"}, {w->edt_width, "3.5"},
        {w->edt_shoulder, "1.2"}, {w->edt_lannum, "2"},          {w->edt_flow, "3000"},
        {w->edt_pcu, "2"},        {w->edt_heavy, "20"}};
    for (const auto &[field, text] : inputs)
        enterInto(field, QString::fromLatin1(text));

    const QLabel *labels[] = {w->lab_frateshow, w->lab_inner,   w->lab_frashow, w->lab_avsshow,
                              w->lab_denshow,   w->lab_occshow, w->lab_levshow};
    QStringList shown;
    for (const QLabel *l : labels)
        shown << l->text();
    QCOMPARE(shown, results);
    QCOMPARE(QStringList({w->edt_p15flow->text(), w->edt_carrate->text(), w->edt_fhv->text()}),
             derived);

    // Line by line, so that a failure names the first line that differs.
    QCOMPARE(readFile(w->ReportPath).split('\n'), sourceFile(report).split('\n'));

    verifyDefaultTableChart(*w->Chart2, qbLine);
}

void TestOperationalWiring::overCapacityTurnsLineAndLegendRed() {
    AppFrame f;
    TChiForm *w = f.newOperational();
    QVERIFY(w);
    const int flow = SpeedFlowChart::seriesIndex(10);
    const QColor lime(0, 255, 0), red(255, 0, 0);
    QCOMPARE(legendColor(*w->Chart2, 10), lime);

    enterInto(w->edt_flow, QStringLiteral("5000"));
    QVERIFY(w->lab_overflow->isVisibleTo(w->Chart2));
    QCOMPARE(w->Chart2->lineColor(flow), red);
    QCOMPARE(legendColor(*w->Chart2, 10), red);

    enterInto(w->edt_flow, QStringLiteral("1000"));
    QVERIFY(!w->lab_overflow->isVisibleTo(w->Chart2));
    QCOMPARE(w->Chart2->lineColor(flow), lime);
    QCOMPARE(legendColor(*w->Chart2, 10), lime);
}

VANTORA_TEST_MAIN(TestOperationalWiring)
#include "tst_operationalwiring.moc"
