/*
 * Tests the Chart widget through its own calls and through the QChart inside its QChartView, found
 * with findChild. The areas covered are per-series settings, points and clearing, legend colours
 * following the line, axis ranges rounded to steps, and saving a bitmap of a chart that is never
 * shown. Each test builds its own Chart, and the save tests write inside a Sandbox and read the
 * file back.
 */
#include "platform/Chart.h"
#include "support/TestSupport.h"

#include <QChartView>
#include <QDir>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

class TestChart : public QObject {
    Q_OBJECT
private slots:
    void seriesSettings();
    void pointsAndClear();
    void lineAndLegendTakePointColour();
    void axesFollowLaterPoints();
    void savesBitmapOfUnshownChart();
    void saveFailsWhereFolderIsMissing();
};

// Settings made on series 3 must not reach series 2, which keeps its defaults: in the legend and
// not dotted.
void TestChart::seriesSettings() {
    Chart chart;
    chart.setSeriesTitle(3, QStringLiteral("Level A"));
    chart.setSeriesInLegend(3, false);
    chart.setSeriesDotted(3, true);
    chart.setSeriesColor(3, QColor(255, 128, 255));
    QCOMPARE(chart.seriesTitle(3), QStringLiteral("Level A"));
    QVERIFY(!chart.seriesInLegend(3));
    QVERIFY(chart.seriesInLegend(2));
    const QChart *qchart = chart.findChild<QChartView *>()->chart();
    // The drawn QChart's series at index 3 is taken to be Chart's series 3, so the hidden entry is
    // checked on its legend marker as well as through seriesInLegend.
    QVERIFY(!qchart->legend()->markers(qchart->series().at(3)).constFirst()->isVisible());
    QVERIFY(chart.seriesDotted(3));
    QVERIFY(!chart.seriesDotted(2));
    QCOMPARE(chart.lineColor(3), QColor(255, 128, 255));

    // Changing the colour keeps the dots and the hidden legend entry.
    chart.setSeriesColor(3, Qt::blue);
    QVERIFY(chart.seriesDotted(3));
    QVERIFY(!chart.seriesInLegend(3));

    chart.setFootText(QStringLiteral("foot"));
    QCOMPARE(chart.footText(), QStringLiteral("foot"));
    // The hint is split at '|', the part before it becoming the tool tip and the part after the
    // status tip; with no '|' both get the whole text.
    chart.setHint(QStringLiteral("short|long"));
    QCOMPARE(chart.toolTip(), QStringLiteral("short"));
    QCOMPARE(chart.statusTip(), QStringLiteral("long"));
    chart.setHint(QStringLiteral("plain"));
    QCOMPARE(chart.toolTip(), QStringLiteral("plain"));
    QCOMPARE(chart.statusTip(), QStringLiteral("plain"));
}

void TestChart::pointsAndClear() {
    Chart chart;
    chart.addPoint(0, 1, 2, QString(), Qt::red);
    chart.addPoint(0, 3, 4, QString(), Qt::green);
    // A point with an invalid QColor is still stored and counted.
    chart.addPoint(9, 5, 6, QString(), QColor());
    QCOMPARE(chart.pointCount(0), 2);
    QCOMPARE(chart.point(0, 1), QPointF(3, 4));
    QCOMPARE(chart.pointColor(0, 0), QColor(Qt::red));
    QCOMPARE(chart.pointCount(9), 1);
    // Clearing series 0 leaves series 9, and its one point, as they were.
    chart.clearSeries(0);
    QCOMPARE(chart.pointCount(0), 0);
    QCOMPARE(chart.pointCount(9), 1);
    // Out-of-range series are ignored rather than crashing.
    chart.addPoint(10, 0, 0, QString(), Qt::red);
    chart.clearSeries(-1);
    QCOMPARE(chart.pointCount(10), 0);
}

