#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>

// What a window manager sees of an X server's top-level windows: enough for a test to watch
// a real program's windows from outside and to close them as a user would.
class X11Windows {
public:
    struct Window {
        unsigned long id = 0;
        QString title;
        bool dialog = false;
        unsigned long transientFor = 0;
    };

    // Connects to the display (":1"); connected() tells whether it worked.
    explicit X11Windows(const QString &display);
    ~X11Windows();
    X11Windows(const X11Windows &) = delete;
    X11Windows &operator=(const X11Windows &) = delete;

    bool connected() const;
    // The top-level windows shown now (mapped and viewable).
    QList<Window> shown() const;
    // The programs' windows shown now, also those a window manager has put into its frames.
    QList<Window> clients() const;
    // What a window shows of itself.
    Window window(unsigned long id) const;
    // Where a window's top-left corner is on the screen.
    QPoint origin(unsigned long id) const;
    // The pixels of an area of a window as the X server has them; null when it cannot.
    QImage grab(unsigned long id, const QRect &area) const;
    // Asks a window to close, as the close button of its frame does (WM_DELETE_WINDOW).
    void close(unsigned long id) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
