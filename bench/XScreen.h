#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <thread>

class QEventLoop;

// The benchmark's own connections to the X server the program runs on: the user's keys and
// clicks go through XTest, as a keyboard's and a mouse's would, and the pixels are read back
// from the server, as they are on the screen.
namespace XScreen {

// Nanoseconds of the monotonic clock, the same in every process of the machine.
std::int64_t now();

class Connection;

// Keys and clicks of the user.
class Input {
public:
    Input();
    ~Input();
    bool ok() const;
    // A key (an X key symbol, such as XK_0 or XK_Return) pressed and released, while the
    // held keys (such as XK_Control_L) are down.
    void key(unsigned long keysym, std::initializer_list<unsigned long> held = {});
    // Keys for the digits and the point of a number.
    void type(const QString &text);
    // The left button pressed and released at a point of the screen, once or twice.
    void click(QPoint at, int count = 1);
    // Turns the wheel by notches (positive: down the page) with the pointer at a point.
    void wheel(QPoint at, int notches);

private:
    std::unique_ptr<Connection> x_;
};

// The pixels of an area of the screen.
class Grabber {
public:
    Grabber();
    ~Grabber();
    bool ok() const;
    QImage grab(const QRect &area);

private:
    friend class Watch;
    std::unique_ptr<Connection> x_;
};

// Waits, on a thread of its own, until an area of the screen shows the expected pixels:
// after each change the X server reports on the screen (damage), the area is read back and
// compared. Only the parts are compared when some are given (in the area's coordinates).
class Watch {
public:
    Watch(const QRect &area, const QImage &expected, const QList<QRect> &parts = {});
    ~Watch();
    // Runs Qt's event loop until the area shows the pixels, and returns the monotonic time
    // (now()) at which they were read back, or -1 when they did not come within timeoutMs.
    std::int64_t wait(int timeoutMs = 15000);
    // Whether the watch has ended (shown, or stopped).
    bool done() const { return stop_; }
    // Ends the watch and returns what wait() would.
    std::int64_t join();

private:
    void run();
    Grabber grabber_;
    QRect area_;
    QImage expected_;
    QList<QRect> parts_;
    std::atomic<bool> stop_{false};
    // Set once the thread watches the screen; the constructor waits for it.
    std::mutex armedMutex_;
    std::condition_variable armedChanged_;
    bool armed_ = false;
    std::atomic<std::int64_t> shown_{-1};
    std::atomic<QEventLoop *> loop_{nullptr};
    std::thread thread_;
};

// Whether the images show the same pixels (in the parts only, when some are given).
bool samePixels(const QImage &a, const QImage &b, const QList<QRect> &parts = {});

// Grabs the area until it stays the same over three reads 300 ms apart, running Qt's event
// loop meanwhile, and returns it.
QImage settled(Grabber &grabber, const QRect &area, const QList<QRect> &parts = {});

// The X server's name for the renderer of OpenGL as Qt gets it, or why there is none.
QString openGLRenderer();

} // namespace XScreen
