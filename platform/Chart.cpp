#include "platform/Chart.h"

#include "platform/SaveFile.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QList>
#include <QPixmap>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace {

// The axis of [lo, hi] in at most four whole steps of a round size (1, 2, 2.5, 3, 4, 5, 6 or
// 8 times a power of ten), so that the data fill the small chart and the same data always
// get the same axes.
struct RoundAxis {
    double min;
    double max;
    int intervals;
};

RoundAxis roundAxis(double lo, double hi) {
    constexpr int MaxIntervals = 4;
    if (!(lo < hi)) {
        lo = std::min(lo, hi);
        hi = lo + 1;
    }
    static const double mantissas[] = {1, 2, 2.5, 3, 4, 5, 6, 8};
    double power = std::pow(10.0, std::floor(std::log10((hi - lo) / MaxIntervals)) - 1);
    for (;; power *= 10) {
        for (double m : mantissas) {
            const double step = m * power;
            // A small tolerance keeps data on a step from spilling into the next one.
            const double first = std::floor(lo / step + 1e-9);
            const double last = std::ceil(hi / step - 1e-9);
            if (last - first <= MaxIntervals)
                return {first * step, last * step, int(last - first)};
        }
    }
}

} // namespace

class Chart::Private {
public:
    Chart *owner = nullptr;
    QChart *chart = nullptr;
    QChartView *view = nullptr;
    QLabel *foot = nullptr;
    QValueAxis *axisX = nullptr;
    QValueAxis *axisY = nullptr;
    QLineSeries *series[SeriesCount] = {};
    QColor seriesColor[SeriesCount];
    bool inLegend[SeriesCount] = {};
    bool dotted[SeriesCount] = {};
    // The points as added; the drawn series catch up in one go (sync).
    QList<QPointF> points[SeriesCount];
    QList<QColor> pointColors[SeriesCount];
    bool changed[SeriesCount] = {};
    bool syncPending = false;

    bool valid(int s) const { return s >= 0 && s < SeriesCount; }

    // The line shows the colour of its last coloured point, else the series colour.
    QColor lineColorOf(int s) const {
        for (qsizetype i = pointColors[s].size() - 1; i >= 0; --i)
            if (pointColors[s].at(i).isValid())
                return pointColors[s].at(i);
        return seriesColor[s];
    }

    void applyPen(int s) {
        QPen pen = series[s]->pen();
        pen.setColor(lineColorOf(s));
        pen.setStyle(dotted[s] ? Qt::DotLine : Qt::SolidLine);
        pen.setWidth(dotted[s] ? 1 : 2);
        series[s]->setPen(pen);
        applyMarker(s);
    }

    // A legend symbol shows the colour its line is drawn in.
    void applyMarker(int s) {
        const QList<QLegendMarker *> markers = chart->legend()->markers(series[s]);
        if (markers.isEmpty())
            return;
        QLegendMarker *marker = markers.constFirst();
        marker->setVisible(inLegend[s]);
        const QColor color = lineColorOf(s);
        marker->setBrush(color);
        QPen pen = marker->pen();
        pen.setColor(color);
        marker->setPen(pen);
    }

    // Each change of a series or an axis relayouts the chart: changes made point by point are
    // collected and drawn at once, when the event loop next runs or the chart is read.
    void changedSeries(int s) {
        changed[s] = true;
        if (syncPending)
            return;
        syncPending = true;
        QMetaObject::invokeMethod(
            owner, [this] { sync(); }, Qt::QueuedConnection);
    }

    void sync() {
        if (!syncPending)
            return;
        syncPending = false;
        for (int s = 0; s < SeriesCount; ++s) {
            if (!changed[s])
                continue;
            changed[s] = false;
            series[s]->replace(points[s]);
            if (series[s]->pen().color() != lineColorOf(s))
                applyPen(s);
        }
        fitAxes();
    }

    // The axes follow the data: every point stays in view, whatever the table or the flow.
    void fitAxes() {
        double minX = std::numeric_limits<double>::max();
        double maxX = std::numeric_limits<double>::lowest();
        double minY = minX;
        double maxY = maxX;
        for (const QList<QPointF> &line : points) {
            for (const QPointF &p : line) {
                minX = std::min(minX, p.x());
                maxX = std::max(maxX, p.x());
                minY = std::min(minY, p.y());
                maxY = std::max(maxY, p.y());
            }
        }
        if (minX > maxX) {
            minX = minY = 0;
            maxX = maxY = 1;
        }
        for (auto [axis, lo, hi] : {std::tuple(axisX, minX, maxX), std::tuple(axisY, minY, maxY)}) {
            const RoundAxis round = roundAxis(lo, hi);
            if (axis->min() != round.min || axis->max() != round.max)
                axis->setRange(round.min, round.max);
            if (axis->tickCount() != round.intervals + 1)
                axis->setTickCount(round.intervals + 1);
        }
    }
};

