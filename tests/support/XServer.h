#pragma once

#include <QProcess>
#include <QString>

// A private X server (Xvfb) for programs under test, closed with the test.
class XServer {
public:
    // screen: width x height x depth, e.g. "1024x768x24".
    explicit XServer(const QString &screen);
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // False when no Xvfb is installed.
    bool found() const { return found_; }
    // ":N", or empty when the server did not start.
    QString display() const { return display_; }
    // Why no program can be shown on the server (a test skips for it), or empty.
    QString unavailable() const;
    // This process's environment for a program shown on the server.
    QProcessEnvironment environment() const;
    // Runs a function of this test program ("function" or "function:row") in a child shown on
    // the server, with VANTORA_ON_XSERVER set. Empty when it passed; else what it said (its
    // failures, or all it wrote when it names none).
    QByteArray runTestFunction(const QString &function, int timeoutMs) const;
    // True in such a child: a test that starts one skips there.
    static bool inChild();
    void stop();

private:
    QProcess process_;
    bool found_ = false;
    QString display_;
};
