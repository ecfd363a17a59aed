/*
 * Collects the benchmark's measurements: wall-clock timing with medians, resident and proportional
 * memory and processor time read from /proc for this process and all of its descendants, the
 * "key\tvalue" line that a child prints for the driver, and a callback on a widget's first
 * exposure. The /proc readers share one walk of the process tree, which counts only processes
 * still listed when it runs.
 */
#include "Measure.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace Measure {

double milliseconds(const std::function<void()> &body) {
    QElapsedTimer timer;
    timer.start();
    body();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Taken by value, so sorting leaves the caller's list alone. Example: {5, 1, 3, 2} sorts to {1, 2,
// 3, 5}, giving (2 + 3) / 2 = 2.5; with three samples the middle one is returned.
double median(QList<double> samples) {
    if (samples.isEmpty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const qsizetype n = samples.size();
    return n % 2 ? samples.at(n / 2) : (samples.at(n / 2 - 1) + samples.at(n / 2)) / 2;
}

double medianOf(int count, const std::function<void()> &body,
                const std::function<void()> &settleFirst) {
    QList<double> samples;
    for (int i = 0; i < count; ++i) {
        // Settling runs before the timer starts, so it is never part of a sample.
        if (settleFirst)
            settleFirst();
        samples << milliseconds(body);
    }
    return median(samples);
}

void settle(int ms) {
    QTest::qWait(ms);
}

namespace {

// The KiB on the line that starts with field ("VmRSS:", "Pss:") of a /proc file.
long fieldKiB(const QString &file, const QByteArray &field) {
    // Example: "VmRSS:    123456 kB" gives 123456; an unreadable file or a missing field gives 0.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

long statusKiB(const QString &statusFile) {
    return fieldKiB(statusFile, "VmRSS:");
}

long pssKiB(const QString &pid) {
    return fieldKiB(QStringLiteral("/proc/%1/smaps_rollup").arg(pid), "Pss:");
}

// The parent of a process, from /proc/<pid>/stat ("pid (name) state ppid ...").
long parentOf(const QString &pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    // The name in parentheses may itself hold spaces or ')', so the split starts after the last
    // ')'; +2 skips ") ", leaving the state at index 0 and the parent at index 1.
    const QList<QByteArray> rest = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return rest.value(1).toLong();
}

// Every process this one started, and theirs.
QList<long> descendants() {
    QList<long> family{long(getpid())};
    bool grew = true;
    QList<long> found;
    // The /proc listing is read once, so processes started during the walk are not seen.
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    // Passes repeat until one adds nothing, because a child may be listed before its parent has
    // joined the family.
    while (grew) {
        grew = false;
        for (const QString &pid : pids) {
            bool number = false;
            const long p = pid.toLong(&number);
            if (!number || family.contains(p))
                continue;
            if (family.contains(parentOf(pid))) {
                family << p;
                // found leaves out this process itself, which stays only in family.
                found << p;
                grew = true;
            }
        }
    }
    return found;
}

} // namespace

long residentKiB() {
    return statusKiB(QStringLiteral("/proc/self/status"));
}

long descendantsResidentKiB() {
    long total = 0;
    for (long p : descendants())
        total += statusKiB(QStringLiteral("/proc/%1/status").arg(p));
    return total;
}

long proportionalKiB() {
    return pssKiB(QStringLiteral("self"));
}

long descendantsProportionalKiB() {
    long total = 0;
    for (long p : descendants())
        total += pssKiB(QString::number(p));
    return total;
}

namespace {

// User and system ticks of a process, from /proc/<pid>/stat.
long ticksOf(const QString &pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = f.readAll();
    // After "pid (name) ": state is field 3, utime 14 and stime 15.
    const QList<QByteArray> rest = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    // rest begins at field 3, so field k is rest[k - 3]: utime at 11, stime at 12.
    return rest.value(11).toLong() + rest.value(12).toLong();
}

} // namespace

double processorSeconds() {
    long ticks = ticksOf(QStringLiteral("self"));
    for (long p : descendants())
        ticks += ticksOf(QString::number(p));
    // Ticks become seconds through the clock rate, e.g. 250 ticks at 100 per second give 2.5 s.
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

void report(const QString &key, double value) {
    // Exactly one tab and six decimals, the form that Driver::results splits and parses.
    std::printf("%s\t%.6f\n", qPrintable(key), value);
    std::fflush(stdout);
}

namespace {

// An application-wide event filter, so it sees the events of every object, the widget's native
// window included, which is where Expose arrives.
class ExposeWatcher : public QObject {
public:
    ExposeWatcher(QWidget *widget, std::function<void()> done)
        : widget_(widget), done_(std::move(done)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // The comparison with watched comes before isExposed(), so a widget with no window handle
        // yet is never dereferenced.
        if (event->type() == QEvent::Expose && done_ && widget_->windowHandle() == watched &&
            widget_->windowHandle()->isExposed()) {
            // done_ is moved out and cleared before the call, so the callback runs once even if it
            // leads to another Expose.
            auto done = std::move(done_);
            done_ = nullptr;
            done();
        }
        // Returning false lets every event go on to its receiver unchanged.
        return false;
    }

private:
    QWidget *widget_;
    std::function<void()> done_;
};

} // namespace

void whenExposed(QWidget *widget, const std::function<void()> &done) {
    // Each call adds a separate watcher that stays installed after firing; until it fires it reads
    // the widget on every event, so the widget must outlive that moment.
    QCoreApplication::instance()->installEventFilter(
        new ExposeWatcher(widget, done)); // lives as long as the application
}

} // namespace Measure
