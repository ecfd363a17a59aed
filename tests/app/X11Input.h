#pragma once

#include <QPoint>

#include <memory>

// A user's clicks and keys on an X server's windows from outside the program, through XTest,
// as a mouse and a keyboard give them.
class X11Input {
public:
    explicit X11Input(const QString &display);
    ~X11Input();
    X11Input(const X11Input &) = delete;
    X11Input &operator=(const X11Input &) = delete;

    bool connected() const;
    // count clicks of the left button at a point of the window (its own coordinates).
    void click(unsigned long window, QPoint at, int count = 1) const;
    // Gives the window the keyboard, as a window manager does when the user picks it, and
    // presses the key (an X key name such as "q"), with Ctrl when asked.
    void key(unsigned long window, const char *name, bool control = false) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
