#pragma once

#include <span>

class Chart;
class FailureNotice;
class QLabel;

// The speed–flow chart `Chart2` of both analysis windows: the curves of the speed–flow
// table, their congested branches, five dotted level-of-service boundaries and the line of
// the inner lane's equivalent flow qb, saved as the chart bitmap after every redraw.
namespace SpeedFlowChart {

inline constexpr int TableRows = 35;
// One column of the speed–flow table (TableFlow, TableSpeed2 or TableSpeed3).
using Column = std::span<const float, TableRows>;

enum class Window { Operational, Planning };

// The drawing rules name the chart's series Series1 .. Series10; this is the one place that
// maps a series name's number to the Chart's series index. Series10, the qb line,
// is created last so that it is drawn over everything else.
constexpr int seriesIndex(int seriesNumber) {
    return seriesNumber - 1;
}

// Inner-lane capacity in pcphpl: 2050 for fewer than 3 lanes, 2200 for 3 or more.
float capacity(float lanes);

// The form settings of Chart2 and lab_overflow (lab_overflow lies on the chart) for the
// running edition and the given window: bounds, series titles, colours, legend entries,
// dotted boundaries, foot text, hint, and the hidden over-capacity label.
void SetUpSpeedFlowChart(Chart &Chart2, QLabel &lab_overflow, Window window);

// Redraws every series from the table, draws qb for the given number of lanes (red and
// mirrored at capacity beyond it, with lab_overflow shown) and saves the chart bitmap. A
// bitmap that cannot be written is told through the window's notice (a stop beep and an
// error box, once until a bitmap is written again: every keystroke may redraw); the chart
// stays drawn.
void DrawSpeedFlowChart(Chart &Chart2, QLabel &lab_overflow, Window window, Column TableFlow,
                        Column TableSpeed2, Column TableSpeed3, float qb, float lanes,
                        FailureNotice &bitmapNotice);

} // namespace SpeedFlowChart
