#pragma once

#include <QImage>

#include <functional>

class QElapsedTimer;
class WebBrowser;

// When a report view shows a page: the view's pixels, grabbed each time the engine's frame
// has been painted into the view, compared with the pixels of the settled page expected.
namespace ReportShown {

// The view's pixels now.
QImage pixels(WebBrowser *browser);

// Lets the event loop run until the browser's pixels stay the same for a while, and returns
// them.
QImage settled(WebBrowser *browser);

// Runs the event loop until a paint inside the browser that browser() names leaves it
// showing expected; returns the milliseconds on clock at the end of that paint, or -1 when
// it did not come within a few seconds.
double waitFor(const std::function<WebBrowser *()> &browser, const QImage &expected,
               const QElapsedTimer &clock);

} // namespace ReportShown