Chart::Chart(QWidget *parent) : QWidget(parent), d(new Private) {
    d->owner = this;
    d->chart = new QChart;
    d->chart->setBackgroundRoundness(0);
    d->chart->setBackgroundBrush(Qt::white);
    d->chart->setMargins(QMargins(2, 2, 2, 2));
    d->chart->layout()->setContentsMargins(0, 0, 0, 0);
    d->chart->legend()->setAlignment(Qt::AlignBottom);
    QFont small = font();
    small.setPixelSize(9);
    d->chart->legend()->setFont(small);

    d->axisX = new QValueAxis;
    d->axisY = new QValueAxis;
    for (QValueAxis *axis : {d->axisX, d->axisY}) {
        axis->setLabelFormat(QStringLiteral("%g"));
        axis->setLabelsFont(small);
    }
    d->chart->addAxis(d->axisX, Qt::AlignBottom);
    d->chart->addAxis(d->axisY, Qt::AlignLeft);

    for (int s = 0; s < SeriesCount; ++s) {
        auto *line = new QLineSeries;
        line->setPointsVisible(false);
        line->setPointLabelsVisible(false);
        d->chart->addSeries(line);
        line->attachAxis(d->axisX);
        line->attachAxis(d->axisY);
        d->series[s] = line;
        d->seriesColor[s] = line->color();
        d->inLegend[s] = true;
    }
    d->fitAxes();

    d->view = new QChartView(d->chart);
    d->view->setRenderHint(QPainter::Antialiasing);
    d->view->setFrameShape(QFrame::NoFrame);

    d->foot = new QLabel;
    d->foot->setAlignment(Qt::AlignCenter);
    d->foot->setAutoFillBackground(true);
    QPalette pal = d->foot->palette();
    pal.setColor(QPalette::Window, Qt::white);
    d->foot->setPalette(pal);
    d->foot->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->view, 1);
    layout->addWidget(d->foot);
}

Chart::~Chart() {
    delete d;
}

void Chart::setSeriesTitle(int s, const QString &title) {
    if (!d->valid(s))
        return;
    d->series[s]->setName(title);
    d->applyMarker(s);
}

void Chart::setSeriesColor(int s, const QColor &color) {
    if (!d->valid(s))
        return;
    d->seriesColor[s] = color;
    d->applyPen(s);
}

void Chart::setSeriesInLegend(int s, bool inLegend) {
    if (!d->valid(s))
        return;
    d->inLegend[s] = inLegend;
    d->applyMarker(s);
}

void Chart::setSeriesDotted(int s, bool dotted) {
    if (!d->valid(s))
        return;
    d->dotted[s] = dotted;
    d->applyPen(s);
}

void Chart::setFootText(const QString &text) {
    d->foot->setText(text);
    d->foot->setVisible(!text.isEmpty());
}

void Chart::setFootFont(const QFont &font, const QColor &color) {
    d->foot->setFont(font);
    QPalette pal = d->foot->palette();
    pal.setColor(QPalette::WindowText, color);
    d->foot->setPalette(pal);
}

QString Chart::footText() const {
    return d->foot->text();
}

void Chart::setHint(const QString &hint) {
    // The short part is the tool tip; the long part goes to the status line as a status tip.
    const int bar = hint.indexOf(QLatin1Char('|'));
    setToolTip(bar < 0 ? hint : hint.left(bar));
    setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

void Chart::addPoint(int s, double x, double y, const QString &, const QColor &color) {
    if (!d->valid(s))
        return;
    d->points[s].append(QPointF(x, y));
    d->pointColors[s].append(color);
    d->changedSeries(s);
}

void Chart::clearSeries(int s) {
    if (!d->valid(s))
        return;
    d->points[s].clear();
    d->pointColors[s].clear();
    d->changedSeries(s);
}

int Chart::pointCount(int s) const {
    return d->valid(s) ? int(d->points[s].size()) : 0;
}

QPointF Chart::point(int s, int i) const {
    return d->points[s].at(i);
}

QColor Chart::pointColor(int s, int i) const {
    return d->pointColors[s].at(i);
}

QColor Chart::lineColor(int s) const {
    d->sync();
    return d->series[s]->pen().color();
}

QString Chart::seriesTitle(int s) const {
    return d->series[s]->name();
}

bool Chart::seriesInLegend(int s) const {
    return d->inLegend[s];
}

bool Chart::seriesDotted(int s) const {
    return d->series[s]->pen().style() == Qt::DotLine;
}

std::pair<double, double> Chart::axisRange(Qt::Orientation orientation) const {
    d->sync();
    const QValueAxis *axis = orientation == Qt::Horizontal ? d->axisX : d->axisY;
    return {axis->min(), axis->max()};
}

bool Chart::saveToBitmapFile(const QString &path, QString *reason) {
    d->sync();
    // A chart never shown has had no layout pass yet.
    if (!isVisible() && layout())
        layout()->activate();
    const QPixmap picture = grab();
    // The grab paints the scene's pending changes and marks them painted, so the view on
    // screen would not repaint the places they left. Repaint the whole view: the screen then
    // shows the chart just saved and nothing of the lines before it.
    d->view->viewport()->update();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "BMP"))
        return false;
    const QString error = SaveFile::writeTemporary(path, bytes);
    if (reason)
        *reason = error;
    return error.isEmpty();
}
