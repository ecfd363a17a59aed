/*
 * Checks the BasicSegment calculations against numbers that can be traced by hand: the
 * heavy-vehicle factor text, half-up rounding, speed lookup in a speed-flow table, level of
 * service from density, the inner-lane share, strict text-to-number parsing, and ComputeAnalysis,
 * which reads five text fields and fills the result labels. lineTable() and shareTable() build
 * straight-line tables, so each expected speed or share follows from the row index. Data-driven
 * slots read their _data rows by column name, and EditionScope switches the output language for
 * the rows that test English text.
 */
#include "analysis/BasicSegment.h"
#include "platform/ConversionError.h"
#include "support/TestSupport.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

using namespace BasicSegment;

// Lets AnalysisFields be a QTest column type, as the conversion and overflow tests need.
Q_DECLARE_METATYPE(AnalysisFields)

namespace {

// Flows 0, 100, ..., 1800 over rows 0..18, speeds falling by 2 (fewer than 3 lanes) and by 3
// (3 or more lanes) per row; the congested rows repeat the last values.
SpeedFlowTable lineTable() {
    std::vector<SpeedFlowTable::Row> rows;
    for (int i = 0; i < SpeedFlowTable::Rows; ++i) {
        // k stops at 18, so any row past 18 repeats row 18. Row 3, for example, holds flow 300
        // with speeds 94 (2 lanes) and 91 (3 lanes).
        const int k = std::min(i, 18);
        rows.push_back({100.0f * k, 100.0f - 2.0f * k, 100.0f - 3.0f * k});
    }
    return *SpeedFlowTable::fromRows(rows);
}

// Flows 1000, 1500, ..., 7000 with shares 0.40 down to 0.28 by 0.01.
RateTable shareTable() {
    std::vector<RateTable::Row> rows;
    // Row i holds flow 1000 + 500i: row 2 is flow 2000 with share 0.38, and row 12 reaches 7000
    // with 0.28.
    for (int i = 0; i < RateTable::Rows; ++i)
        rows.push_back({1000.0f + 500.0f * i, 0.40f - 0.01f * i});
    return *RateTable::fromRows(rows);
}

// Arguments follow AnalysisFields: q, lanes, share in per cent, fw, fhv. The defaults leave a 50 %
// share and both factors at 1, which halves q.
AnalysisFields fields(const QString &q, const QString &lanes, const QString &share = "50",
                      const QString &fw = "1.00", const QString &fhv = "1.00") {
    return AnalysisFields{q, lanes, share, fw, fhv};
}

} // namespace

