#include "analysis/SpeedFlowChart.h"
#include "analysis/planning/PlanningWindow.h"
#include "app/MainWindow.h"
#include "platform/Chart.h"
#include "platform/Edit.h"
#include "support/AppFrame.h"
#include "support/ChartWiring.h"
#include "support/TestSupport.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>

// Non-default inputs typed into the planning window reach the right labels, report cells and
// chart series.
class TestPlanningWiring : public QObject {
    Q_OBJECT
private slots:
    // The report writes the date in the short format of the user's locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void typedInputsReachResultsReportAndChart_data();
    void typedInputsReachResultsReportAndChart();
    void overCapacityTurnsLineAndLegendRed();
};

void TestPlanningWiring::typedInputsReachResultsReportAndChart_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("results"); // q, qb, qb, S, D, K, LOS, N, suggested N, MSF
    QTest::addColumn<QString>("note");
    QTest::addColumn<QStringList>("derived"); // Q, q, r, fHV
    QTest::addColumn<QString>("report");
    QTest::addColumn<double>("qbLine");

    // Q = 60000 x 0.10 x 0.60; q = Q / 0.9; r from the 3-lane share table between 3500 (0.365)
    // and 4000 (0.37); fHV = 1 / (0.2 x 2 + 0.8) rounded up to 0.834; qb = q x r / fHV;
    // S between the 3-lane rows 1700 (69.0) and 1800 (65.1); D = qb / S; K = D x 0.633;
    // level B has the service flow 1200: 4000 / 1200 asks for 4 lanes, and C is worse than B.
    QTest::newRow("Chinese") << false << QStringList{"4000", "1755", "1755", "66.8", "26.3",
                                                     "16.6", "C",    "3",    "4",    "1200"}
                             << QStringLiteral(
                                    "註：分析結果不能滿足設計服務水準，建議可增加車道數。")
                             << QStringList{"3600", "4000", "36.6", "0.834"}
                             << QStringLiteral("tests/planning/data/report_zh.htm") << 1755.0;
    // The English edition shows qb with five digits.
    QTest::newRow("English")
        << true
        << QStringList{"4000", "1755.4", "1755.4", "66.8", "26.3", "16.6", "C", "3", "4", "1200"}
        << QStringLiteral(" Recommandation:Result can't fit LOS. Suggest to increase lanes.")
        << QStringList{"3600", "4000", "36.6", "0.834"}
        << QStringLiteral("tests/planning/data/report_en.htm") << 1755.4;
}

void TestPlanningWiring::typedInputsReachResultsReportAndChart() {
    QFETCH(bool, english);
    QFETCH(QStringList, results);
    QFETCH(QString, note);
    QFETCH(QStringList, derived);
    QFETCH(QString, report);
    QFETCH(double, qbLine);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    AppFrame f;
    f.main->WatermarkPath = QStringLiteral("/pics/QRN.gif");
    f.main->LogoPath = QStringLiteral("/pics/logo.gif");
    TChiForm1 *w = f.newPlanning();
    QVERIFY(w);

    w->DateTimePicker->setDate(QDate(2030, 12, 24));
    const std::pair<Edit *, const char *> inputs[] = {
        {w->edt_anaman, "Lin"},     {w->edt_FD, "N1 north"},
        {w->edt_compan, "R&D"},     {w->edt_OD, "A>B"},
        {w->edt_jurisdict, "City"}, {w->edt_anatime, "07:00-08:00"},
        {w->edt_anayear, "2030"},   {w->edt_prodescript, "a < b"},
        {w->edt_width, "3.5"},      {w->edt_shoulder, "1.2"},
        {w->edt_lannum, "3"},       {w->edt_adt, "60000"},
        {w->edt_K, "0.10"},         {w->edt_D, "0.60"},
        {w->edt_pcu, "2"},          {w->edt_heavy, "20"}};
    for (const auto &[field, text] : inputs)
        enterInto(field, QString::fromLatin1(text));
    // Design level B, one up from C.
    QVERIFY(focusAsUser(w->cbo_lev));
    pressKey(Qt::Key_Up);
    QCOMPARE(w->cbo_lev->currentText(), QStringLiteral("B"));

    const QLabel *labels[] = {w->lab_frateshow, w->lab_inner,   w->lab_frashow, w->lab_avsshow,
                              w->lab_denshow,   w->lab_occshow, w->lab_levshow, w->lab_lanN,
                              w->lab_langive,   w->lab_msf};
    QStringList shown;
    for (const QLabel *l : labels)
        shown << l->text();
    QCOMPARE(shown, results);
    QCOMPARE(w->lab_un->text(), note);
    QVERIFY(w->lab_un->isVisibleTo(w));
    QCOMPARE(QStringList({w->edt_flow->text(), w->edt_p15flow->text(), w->edt_carrate->text(),
                          w->edt_fhv->text()}),
             derived);

    // Line by line, so that a failure names the first line that differs.
    QCOMPARE(readFile(w->ReportPath).split('\n'), sourceFile(report).split('\n'));

    verifyDefaultTableChart(*w->Chart2, qbLine);
}

void TestPlanningWiring::overCapacityTurnsLineAndLegendRed() {
    AppFrame f;
    TChiForm1 *w = f.newPlanning();
    QVERIFY(w);
    const int flow = SpeedFlowChart::seriesIndex(10);
    const QColor lime(0, 255, 0), red(255, 0, 0);
    QCOMPARE(legendColor(*w->Chart2, 10), lime);

    enterInto(w->edt_adt, QStringLiteral("400000"));
    QVERIFY(w->lab_overflow->isVisibleTo(w->Chart2));
    QCOMPARE(w->Chart2->lineColor(flow), red);
    QCOMPARE(legendColor(*w->Chart2, 10), red);

    enterInto(w->edt_adt, QStringLiteral("10000"));
    QVERIFY(!w->lab_overflow->isVisibleTo(w->Chart2));
    QCOMPARE(w->Chart2->lineColor(flow), lime);
    QCOMPARE(legendColor(*w->Chart2, 10), lime);
}

VANTORA_TEST_MAIN(TestPlanningWiring)
#include "tst_planningwiring.moc"
