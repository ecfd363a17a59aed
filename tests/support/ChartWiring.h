#pragma once

class Chart;

// Checks one point of each curve and level boundary of the default tables' chart, and that
// the qb line stands at qbLine. Callers test QTest::currentTestFailed() afterwards.
void verifyDefaultTableChart(const Chart &chart, double qbLine);