class TestBasicSegment : public QObject {
    Q_OBJECT
private slots:
    void heavyVehicleFactor_data() {
        QTest::addColumn<float>("heavy");
        QTest::addColumn<float>("pcu");
        QTest::addColumn<QString>("text");
        // The factor is 1 / (1 + Pt/100 × (E − 1)), raised to the next thousandth and written
        // without trailing zeros. So 50 % with E 3 is 1/2, giving "0.5", and 20 % with E 2 is
        // 1/1.2 = 0.8333, giving "0.834".
        QTest::newRow("half, E 3: sum 2") << 50.0f << 3.0f << "0.5";
        QTest::newRow("no heavy vehicles") << 0.0f << 1.5f << "1";
        QTest::newRow("two thirds rounds up") << 50.0f << 2.0f << "0.667";
        QTest::newRow("all heavy, E 2") << 100.0f << 2.0f << "0.5";
        // 1/1.25 is 0.8 exactly; its float is a hair above and must not round up to 0.801.
        QTest::newRow("exact thousandths stay") << 25.0f << 2.0f << "0.8";
        QTest::newRow("five sixths rounds up") << 20.0f << 2.0f << "0.834";
        QTest::newRow("largest E") << 100.0f << 10.0f << "0.1";
        // Sums of exactly 1.6 and 6.25, whose singles land a hair above the thousandth.
        QTest::newRow("10 %, E 7") << 10.0f << 7.0f << "0.625";
        QTest::newRow("12 %, E 6") << 12.0f << 6.0f << "0.625";
        QTest::newRow("24 %, E 3.5") << 24.0f << 3.5f << "0.625";
        QTest::newRow("75 %, E 1.8") << 75.0f << 1.8f << "0.625";
        // 1 + 0.84 × 6.25 = 6.25, and 1/6.25 = 0.16.
        QTest::newRow("84 %, E 7.25") << 84.0f << 7.25f << "0.16";
        // 1/1.001 = 0.999000999: a true excess, however small, still rounds up.
        QTest::newRow("1 %, E 1.1") << 1.0f << 1.1f << "1";
    }
    void heavyVehicleFactor() {
        QFETCH(float, heavy);
        QFETCH(float, pcu);
        QFETCH(QString, text);
        QCOMPARE(HeavyVehicleFactor(heavy, pcu), text);
        // The up-downs' shares: Pt / 100 as a single.
        const float pt = static_cast<float>(static_cast<long double>(heavy) / 100);
        // Two classes, heavy with E and the rest with 1, make Σ share × E equal 1 + Pt/100 × (E −
        // 1). The array form must therefore give the same text as the percentage form.
        const float shares[] = {pt, 1.0f - pt};
        const float equivalents[] = {pcu, 1.0f};
        QCOMPARE(HeavyVehicleFactor(shares, equivalents), text);
    }

    // A sum of 0 or one too small or too large for a single stops instead of writing "inf"
    // or "0".
    void heavyVehicleFactorNotFinite_data() {
        QTest::addColumn<float>("share");
        QTest::addColumn<float>("pcu");
        QTest::addColumn<QString>("message");
        // Share 1 with E 0 sums to 0. E 1e-40 sums to a subnormal whose reciprocal, 1e40, exceeds
        // the largest single. The sum 2 × 3e38 is itself beyond a single.
        QTest::newRow("all heavy, E 0") << 1.0f << 0.0f << "Floating point division by zero";
        QTest::newRow("E 1e-40") << 1.0f << 1e-40f << "Floating point overflow";
        QTest::newRow("sum beyond a single") << 2.0f << 3e38f << "Floating point overflow";
    }
    void heavyVehicleFactorNotFinite() {
        QFETCH(float, share);
        QFETCH(float, pcu);
        QFETCH(QString, message);
        const float shares[] = {share, 1.0f - share};
        const float equivalents[] = {pcu, 1.0f};
        try {
            HeavyVehicleFactor(shares, equivalents);
            QFAIL("no error");
        } catch (const std::exception &e) {
            QCOMPARE(QString::fromLatin1(e.what()), message);
        }
    }

    void heavyVehicleFactorOfArrays() {
        // 0.2 × 2 + 0.3 × 1.5 + 0.5 × 1 = 1.35, and 0.7407 goes up to 0.741.
        const float shares[] = {0.2f, 0.3f, 0.5f};
        const float equivalents[] = {2.0f, 1.5f, 1.0f};
        QCOMPARE(HeavyVehicleFactor(shares, equivalents),
                 QStringLiteral("0.741")); // 1/1.35 = 0.7407
    }

