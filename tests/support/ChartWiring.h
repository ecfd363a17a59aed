#pragma once

#include <QColor>

class Chart;

// Checks one point of each curve and level boundary of the default tables' chart, and that
// the qb line stands at qbLine. Callers test QTest::currentTestFailed() afterwards.
void verifyDefaultTableChart(const Chart &chart, double qbLine);

// The colour of a series' legend symbol (series numbered 1..10 as in the window).
QColor legendColor(const Chart &chart, int seriesNumber);