void TestChart::lineAndLegendTakePointColour() {
    Chart chart;
    chart.setSeriesColor(9, Qt::green);
    auto *series = chart.findChild<QChartView *>()->chart()->series().at(9);
    // The marker is looked up once, before any point exists, and is read again after the adds and
    // the clear.
    const QLegendMarker *marker =
        chart.findChild<QChartView *>()->chart()->legend()->markers(series).constFirst();
    QCOMPARE(marker->brush().color(), QColor(Qt::green));

    // The legend shows the colour the line is drawn in.
    chart.addPoint(9, 100, 0, QString(), Qt::red);
    chart.addPoint(9, 100, 110, QString(), Qt::red);
    QCOMPARE(chart.lineColor(9), QColor(Qt::red));
    QCOMPARE(marker->brush().color(), QColor(Qt::red));
    QCOMPARE(marker->pen().color(), QColor(Qt::red));

    // With the points gone, the line and the marker fall back to the colour given by
    // setSeriesColor.
    chart.clearSeries(9);
    QCOMPARE(chart.lineColor(9), QColor(Qt::green));
    QCOMPARE(marker->brush().color(), QColor(Qt::green));
}

void TestChart::axesFollowLaterPoints() {
    Chart chart;
    chart.addPoint(0, 0, 0, QString(), Qt::blue);
    chart.addPoint(0, 2000, 100, QString(), Qt::blue);
    // The points span two series, so the ranges have to cover both of them.
    chart.addPoint(1, -900, 110, QString(), Qt::blue);
    const auto [minX, maxX] = chart.axisRange(Qt::Horizontal);
    const auto [minY, maxY] = chart.axisRange(Qt::Vertical);
    QVERIFY2(minX <= -900 && maxX >= 2000,
             qPrintable(QStringLiteral("%1..%2").arg(minX).arg(maxX)));
    QVERIFY(minY <= 0 && maxY >= 110);
    // On round steps: 1000 for x, which needs only four ticks (Qt's own default is five).
    QCOMPARE(chart.axisRange(Qt::Horizontal), std::make_pair(-1000.0, 2000.0));
    // Y runs from 0 to 110 and is rounded up to 0..120; with 5 ticks that is 4 steps of 30. X runs
    // from -900 to 2000 and becomes -1000..2000, which is 3 steps of 1000.
    QCOMPARE(chart.axisRange(Qt::Vertical), std::make_pair(0.0, 120.0));
    const QChart *drawn = chart.findChild<QChartView *>()->chart();
    const auto ticks = [drawn](Qt::Orientation o) {
        return qobject_cast<const QValueAxis *>(drawn->axes(o).constFirst())->tickCount();
    };
    QCOMPARE(ticks(Qt::Horizontal), 4);
    QCOMPARE(ticks(Qt::Vertical), 5);

    // And shrink back once the far point is gone.
    chart.clearSeries(1);
    // Only series 0 is left, spanning x 0..2000, so the lower end is no longer negative.
    QVERIFY(chart.axisRange(Qt::Horizontal).first >= 0);
}

void TestChart::savesBitmapOfUnshownChart() {
    Sandbox sandbox;
    Chart chart;
    // The chart is sized but never shown; the saved picture must have exactly this size.
    chart.resize(239, 237);
    chart.setFootText(QStringLiteral("Speed, Flow and LOS Diagram"));
    chart.addPoint(0, 0, 100, QString(), Qt::blue);
    chart.addPoint(0, 2000, 50, QString(), Qt::blue);
    const QString path = sandbox.temp() + QStringLiteral("/chart.bmp");
    QVERIFY(chart.saveToBitmapFile(path));
    // "BM" is the signature that begins every BMP file.
    QCOMPARE(readFile(path).left(2), QByteArray("BM"));
    const QImage image(path);
    QCOMPARE(image.size(), QSize(239, 237));
    // Something was drawn: not a blank picture.
    const QColor first = image.pixelColor(0, 0);
    bool varied = false;
    // Every third pixel in each direction is sampled, stopping at the first one that differs from
    // the top-left pixel.
    for (int y = 0; y < image.height() && !varied; y += 3)
        for (int x = 0; x < image.width() && !varied; x += 3)
            varied = image.pixelColor(x, y) != first;
    QVERIFY(varied);
}

void TestChart::saveFailsWhereFolderIsMissing() {
    Sandbox sandbox;
    Chart chart;
    chart.resize(239, 237);
    // The "missing" subfolder is never made, so the save must return false instead of creating
    // folders.
    QVERIFY(!chart.saveToBitmapFile(sandbox.temp() + QStringLiteral("/missing/chart.bmp")));
}

// TestChart is declared in this .cpp with Q_OBJECT, so its moc output is included after the main.
VANTORA_TEST_MAIN(TestChart)
#include "tst_chart.moc"
