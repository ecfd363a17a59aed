#pragma once

#include <QApplication>

#include <functional>

// The application object: an exception that escapes an event handler is shown in the
// standard exception box instead of ending the program.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Runs a slot body; an exception is shown in the exception box. Use for slots
    // connected to signals, where an exception must not cross Qt's code.
    static void guarded(const std::function<void()> &body);
    // Shows the exception currently being handled.
    static void showCurrentException();
};
