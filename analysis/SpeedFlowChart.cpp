/*
 * Sets up and redraws the speed–flow chart shared by the operational and planning windows.
 * SetUpSpeedFlowChart gives the series their titles, colours, legend entries and dotted style and
 * sets the foot text and the over-capacity label. DrawSpeedFlowChart then clears every series and
 * refills it from the table columns, the five fixed boundary lines and a vertical line at qb, and
 * saves the chart bitmap. The curves and boundaries tables tie series numbers to data, so their
 * numbers must match the ones titled in setup.
 */
#include "analysis/SpeedFlowChart.h"

#include "platform/Chart.h"
#include "platform/Edition.h"
#include "platform/FailureNotice.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>

namespace SpeedFlowChart {
namespace {

// The curves' colours.
const QColor clMaroon(128, 0, 0);
const QColor clBlue(0, 0, 255);
const QColor clFuchsia(255, 0, 255);
const QColor clLime(0, 255, 0);
const QColor clRed(255, 0, 0);
const QColor boundaryColor(255, 128, 255);

// A curve drawn from consecutive rows of the table.
struct Curve {
    int series;
    // firstRow and lastRow are inclusive row indices into the 35-row columns: 0 to 15 draws 16
    // points.
    int firstRow;
    int lastRow;
    // When set, the speeds come from TableSpeed3 instead of TableSpeed2.
    bool threeLanes;
    QColor color;
};

// In the order they are drawn.
constexpr int CurveCount = 4;
// Series 2 and 3 take rows from 0 up to 15 and 17. Series 4 and 1, which setup keeps out of the
// legend, take rows 22 and 17 through 34 in the same colours. Every index stays below TableRows.
const Curve curves[CurveCount] = {
    {2, 0, 15, false, clMaroon},
    {3, 0, 17, true, clBlue},
    {4, 22, 34, false, clMaroon},
    {1, 17, 34, true, clBlue},
};

// Each boundary is three (flow, speed) points, which setup makes a dotted series.
struct Boundary {
    int series;
    const char *title;
    QPointF points[3];
};

const Boundary boundaries[] = {
    {5, "Level A", {{400, 70}, {900, 70}, {1100, 85}}},
    {6, "Level B", {{1000, 65}, {1300, 65}, {1600, 80}}},
    {7, "Level C", {{1300, 60}, {1690, 60}, {2000, 72}}},
    {8, "Level D", {{1600, 50}, {1950, 50}, {2300, 60}}},
    {9, "Level E", {{1800, 40}, {2000, 40}, {2300, 45}}},
};

// The qb line, titled and added last in setup.
constexpr int QbSeries = 10;

void series(Chart &chart, int number, const QString &title, const QColor &color, bool inLegend,
            bool dotted) {
    // The 1-based series number becomes the Chart's index here, so the callers can use the numbers
    // of the drawing rules.
    const int s = seriesIndex(number);
    chart.setSeriesTitle(s, title);
    chart.setSeriesColor(s, color);
    chart.setSeriesInLegend(s, inLegend);
    chart.setSeriesDotted(s, dotted);
}

} // namespace

// lanes is a float, so 2.9 still counts as fewer than 3 and gives 2050.
float capacity(float lanes) {
    return lanes < 3 ? 2050.0f : 2200.0f;
}

void SetUpSpeedFlowChart(Chart &Chart2, QLabel &lab_overflow, Window window) {
    const bool english = Editions::isEnglish();
    const bool planning = window == Window::Planning;

    // The left edge is 2 only in the English operational window and 10 everywhere else.
    Chart2.setGeometry(english && !planning ? 2 : 10, 8, 239, 237);

    series(Chart2, 2, QCoreApplication::translate("SpeedFlowChart", "2車道"), clMaroon, true,
           false);
    series(Chart2, 3, QCoreApplication::translate("SpeedFlowChart", "3車道"), clBlue, true, false);
    // Not in the legend, and titled alike in both editions.
    series(Chart2, 4, QStringLiteral("超過容量(2車道)"), QColor(128, 0, 64), false, false);
    series(Chart2, 1, QStringLiteral("超過容量(3車道)"), clBlue, false, false);
    for (const Boundary &b : boundaries)
        series(Chart2, b.series, QString::fromLatin1(b.title), boundaryColor, false, true);
    series(Chart2, QbSeries, QCoreApplication::translate("SpeedFlowChart", "流率"), clLime, true,
           false);

    QFont foot(QStringLiteral("Arial"));
    foot.setItalic(true);
    if (english) {
        foot.setBold(true);
        foot.setPixelSize(13);
        Chart2.setFootFont(foot, QColor(0, 0, 128)); // clNavy
    } else {
        foot.setPixelSize(11);
        Chart2.setFootFont(foot, Qt::black);
    }
    // One source text with the disambiguations "planning" and "operational", so each window's
    // wording can be translated separately.
    Chart2.setFootText(
        planning ? QCoreApplication::translate("SpeedFlowChart",
                                               "路段速率-流率關係與服務水準劃分圖", "planning")
                 : QCoreApplication::translate("SpeedFlowChart",
                                               "路段速率-流率關係與服務水準劃分圖", "operational"));
    Chart2.setHint(QCoreApplication::translate(
        "SpeedFlowChart", "路段速率-流率關係與服務水準劃分圖|路段速率-流率關係與服務水準劃分圖"));

    lab_overflow.setText(
        planning ? QCoreApplication::translate("SpeedFlowChart", "超過容量", "planning")
                 : QCoreApplication::translate("SpeedFlowChart", "超過容量", "operational"));
    lab_overflow.setGeometry(112, 8, english ? 81 : 57, 13);
    QFont small(QStringLiteral("MS Sans Serif"));
    small.setPixelSize(11);
    lab_overflow.setFont(small);
    QPalette palette = lab_overflow.palette();
    palette.setColor(QPalette::WindowText, clRed);
    lab_overflow.setPalette(palette);
    // The label stays hidden until a redraw finds qb above capacity.
    lab_overflow.hide();
}

void DrawSpeedFlowChart(Chart &Chart2, QLabel &lab_overflow, Window window, Column TableFlow,
                        Column TableSpeed2, Column TableSpeed3, float qb, float lanes,
                        FailureNotice &bitmapNotice) {
    // Each redraw shows every curve once.
    for (int s = 0; s < Chart::SeriesCount; ++s)
        Chart2.clearSeries(s);
    // Hidden on every redraw, so a qb that falls back to capacity or below clears the label shown
    // earlier.
    lab_overflow.hide();

    for (const Curve &c : curves) {
        const Column speed = c.threeLanes ? TableSpeed3 : TableSpeed2;
        for (int row = c.firstRow; row <= c.lastRow; ++row)
            Chart2.addPoint(seriesIndex(c.series), TableFlow[row], speed[row], QString(), c.color);
    }

    for (const Boundary &b : boundaries)
        for (const QPointF &p : b.points)
            Chart2.addPoint(seriesIndex(b.series), p.x(), p.y(), QString(), clFuchsia);

    const float C = capacity(lanes);
    float x = qb;
    QColor color = clLime;
    // For example, 2 lanes gives C = 2050, and qb = 2300 is drawn red at x = 2050 − 250 = 1800. A
    // qb equal to C stays lime at C.
    if (qb > C) {
        lab_overflow.show();
        x = C - (qb - C); // the flow mirrored at capacity
        color = clRed;
    }
    // The two points make a vertical line at x from speed 0 up to 110.
    Chart2.addPoint(seriesIndex(QbSeries), x, 0, QString(), color);
    Chart2.addPoint(seriesIndex(QbSeries), x, 110, QString(), color);

    QString reason;
    if (Chart2.saveToBitmapFile(Paths::chartBitmap(), &reason)) {
        // An empty report after a written bitmap lets the notice tell the next failure again.
        bitmapNotice.report(QString());
        return;
    }
    // The system's reason, when there is one, on a line of its own.
    bitmapNotice.report(
        (window == Window::Planning
             ? QCoreApplication::translate("SpeedFlowChart",
                                           "檔案開啟發生錯誤！\n請關閉視窗後重新開啟！", "planning")
             : QCoreApplication::translate(
                   "SpeedFlowChart", "檔案開啟發生錯誤！\n請關閉視窗後重新開啟！", "operational")) +
        (reason.isEmpty() ? QString() : QLatin1Char('\n') + reason));
}

} // namespace SpeedFlowChart
