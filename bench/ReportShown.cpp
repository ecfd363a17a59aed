#include "ReportShown.h"

#include "Measure.h"

#include "platform/WebBrowser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstring>

namespace ReportShown {
namespace {

constexpr int TimeoutMs = 10000;

// The same pixels where both images have them, whatever else the images say of themselves:
// a new window's view may differ by a few pixels in height from the one before.
bool samePixels(const QImage &a, const QImage &b) {
    const int width = qMin(a.width(), b.width());
    const int height = qMin(a.height(), b.height());
    if (width < a.width() * 9 / 10 || height < a.height() * 9 / 10)
        return false;
    const auto bytes = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), bytes) != 0)
            return false;
    return true;
}

bool inside(QObject *object, WebBrowser *browser) {
    for (; object; object = object->parent())
        if (object == browser)
            return true;
    return false;
}

// Sees every paint of a widget inside the browser and, once that paint is done, compares
// the browser's pixels with those expected.
class PaintWatcher : public QObject {
public:
    PaintWatcher(std::function<WebBrowser *()> browser, QImage expected, const QElapsedTimer &clock,
                 QEventLoop &loop)
        : browser_(std::move(browser)), expected_(std::move(expected)), clock_(clock), loop_(loop) {
    }

    double shownMs = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Paint || grabbing_ || checkPending_ || shownMs >= 0)
            return false;
        WebBrowser *browser = browser_();
        if (!browser || !inside(watched, browser))
            return false;
        checkPending_ = true;
        // Queued: the check runs once this paint has been delivered.
        QTimer::singleShot(0, this, [this, target = QPointer<WebBrowser>(browser)] {
            checkPending_ = false;
            if (!target || shownMs >= 0)
                return;
            const double ms = double(clock_.nsecsElapsed()) / 1e6;
            grabbing_ = true; // the grab paints too
            const bool same = samePixels(pixels(target), expected_);
            grabbing_ = false;
            if (same) {
                shownMs = ms;
                loop_.quit();
            }
        });
        return false;
    }

private:
    std::function<WebBrowser *()> browser_;
    QImage expected_;
    const QElapsedTimer &clock_;
    QEventLoop &loop_;
    bool grabbing_ = false;
    bool checkPending_ = false;
};

} // namespace

QImage pixels(WebBrowser *browser) {
    // The grab's format depends on how the view was drawn; the pixels are what count.
    return browser->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage settled(WebBrowser *browser) {
    QImage last = pixels(browser);
    for (int same = 0; same < 3;) {
        Measure::settle(300);
        const QImage now = pixels(browser);
        same = samePixels(now, last) ? same + 1 : 0;
        last = now;
    }
    return last;
}

double waitFor(const std::function<WebBrowser *()> &browser, const QImage &expected,
               const QElapsedTimer &clock) {
    QEventLoop loop;
    PaintWatcher watcher(browser, expected, clock, loop);
    QCoreApplication::instance()->installEventFilter(&watcher);
    QTimer::singleShot(TimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::instance()->removeEventFilter(&watcher);
    return watcher.shownMs;
}

} // namespace ReportShown