    void roundHalfUp_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("rounded");
        // Halves go toward plus infinity, so −2.5 becomes −2, not −3. 0.125 is exact in binary, so
        // two decimals give 0.13.
        QTest::newRow("half goes up") << 2.5 << 0 << 3.0;
        QTest::newRow("below half") << 2.49 << 0 << 2.0;
        QTest::newRow("two decimals") << 0.125 << 2 << 0.13;
        QTest::newRow("flow 12.5") << 12.5 << 0 << 13.0;
        QTest::newRow("negative half") << -2.5 << 0 << -2.0;
        // x + 0.5 would round to 1 in double arithmetic.
        QTest::newRow("just below a half") << 0.49999999999999994 << 0 << 0.0;
    }
    void roundHalfUp() {
        QFETCH(double, x);
        QFETCH(int, decimals);
        QFETCH(double, rounded);
        QCOMPARE(RoundHalfUp(x, decimals), rounded);
    }

    void interpolateSpeed_data() {
        QTest::addColumn<float>("lanes");
        QTest::addColumn<float>("qb");
        QTest::addColumn<float>("speed");
        // Fewer than 3 lanes read the column that falls by 2, and 3 or more the column that falls
        // by 3; 350 lies halfway between rows 3 and 4, giving (94 + 92)/2 = 93. The result −1
        // means no speed: past flow 1600 for 2 lanes and past 1800 for 3, below 0, and for NaN.
        // The 2-lane column still holds values past 1600, so that end comes from the lane count,
        // not the table.
        QTest::newRow("first row") << 2.0f << 0.0f << 100.0f;
        QTest::newRow("at a row, 2 lanes") << 2.0f << 300.0f << 94.0f;
        QTest::newRow("at a row, 3 lanes") << 3.0f << 300.0f << 91.0f;
        QTest::newRow("between rows") << 2.0f << 350.0f << 93.0f;
        QTest::newRow("1 lane reads the 2-lane column") << 1.0f << 1000.0f << 80.0f;
        QTest::newRow("6 lanes read the 3-lane column") << 6.0f << 1000.0f << 70.0f;
        QTest::newRow("row 16, 2 lanes") << 2.0f << 1600.0f << 68.0f;
        QTest::newRow("beyond row 16, 2 lanes") << 2.0f << 1600.5f << -1.0f;
        QTest::newRow("beyond row 16, 3 lanes") << 3.0f << 1700.0f << 49.0f;
        QTest::newRow("row 18, 3 lanes") << 3.0f << 1800.0f << 46.0f;
        QTest::newRow("beyond row 18, 3 lanes") << 3.0f << 1800.5f << -1.0f;
        QTest::newRow("below the first row") << 3.0f << -0.5f << -1.0f;
        QTest::newRow("no number") << 3.0f << std::numeric_limits<float>::quiet_NaN() << -1.0f;
    }
    void interpolateSpeed() {
        QFETCH(float, lanes);
        QFETCH(float, qb);
        QFETCH(float, speed);
        QCOMPARE(InterpolateSpeed(lineTable(), lanes, qb), speed);
    }

    void losFromDensity_data() {
        QTest::addColumn<float>("density");
        QTest::addColumn<QString>("level");
        const float inf = std::numeric_limits<float>::infinity();
        // Each bound belongs to the better level, as the nextafter rows show: 13, 20, 28, 38 and
        // 50 are the highest densities of A to E, and anything above 50 is F. A negative or NaN
        // density gives the over-capacity text of the default edition, and both windows must
        // agree.
        QTest::newRow("0") << 0.0f << "A";
        QTest::newRow("13") << 13.0f << "A";
        QTest::newRow("just above 13") << std::nextafter(13.0f, inf) << "B";
        QTest::newRow("20") << 20.0f << "B";
        QTest::newRow("just above 20") << std::nextafter(20.0f, inf) << "C";
        QTest::newRow("28") << 28.0f << "C";
        QTest::newRow("just above 28") << std::nextafter(28.0f, inf) << "D";
        QTest::newRow("38") << 38.0f << "D";
        QTest::newRow("just above 38") << std::nextafter(38.0f, inf) << "E";
        QTest::newRow("50") << 50.0f << "E";
        QTest::newRow("50.5") << 50.5f << "F";
        QTest::newRow("negative") << -0.1f << "流率過大";
        QTest::newRow("no number") << std::numeric_limits<float>::quiet_NaN() << "流率過大";
    }
    void losFromDensity() {
        QFETCH(float, density);
        QFETCH(QString, level);
        QCOMPARE(LosFromDensity(density, Window::Operational), level);
        QCOMPARE(LosFromDensity(density, Window::Planning), level);
    }

    void overCapacityTextInEnglish() {
        // Only in English do the two windows differ, in the capital C; a real density gives the
        // same level in both.
        EditionScope english(Edition::English);
        QCOMPARE(LosFromDensity(-1.0f, Window::Operational),
                 QStringLiteral("Flow Rate is over-capacity!"));
        QCOMPARE(LosFromDensity(-1.0f, Window::Planning),
                 QStringLiteral("Flow Rate is over-Capacity!"));
        QCOMPARE(LosFromDensity(50.5f, Window::Planning), QStringLiteral("F"));
    }

    void innerLaneShare_data() {
        QTest::addColumn<uint>("lanes");
        QTest::addColumn<float>("flow");
        QTest::addColumn<float>("share");
        // Lane counts 1, 2, 4, 5 and 6 give their own shares, and 0 or 7 give −1. Only 3 lanes
        // read the table: −1 below its first flow, the last share above its last flow, and
        // straight-line interpolation between rows. For example, 2250 is halfway from 2000 (0.38)
        // to 2500 (0.37), so the share is 0.375.
        QTest::newRow("0 lanes") << 0u << 2000.0f << -1.0f;
        QTest::newRow("1 lane") << 1u << 2000.0f << 1.0f;
        QTest::newRow("2 lanes") << 2u << 2000.0f << 0.5f;
        QTest::newRow("4 lanes") << 4u << 2000.0f << 0.28f;
        QTest::newRow("5 lanes") << 5u << 2000.0f << 0.22f;
        QTest::newRow("6 lanes") << 6u << 2000.0f << 0.18f;
        QTest::newRow("7 lanes") << 7u << 2000.0f << -1.0f;
        QTest::newRow("3 lanes below the table") << 3u << 999.0f << -1.0f;
        QTest::newRow("3 lanes at the first row") << 3u << 1000.0f << 0.40f;
        QTest::newRow("3 lanes at a row") << 3u << 2000.0f << 0.38f;
        QTest::newRow("3 lanes between rows") << 3u << 2250.0f << 0.375f;
        QTest::newRow("3 lanes at the last row") << 3u << 7000.0f << 0.28f;
        QTest::newRow("3 lanes above the table") << 3u << 90000.0f << 0.28f;
    }
    void innerLaneShare() {
        QFETCH(uint, lanes);
        QFETCH(float, flow);
        QFETCH(float, share);
        QCOMPARE(InnerLaneShare(shareTable(), lanes, flow), share);
    }

    void innerLaneShareWithoutTable() {
        // With no rows, 3 lanes have nothing to read and get −1, while 2 lanes still get 0.5,
        // which needs no table.
        const RateTable empty;
        QCOMPARE(InnerLaneShare(empty, 3, 2000.0f), -1.0f);
        QCOMPARE(InnerLaneShare(empty, 2, 2000.0f), 0.5f);
    }

    void textToFloat_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        // Besides digits with at most one point, surrounding blanks, a sign and an exponent are
        // taken. A flow shown in exponent form, like "1.2e+05" in innerFlowText, therefore reads
        // back.
        QTest::newRow("whole") << "1200" << 1200.0;
        QTest::newRow("leading zeros") << "00012" << 12.0;
        QTest::newRow("decimal") << "0.95" << 0.95;
        QTest::newRow("point first") << ".5" << 0.5;
        QTest::newRow("point last") << "5." << 5.0;
        QTest::newRow("blanks around") << " 12 " << 12.0;
        QTest::newRow("signs") << "-5" << -5.0;
        QTest::newRow("exponent (a gcvt text)") << "1.2e+05" << 120000.0;
    }
    void textToFloat() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(static_cast<double>(TextToFloat(text)), value);
    }

    void textToFloatRejects_data() {
        QTest::addColumn<QString>("text");
        // Each of these must be rejected: no digit to read, a second point, a comma, letters,
        // non-ASCII digits, an exponent without digits, and the inf, nan and hex forms. The
        // message quotes the text as given.
        QTest::newRow("empty") << "";
        QTest::newRow("lone point") << ".";
        QTest::newRow("two points") << "1.2.3";
        QTest::newRow("comma") << "1,5";
        QTest::newRow("letters") << "abc";
        QTest::newRow("trailing letter") << "12a";
        QTest::newRow("full-width digit") << "１２";
        QTest::newRow("open exponent") << "1e";
        QTest::newRow("infinity") << "inf";
        QTest::newRow("not a number") << "nan";
        QTest::newRow("hex") << "0x10";
    }
    void textToFloatRejects() {
        QFETCH(QString, text);
        try {
            TextToFloat(text);
            QFAIL("no ConversionError");
        } catch (const ConversionError &e) {
            QCOMPARE(e.message(),
                     QStringLiteral("'%1' is not a valid floating point value").arg(text));
        }
    }

    void computeAnalysis() {
        // The defaults halve q: qb = 1000 × 0.5 = 500. Three lanes read row 5 of the column that
        // falls by 3, giving 85, so density is 500/85 = 5.88 and the level is A. lab_frateshow
        // repeats q, and lab_frashow repeats the inner flow.
        const AnalysisResult r =
            ComputeAnalysis(fields("1000", "3"), lineTable(), Window::Operational);
        QCOMPARE(r.qb, 500.0);
        QCOMPARE(r.lab_inner, QStringLiteral("500"));
        QCOMPARE(r.lab_avsshow, QStringLiteral("85.0"));
        QCOMPARE(r.lab_denshow, QStringLiteral("5.9")); // 500/85
        QCOMPARE(r.lab_levshow, QStringLiteral("A"));
        QCOMPARE(r.lab_occshow, QStringLiteral("3.7")); // 5.88 * 0.633
        QCOMPARE(r.chartFlow, 500.0f);
        QCOMPARE(r.chartLanes, 3.0f);
        QCOMPARE(r.lab_frateshow, QStringLiteral("1000"));
        QCOMPARE(r.lab_frashow, QStringLiteral("500"));
    }

    void computeAnalysisUsesEveryInput() {
        // q 1500 * r 0.4 / (fHV 0.8 * fw 0.75) = 1000; 2 lanes: speed 80, density 12.5.
        const AnalysisResult r = ComputeAnalysis(fields("1500", "2", "40", "0.75", "0.8"),
                                                 lineTable(), Window::Operational);
        QCOMPARE(r.lab_inner, QStringLiteral("1000"));
        QCOMPARE(r.lab_avsshow, QStringLiteral("80.0"));
        QCOMPARE(r.lab_denshow, QStringLiteral("12.5"));
        QCOMPARE(r.lab_levshow, QStringLiteral("A"));
        // Occupancy is density × 0.633: 12.5 × 0.633 = 7.91. The level is A because 12.5 is within
        // A's bound of 13.
        QCOMPARE(r.lab_occshow, QStringLiteral("7.9"));
    }

    void computeAnalysisTruncatesLanes() {
        // "2.9" lanes are 2: the 2-lane domain ends at 1600.
        const AnalysisResult r =
            ComputeAnalysis(fields("3400", "2.9"), lineTable(), Window::Operational);
        // Rounding instead would give 3 lanes and a speed of 49.
        QCOMPARE(r.chartLanes, 2.0f);
        QCOMPARE(r.lab_avsshow, QStringLiteral("-"));
    }

    void computeAnalysisWithoutSpeed() {
        const AnalysisResult r =
            ComputeAnalysis(fields("3400", "2"), lineTable(), Window::Operational);
        // With no speed, density and occupancy show "-" too, and the level is F, not the
        // over-capacity text that LosFromDensity gives for a negative density.
        QCOMPARE(r.lab_inner, QStringLiteral("1700"));
        QCOMPARE(r.lab_avsshow, QStringLiteral("-"));
        QCOMPARE(r.lab_denshow, QStringLiteral("-"));
        QCOMPARE(r.lab_levshow, QStringLiteral("F"));
        QCOMPARE(r.lab_occshow, QStringLiteral("-"));
        QCOMPARE(r.chartFlow, 1700.0f); // the chart still marks the flow
        // 3 lanes still have a speed at the same flow.
        const AnalysisResult three =
            ComputeAnalysis(fields("3400", "3"), lineTable(), Window::Operational);
        // Row 17 of the column that falls by 3: 100 − 51 = 49.
        QCOMPARE(three.lab_avsshow, QStringLiteral("49.0"));
        QCOMPARE(three.lab_levshow, QStringLiteral("D")); // 1700/49 = 34.7
    }

    void computeAnalysisWithZeroSpeed() {
        // Every speed is 0 while flows climb by 100, so qb 100 finds speed 0. The result shows no
        // speed and level F instead of dividing by that speed.
        std::vector<SpeedFlowTable::Row> rows(SpeedFlowTable::Rows, {0.0f, 0.0f, 0.0f});
        for (int i = 0; i < SpeedFlowTable::Rows; ++i)
            rows[i].flow = 100.0f * i;
        const auto table = SpeedFlowTable::fromRows(rows);
        const AnalysisResult r = ComputeAnalysis(fields("200", "2"), *table, Window::Operational);
        QCOMPARE(r.lab_avsshow, QStringLiteral("-"));
        QCOMPARE(r.lab_levshow, QStringLiteral("F"));
    }

    void innerFlowText_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("q");
        QTest::addColumn<QString>("inner");
        QTest::addColumn<float>("chartFlow");
        const int op = int(Window::Operational);
        const int plan = int(Window::Planning);
        // Chinese rounds the inner flow half up to a whole number, and the chart takes the rounded
        // value: 25 × 0.5 = 12.5 gives 13. English keeps 6 significant digits when operational and
        // 5 when planning, so 1234.567 becomes 1234.57 or 1234.6. At 5 digits, 120000 takes
        // exponent form, and the chart flow follows the shown text.
        QTest::newRow("Chinese rounds half up") << false << op << "25"
                                                << "13" << 13.0f;
        QTest::newRow("Chinese planning too") << false << plan << "25"
                                              << "13" << 13.0f;
        QTest::newRow("English keeps the fraction") << true << op << "25"
                                                    << "12.5" << 12.5f;
        QTest::newRow("English operational: 6 digits") << true << op << "2469.134"
                                                       << "1234.57" << 1234.57f;
        QTest::newRow("English planning: 5 digits") << true << plan << "2469.134"
                                                    << "1234.6" << 1234.6f;
        QTest::newRow("English exponent form") << true << plan << "240000"
                                               << "1.2e+05" << 120000.0f;
    }
    void innerFlowText() {
        QFETCH(bool, english);
        QFETCH(int, window);
        QFETCH(QString, q);
        QFETCH(QString, inner);
        QFETCH(float, chartFlow);
        EditionScope scope(english ? Edition::English : Edition::Chinese);
        const AnalysisResult r =
            ComputeAnalysis(fields(q, "2"), lineTable(), static_cast<Window>(window));
        QCOMPARE(r.lab_inner, inner);
        QCOMPARE(r.lab_frashow, inner);
        QCOMPARE(r.chartFlow, chartFlow);
    }

    void computeAnalysisConversionErrors_data() {
        QTest::addColumn<AnalysisFields>("input");
        QTest::addColumn<QString>("message");
        const QString notFloat = QStringLiteral("'%1' is not a valid floating point value");
        // A bad field stops the computation with that field's text in the message. Share "a" is
        // reported before fw "b" and fhv "c". Lanes are read as a number and must then fit an
        // integer, so 1e30 gets the integer message.
        QTest::newRow("q lone point") << fields(".", "3") << notFloat.arg(".");
        QTest::newRow("q empty") << fields("", "3") << notFloat.arg("");
        QTest::newRow("lanes") << fields("1000", "x") << notFloat.arg("x");
        QTest::newRow("share") << fields("1000", "3", "5.0.") << notFloat.arg("5.0.");
        QTest::newRow("fw") << fields("1000", "3", "50", ".") << notFloat.arg(".");
        QTest::newRow("fhv") << fields("1000", "3", "50", "1.00", "-") << notFloat.arg("-");
        QTest::newRow("first failing field wins")
            << fields("1000", "3", "a", "b", "c") << notFloat.arg("a");
        QTest::newRow("lanes out of range")
            << fields("1000", "1e30") << QStringLiteral("'1e30' is not a valid integer value");
    }
    void computeAnalysisConversionErrors() {
        QFETCH(AnalysisFields, input);
        QFETCH(QString, message);
        try {
            ComputeAnalysis(input, lineTable(), Window::Operational);
            QFAIL("no ConversionError");
        } catch (const ConversionError &e) {
            QCOMPARE(e.message(), message);
        }
    }

    // Values that do not fit a single stop the computation instead of showing qb 0 or inf;
    // every text is still read first.
    void computeAnalysisNotFinite_data() {
        QTest::addColumn<AnalysisFields>("input");
        QTest::addColumn<QString>("message");
        const QString overflow = QStringLiteral("Floating point overflow");
        // 1e999 is too large for a single and stops with overflow, whichever field carries it. Fw
        // 1e-40 overflows through qb = 500 / 1e-40, while fw 1e-999 reaches the division as zero.
        // A bad text in a later field still wins over an earlier overflow.
        QTest::newRow("fw 1e999") << fields("1000", "3", "50", "1e999") << overflow;
        QTest::newRow("fHV 1e999") << fields("1000", "3", "50", "1.00", "1e999") << overflow;
        QTest::newRow("q 1e999") << fields("1e999", "3") << overflow;
        QTest::newRow("r 1e999") << fields("1000", "3", "1e999") << overflow;
        QTest::newRow("fw 1e-40") << fields("1000", "3", "50", "1e-40") << overflow;
        QTest::newRow("fw 1e-999")
            << fields("1000", "3", "50", "1e-999") << "Floating point division by zero";
        QTest::newRow("no number still first")
            << fields("1e999", "3", "50", "1.00", "x") << "'x' is not a valid floating point value";
    }
    void computeAnalysisNotFinite() {
        QFETCH(AnalysisFields, input);
        QFETCH(QString, message);
        for (Window window : {Window::Operational, Window::Planning}) {
            // ConversionError is caught first, so conversion failures are compared by message()
            // and arithmetic failures by what(), in both windows.
            try {
                ComputeAnalysis(input, lineTable(), window);
                QFAIL("no error");
            } catch (const ConversionError &e) {
                QCOMPARE(e.message(), message);
            } catch (const std::exception &e) {
                QCOMPARE(QString::fromLatin1(e.what()), message);
            }
        }
    }

    void computeAnalysisZeroDivisor() {
        // A divisor of exactly 0 throws std::domain_error, also when q is 0 as well; only the
        // exception type is checked.
        QVERIFY_THROWS_EXCEPTION(
            std::domain_error,
            ComputeAnalysis(fields("1000", "3", "50", "0"), lineTable(), Window::Operational));
        QVERIFY_THROWS_EXCEPTION(
            std::domain_error,
            ComputeAnalysis(fields("0", "3", "50", "1", "0.0"), lineTable(), Window::Operational));
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestBasicSegment)
#include "tst_basicsegment.moc"
