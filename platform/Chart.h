#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <utility>

// The chart of the analysis windows: ten line series, each filled point by point, a legend
// at the bottom, a foot text under the plot, and axes that follow the points in round steps.
// Points added one by one are drawn together, once the event loop runs or the chart is read
// or saved.
class Chart : public QWidget {
    Q_OBJECT
public:
    static constexpr int SeriesCount = 10;

    explicit Chart(QWidget *parent = nullptr);
    ~Chart() override;

    // Series are numbered 0..9 in creation order; later series are drawn on top.
    void setSeriesTitle(int series, const QString &title);
    // The series colour: its line and legend symbol while its points carry no colour.
    void setSeriesColor(int series, const QColor &color);
    void setSeriesInLegend(int series, bool inLegend);
    void setSeriesDotted(int series, bool dotted);
    void setFootText(const QString &text);
    void setFootFont(const QFont &font, const QColor &color);
    QString footText() const;
    // A hint in the "short|long" form: the short part shows as the tool tip, the long part
    // in the main window's status line; a hint without "|" is both.
    void setHint(const QString &hint);

    // A point with a valid colour also colours the line drawn to it and the line's legend
    // symbol, so a line's colour tells its state (the qb line turns red past capacity); point
    // symbols and labels are not shown.
    void addPoint(int series, double x, double y, const QString &label, const QColor &color);
    void clearSeries(int series);
    int pointCount(int series) const;
    QPointF point(int series, int index) const;
    QColor pointColor(int series, int index) const;
    QColor lineColor(int series) const;
    QString seriesTitle(int series) const;
    bool seriesInLegend(int series) const;
    bool seriesDotted(int series) const;
    // The range an axis shows (min, max).
    std::pair<double, double> axisRange(Qt::Orientation orientation) const;

    // Saves the chart as shown (as BMP); false on failure, with the system's reason in
    // reason when given. A file that cannot be written keeps what it held.
    bool saveToBitmapFile(const QString &path, QString *reason = nullptr);

private:
    class Private;
    Private *d;
};
