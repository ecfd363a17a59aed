// Runs one instance for tst_singleinstance: helper <title> [umask]. Prints "acquired",
// "refused", "unanswered: <message>" or "unguarded: <message>"; with "umask", first how often
// taking the name set the process's umask ("umask set <n> times"). The first instance then
// prints "activated maximized=<0|1> minimized=<0|1>" whenever a later one asks for the front,
// and ends when its input closes.
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
std::atomic<int> umaskCalls{0};
}

// Every umask call of this process passes here: the umask is the whole process's, and other
// threads create files under it.
extern "C" mode_t umask(mode_t mask) noexcept {
    ++umaskCalls;
    return mode_t(::syscall(SYS_umask, mask));
}

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (app.arguments().size() < 2)
        return 2;
    const QString title = app.arguments().at(1);
    QApplication::setApplicationName(title); // as the program does

    QWidget window;
    window.setWindowTitle(title);
    window.showMaximized();
    window.showMinimized();

    SingleInstance instance;
    const int callsBefore = umaskCalls;
    const SingleInstance::Result result = instance.acquire(title);
    if (app.arguments().size() > 2 && app.arguments().at(2) == QLatin1String("umask"))
        std::printf("umask set %d times\n", umaskCalls - callsBefore);
    switch (result) {
    case SingleInstance::Result::Second:
        std::puts("refused");
        return 1;
    case SingleInstance::Result::NoAnswer:
        std::printf("unanswered: %s\n", instance.errorString().toUtf8().constData());
        return 4;
    case SingleInstance::Result::Unguarded:
        std::printf("unguarded: %s\n", instance.errorString().toUtf8().constData());
        return 3;
    case SingleInstance::Result::First:
        break;
    }
    instance.setWindow(&window);
    std::puts("acquired");
    std::fflush(stdout);

    QObject::connect(&instance, &SingleInstance::activationRequested, &app, [&] {
        std::printf("activated maximized=%d minimized=%d\n", int(window.isMaximized()),
                    int(window.isMinimized()));
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            app.quit();
    });
    return app.exec();
}
