#pragma once

#include <QList>
#include <QString>

#include <functional>

class QObject;
class QWidget;

// Small tools of the benchmark: timing, medians, memory and the line protocol between the
// driver and the processes it starts.
namespace Measure {

// Milliseconds taken by one call of body.
double milliseconds(const std::function<void()> &body);
// The median of the samples (0 when there are none).
double median(QList<double> samples);
// Runs body count times, each run timed, with settle() before each; returns the median.
double medianOf(int count, const std::function<void()> &body,
                const std::function<void()> &settle = {});

// Lets the event loop run for a while: web pages finish loading, deferred deletes happen.
void settle(int ms);

// Resident memory in KiB of this process, and of all processes it started (the web engine's
// helpers), read from /proc.
long residentKiB();
long descendantsResidentKiB();
// Proportional set size in KiB (shared pages divided among the processes that map them),
// from /proc/<pid>/smaps_rollup: this process, and all processes it started.
long proportionalKiB();
long descendantsProportionalKiB();

// Processor time in seconds (user and system) of this process and all processes it started.
double processorSeconds();

// One result line for the driver: "<key>\t<value>".
void report(const QString &key, double value);

// Calls done once the widget's window is first exposed (the window is on screen).
void whenExposed(QWidget *widget, const std::function<void()> &done);

} // namespace Measure
