#include "platform/Chart.h"

#include <QList>

// Placeholder until the QtCharts view lands.
class Chart::Private {
public:
    QList<QPointF> points[SeriesCount];
    QList<QColor> colors[SeriesCount];
};

Chart::Chart(QWidget *parent) : QWidget(parent), d(new Private) {}
void Chart::setSeriesTitle(int, const QString &) {}
void Chart::setSeriesColor(int, const QColor &) {}
void Chart::setSeriesInLegend(int, bool) {}
void Chart::setSeriesDotted(int, bool) {}
void Chart::setFootText(const QString &) {}
void Chart::addPoint(int s, double x, double y, const QString &, const QColor &c) {
    d->points[s].append(QPointF(x, y));
    d->colors[s].append(c);
}
void Chart::clearSeries(int s) {
    d->points[s].clear();
    d->colors[s].clear();
}
int Chart::pointCount(int s) const {
    return int(d->points[s].size());
}
QPointF Chart::point(int s, int i) const {
    return d->points[s].at(i);
}
QColor Chart::pointColor(int s, int i) const {
    return d->colors[s].at(i);
}
bool Chart::saveToBitmapFile(const QString &) {
    return true;
}
