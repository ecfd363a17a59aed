/*
 * Checks PlanningModel's pure calculations: the conversions between ADT, design-hour flow and
 * daily traffic with their failure cases, the level-of-service comparison, the advice note, the
 * service flow for a design level, the recommended lanes and the full analysis against the
 * program's speed–flow table. Most results are compared as the display texts the model produces,
 * so edition-dependent formatting is exercised under EditionScope. The fields() helper fixes r, fw
 * and fHV so that the adjusted flow qb equals the entered q, which lets expected values be read
 * straight from q.
 */
#include "analysis/planning/PlanningModel.h"
#include "platform/ConversionError.h"
#include "support/TestSupport.h"

#include <QTest>

#include <stdexcept>

using namespace PlanningModel;

namespace {

// Expected Chinese advice notes; the "Over" variants are used when qb is above the service flow.
const char *const meets = "註：分析結果符合設計服務水準。";
const char *const meetsOver =
    "註：分析結果符合設計服務水準，但服務流率超過建議標準，建議可增加車道數。";
const char *const better = "註：分析結果優於設計服務水準。";
const char *const betterOver =
    "註：分析結果優於設計服務水準，但服務流率超過建議標準，建議可增加車道數。";
const char *const worse = "註：分析結果不能滿足設計服務水準，建議可增加車道數。";

// The program's own speed–flow table.
const SpeedFlowTable &table() {
    // Read once on first use and kept for the whole run; a failed read stops the test binary with
    // qFatal rather than letting later tests use an empty table.
    static const SpeedFlowTableFile file =
        ReadSpeedFlowTable(sourceDir() + QStringLiteral("/resources/tables/CVFflow.ini"));
    if (!file.ok())
        qFatal("CVFflow.ini not readable");
    return *file.table;
}

// r 100 %, fw 1 and fHV 1: qb equals q.
PlanningFields fields(const QString &q, const QString &lanes, const QString &level) {
    // Leaves every other field at its default, so a test that needs K, D or PHF must set them.
    PlanningFields f;
    f.edt_p15flow = q;
    f.edt_lannum = lanes;
    f.edt_carrate = QStringLiteral("100");
    f.edt_fwidth = QStringLiteral("1");
    f.edt_fhv = QStringLiteral("1");
    f.cbo_lev = level;
    return f;
}

} // namespace

