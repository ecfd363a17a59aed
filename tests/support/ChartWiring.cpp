/*
 * Checks the speed-flow chart built from the default tables. Each expected point is found by
 * series number and x through SpeedFlowChart::seriesIndex, and its y is compared at float
 * precision. Series 10 must be a vertical pair of points at qbLine spanning 0 to 110 and drawn
 * green. legendColor reads a series' legend marker colour from the chart view inside the Chart.
 */
#include "support/ChartWiring.h"

#include "analysis/SpeedFlowChart.h"
#include "platform/Chart.h"

#include <QChart>
#include <QChartView>
#include <QColor>
#include <QLegend>
#include <QLegendMarker>
#include <QTest>
#include <QtMath>

#include <algorithm>
#include <utility>

namespace {

// Points are looked up by x, so the order a series is filled in does not matter.
double yAt(const Chart &chart, int seriesNumber, double x) {
    const int s = SpeedFlowChart::seriesIndex(seriesNumber);
    for (int i = 0; i < chart.pointCount(s); ++i)
        if (qFuzzyCompare(chart.point(s, i).x(), x))
            return chart.point(s, i).y();
    // NaN never compares equal, so a point that is not found fails the check, and its message
    // shows the NaN.
    return qQNaN();
}

} // namespace

void verifyDefaultTableChart(const Chart &chart, double qbLine) {
    // 2-lane speeds in series 2 and 4, 3-lane in 3 and 1, then the level boundaries.
    const struct {
        int series;
        double x;
        // Expected values are floats: 85.7 has no exact binary value, so the y read is narrowed to
        // float before it is compared with 85.7f.
        float y;
    } points[] = {{2, 1000, 80.0f}, {3, 1000, 85.7f}, {4, 1200, 14.9f},
                  {1, 1200, 13.9f}, {5, 900, 70.0f},  {6, 1300, 65.0f},
                  {7, 1690, 60.0f}, {8, 1950, 50.0f}, {9, 2000, 40.0f}};
    for (const auto &p : points) {
        const double y = yAt(chart, p.series, p.x);
        QVERIFY2(float(y) == p.y, qPrintable(QStringLiteral("series %1 at %2: %3 instead of %4")
                                                 .arg(p.series)
                                                 .arg(p.x)
                                                 .arg(y)
                                                 .arg(p.y)));
    }
    const int qb = SpeedFlowChart::seriesIndex(10);
    QCOMPARE(chart.pointCount(qb), 2);
    QCOMPARE(float(chart.point(qb, 0).x()), float(qbLine));
    QCOMPARE(float(chart.point(qb, 1).x()), float(qbLine));
    // The two points may come in either order, so only the sorted pair of y values is compared.
    QCOMPARE(std::pair(std::min(chart.point(qb, 0).y(), chart.point(qb, 1).y()),
                       std::max(chart.point(qb, 0).y(), chart.point(qb, 1).y())),
             std::pair(0.0, 110.0));
    QCOMPARE(chart.pointColor(qb, 0), QColor(0, 255, 0));
}

QColor legendColor(const Chart &chart, int seriesNumber) {
    const QChart *drawn = chart.findChild<QChartView *>()->chart();
    const auto markers =
        drawn->legend()->markers(drawn->series().at(SpeedFlowChart::seriesIndex(seriesNumber)));
    // A series that has no legend marker yields an invalid QColor.
    return markers.isEmpty() ? QColor() : markers.constFirst()->brush().color();
}
