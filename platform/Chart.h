#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// The chart of the analysis windows: ten line series, each filled point by point.
class Chart : public QWidget {
    Q_OBJECT
public:
    static constexpr int SeriesCount = 10;

    explicit Chart(QWidget *parent = nullptr);

    // Series are numbered 0..9 in creation order.
    void setSeriesTitle(int series, const QString &title);
    void setSeriesColor(int series, const QColor &color);
    void setSeriesInLegend(int series, bool inLegend);
    void setSeriesDotted(int series, bool dotted);
    void setFootText(const QString &text);

    void addPoint(int series, double x, double y, const QString &label, const QColor &color);
    void clearSeries(int series);
    int pointCount(int series) const;
    QPointF point(int series, int index) const;
    QColor pointColor(int series, int index) const;

    // Saves the chart as shown; false on failure.
    bool saveToBitmapFile(const QString &path);

private:
    class Private;
    Private *d;
};