class TestPlanningModel : public QObject {
    Q_OBJECT
private slots:
    // These factors appear as divisors when converting Q back to ADT, so zero must raise
    // domain_error instead of yielding infinity.
    void dailyTrafficRefusesZeroFactors() {
        // K or D of 0 (only from a project file) must not give "inf".
        QVERIFY_THROWS_EXCEPTION(std::domain_error, PlanningModel::DailyTraffic(1000, 0.0f, 0.55f));
        QVERIFY_THROWS_EXCEPTION(std::domain_error, PlanningModel::DailyTraffic(1000, 0.08f, 0.0f));
        // Factors so small, or a flow so large, that the result does not fit a single.
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, DailyTraffic(1000, 1e-30f, 1e-30f));
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, DailyTraffic(1e39L, 0.08f, 0.55f));
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, DesignHourFlow(1e60L, 0.08f, 0.55f));
    }
    // CompareLos returns 1 when the result is better than the design level, 2 when equal and 0
    // otherwise, including texts that are not a level.
    void compareLos_data() {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("design");
        QTest::addColumn<int>("comparison");
        QTest::newRow("better") << "B"
                                << "C" << 1;
        QTest::newRow("A against F") << "A"
                                     << "F" << 1;
        QTest::newRow("equal") << "C"
                               << "C" << 2;
        QTest::newRow("F meets F") << "F"
                                   << "F" << 2;
        QTest::newRow("worse") << "D"
                               << "C" << 0;
        QTest::newRow("F against E") << "F"
                                     << "E" << 0;
        // Only upper-case level letters count, and an over-capacity message or an empty design
        // level compares as 0.
        QTest::newRow("case-sensitive") << "c"
                                        << "C" << 0;
        QTest::newRow("over-capacity meets nothing") << "流率過大"
                                                     << "F" << 0;
        QTest::newRow("English over-capacity") << "Flow Rate is over-Capacity!"
                                               << "F" << 0;
        QTest::newRow("design without rank") << "A"
                                             << "" << 0;
    }
    void compareLos() {
        QFETCH(QString, result);
        QFETCH(QString, design);
        QFETCH(int, comparison);
        QCOMPARE(CompareLos(result, design), comparison);
    }

    // The note depends on the comparison and on whether qb exceeds the service flow passed as
    // 1600.
    void adviceNote_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("comparison");
        QTest::addColumn<double>("qb");
        QTest::addColumn<QString>("note");
        // A worse result gives the same note whatever qb is.
        QTest::newRow("worse, whatever qb") << false << 0 << 100.0 << worse;
        QTest::newRow("worse, over") << false << 0 << 1700.0 << worse;
        QTest::newRow("better") << false << 1 << 1600.0 << better;
        QTest::newRow("better, over") << false << 1 << 1700.0 << betterOver;
        QTest::newRow("equal") << false << 2 << 1500.0 << meets;
        // The test is strictly greater than: 1600.0001 gives the long note while exactly 1600
        // would not.
        QTest::newRow("equal, a hair over") << false << 2 << 1600.0001 << meetsOver;
        // English notes begin with a blank.
        QTest::newRow("en worse")
            << true << 0 << 0.0
            << " Recommandation:Result can't fit LOS. Suggest to increase lanes.";
        QTest::newRow("en better")
            << true << 1 << 0.0 << " Recommandation:Result is better than design LOS.";
        QTest::newRow("en better, over")
            << true << 1 << 2000.0
            << " Recommandation:Result is better than design LOS,but Flow Rate is over "
               "recommanded flow rate.Suggest to increase lanes.";
        QTest::newRow("en equal") << true << 2 << 0.0 << " Recommandation:Result fits design LOS.";
        QTest::newRow("en equal, over")
            << true << 2 << 2000.0
            << " Recommandation:Result fits design LOS,but Flow Rate is over recommanded flow "
               "rate.Suggest to increase lanes.";
    }
    void adviceNote() {
        QFETCH(bool, english);
        QFETCH(int, comparison);
        QFETCH(double, qb);
        QFETCH(QString, note);
        EditionScope scope(english ? Edition::English : Edition::Chinese);
        QCOMPARE(AdviceNote(comparison, qb, 1600.0f), note);
    }

    void serviceFlow_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<float>("current");
        QTest::addColumn<QString>("text");
        // A to D map to fixed service flows; E and F return the current value unchanged.
        QTest::newRow("A") << "A" << 1600.0f << "750";
        QTest::newRow("B") << "B" << 1600.0f << "1200";
        QTest::newRow("C") << "C" << 750.0f << "1600";
        QTest::newRow("D") << "D" << 1600.0f << "1900";
        QTest::newRow("E keeps the level before") << "E" << 750.0f << "750";
        QTest::newRow("F keeps the level before") << "F" << 1200.0f << "1200";
    }
    void serviceFlow() {
        QFETCH(QString, level);
        QFETCH(float, current);
        QFETCH(QString, text);
        QCOMPARE(ServiceFlowText(ServiceFlow(level, current)), text);
        // The initial service flow is that of level C.
        QCOMPARE(ServiceFlowText(InitialServiceFlow), QStringLiteral("1600"));
    }

    void recommendedLanes_data() {
        QTest::addColumn<QString>("q");
        QTest::addColumn<float>("serviceFlow");
        QTest::addColumn<QString>("lanes");
        // Each row matches floor(q / service flow) + 1: 3000 / 1600 = 1.875 gives 2, exactly 3200
        // / 1600 = 2 gives 3, and 999999 / 750 = 1333.3 gives 1334.
        QTest::newRow("3000 / 1600") << "3000" << 1600.0f << "2";
        QTest::newRow("3200: exactly twice") << "3200" << 1600.0f << "3";
        QTest::newRow("zero flow") << "0" << 1600.0f << "1";
        QTest::newRow("just below the service flow") << "749.9" << 750.0f << "1";
        QTest::newRow("level A") << "999999" << 750.0f << "1334";
    }
    void recommendedLanes() {
        QFETCH(QString, q);
        QFETCH(float, serviceFlow);
        QFETCH(QString, lanes);
        QCOMPARE(RecommendedLanes(fields(q, "2", "C"), serviceFlow), lanes);
    }

    void results_data() {
        QTest::addColumn<QString>("q");
        QTest::addColumn<QString>("lanes");
        QTest::addColumn<QString>("level");
        QTest::addColumn<float>("serviceFlow");
        // The labels are compared in this order, so expected lists below must follow it.
        QTest::addColumn<QStringList>("labels"); // langive, speed, density, level, occupancy
        QTest::addColumn<QString>("note");
        // The first label is the recommended lane count, 1500 / 1600 giving 1; speed, density,
        // level and occupancy come from the speed–flow table.
        QTest::newRow("meets C") << "1500"
                                 << "2"
                                 << "C" << 1600.0f << QStringList{"1", "68.2", "22.0", "C", "13.9"}
                                 << meets;
        QTest::newRow("meets C over the service flow")
            << "1650"
            << "2"
            << "C" << 1600.0f << QStringList{"2", "62.5", "26.4", "C", "16.7"} << meetsOver;
        QTest::newRow("qb equal to the service flow is not over")
            << "1600"
            << "2"
            << "C" << 1600.0f << QStringList{"2", "64.6", "24.8", "C", "15.7"} << meets;
        // With design E the caller's 750 is kept, so 1500 / 750 = 2 gives 3 lanes and qb 1500 is
        // over it; the result C is better than E.
        QTest::newRow("better than E, whose service flow is A's")
            << "1500"
            << "2"
            << "E" << 750.0f << QStringList{"3", "68.2", "22.0", "C", "13.9"} << betterOver;
        QTest::newRow("better than D")
            << "1400"
            << "3"
            << "D" << 1900.0f << QStringList{"1", "78.3", "17.9", "B", "11.3"} << better;
        QTest::newRow("worse than C")
            << "1900"
            << "2"
            << "C" << 1600.0f << QStringList{"2", "50.8", "37.4", "D", "23.7"} << worse;
        // Flows beyond the table show "-" and level F; F against design E is worse, while F
        // against design F meets it, with qb 3200 over 1600.
        QTest::newRow("beyond the table, design E")
            << "2100"
            << "2"
            << "E" << 1600.0f << QStringList{"2", "-", "-", "F", "-"} << worse;
        QTest::newRow("beyond the table, design F")
            << "3200"
            << "3"
            << "F" << 1600.0f << QStringList{"3", "-", "-", "F", "-"} << meetsOver;
    }
    void results() {
        QFETCH(QString, q);
        QFETCH(QString, lanes);
        QFETCH(QString, level);
        QFETCH(float, serviceFlow);
        QFETCH(QStringList, labels);
        QFETCH(QString, note);
        const PlanningResult r = ComputeAnalysis(fields(q, lanes, level), table(), serviceFlow);
        QCOMPARE((QStringList{r.lab_langive, r.lab_avsshow, r.lab_denshow, r.lab_levshow,
                              r.lab_occshow}),
                 labels);
        QCOMPARE(r.lab_un, note);
        QCOMPARE(r.lab_lanN, lanes);
        // Because fields() makes qb equal to q, all three flow labels show the q text unchanged.
        QCOMPARE(r.lab_inner, q);
        QCOMPARE(r.lab_frashow, q);
        QCOMPARE(r.lab_frateshow, q);
    }

    // The label and chartFlow use the rounded flow while the comparison with the service flow uses
    // the unrounded 1600.4.
    void roundedFlowShownUnroundedCompared() {
        // qb 1600.4 shows as 1600 but exceeds the service flow: the long note.
        PlanningFields f = fields("1600.4", "2", "C");
        PlanningResult r = ComputeAnalysis(f, table(), 1600.0f);
        QCOMPARE(r.lab_inner, QStringLiteral("1600"));
        QCOMPARE(r.chartFlow, 1600.0f);
        QCOMPARE(r.lab_un, QString::fromUtf8(meetsOver));

        EditionScope english(Edition::English);
        f.edt_p15flow = QStringLiteral("1234.567");
        r = ComputeAnalysis(f, table(), 1600.0f);
        QCOMPARE(r.lab_inner, QStringLiteral("1234.6")); // 5 significant digits
        // In English the chart flow follows the five-digit display value as well.
        QCOMPARE(r.chartFlow, 1234.6f);
        QCOMPARE(r.lab_levshow, QStringLiteral("B"));
        QCOMPARE(r.lab_un, QStringLiteral(" Recommandation:Result is better than design LOS."));
    }

    // Shows which reads happen before the recommended lanes and which after, so a conversion
    // failure leaves the lanes computed.
    void failures() {
        // r is read after the recommended lanes: they stand, the rest throws.
        PlanningFields f = fields("3200", "2", "C");
        // The r text holds a letter in place of a digit, which only ComputeAnalysis reads.
        f.edt_carrate = QStringLiteral("5O");
        QCOMPARE(RecommendedLanes(f, 1600.0f), QStringLiteral("3"));
        QVERIFY_THROWS_EXCEPTION(ConversionError, ComputeAnalysis(f, table(), 1600.0f));

        // q and N are read before the recommended lanes.
        QVERIFY_THROWS_EXCEPTION(ConversionError, RecommendedLanes(fields("", "2", "C"), 1600.0f));
        QVERIFY_THROWS_EXCEPTION(ConversionError,
                                 RecommendedLanes(fields("3200", "2.x", "C"), 1600.0f));

        // A service flow of 0 and an fHV of 0 are divisors, so each raises domain_error.
        QVERIFY_THROWS_EXCEPTION(std::domain_error,
                                 RecommendedLanes(fields("3200", "2", "C"), 0.0f));
        f = fields("3200", "2", "C");
        f.edt_fhv = QStringLiteral("0");
        QVERIFY_THROWS_EXCEPTION(std::domain_error, ComputeAnalysis(f, table(), 1600.0f));
        // 1e30 / 750 is about 1.3e27 lanes, far too large for a count, so it raises
        // overflow_error.
        QVERIFY_THROWS_EXCEPTION(std::overflow_error,
                                 RecommendedLanes(fields("1e30", "2", "C"), 750.0f));
    }

    void derivedFlows_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QString>("p15flow");
        QTest::addColumn<QString>("adt");
        QTest::newRow("Chinese: whole numbers") << false << "440"
                                                << "489"
                                                << "22727";
        QTest::newRow("English: significant digits") << true << "440"
                                                     << "488.889"
                                                     << "22727.3";
    }
    void derivedFlows() {
        QFETCH(bool, english);
        QFETCH(QString, flow);
        QFETCH(QString, p15flow);
        QFETCH(QString, adt);
        EditionScope scope(english ? Edition::English : Edition::Chinese);
        // ADT 10000, K 0.08, D 0.55, PHF 0.9.
        const float q = DesignHourFlow(10000, 0.08f, 0.55f);
        QCOMPARE(FlowText(q, 5), flow);
        // The division is done in long double before narrowing back to float.
        QCOMPARE(FlowText(static_cast<float>(q / 0.9L), 6), p15flow);
        // Q 1000 back to ADT.
        QCOMPARE(FlowText(DailyTraffic(1000, 0.08f, 0.55f), 6), adt);
        // K then D: 20000 x 0.09 x 0.55.
        QCOMPARE(FlowText(DesignHourFlow(20000, 0.09f, 0.55f), 5), QStringLiteral("990"));
    }
};

QTEST_GUILESS_MAIN(TestPlanningModel)
#include "tst_planningmodel.moc"
