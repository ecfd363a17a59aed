// Saves one file for tst_savefile under a condition the test process cannot undo:
//   savefile_helper [--limit <bytes>] [--nobody] <writer> <path>
// --limit caps the size of any file this process writes (SIGXFSZ ignored, so the write
// fails with EFBIG); --nobody drops root to the unprivileged user 65534 first. Prints the
// program's message and ends with 1 when the save failed, 0 when it succeeded, 3 when the
// user could not be dropped.
#include "platform/savefile_writers.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <grp.h>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

int main(int argc, char *argv[]) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.size() >= 2 && args.first() == QLatin1String("--limit")) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(args.at(1).toLongLong());
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        args = args.mid(2);
    }
    if (!args.isEmpty() && args.first() == QLatin1String("--nobody")) {
        // A system without that user (some containers) cannot run the case: say so.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 3;
        args.removeFirst();
    }
    if (args.size() != 2)
        return 2;
    // Widgets for the chart only: an unprivileged user has no runtime folder for them.
    std::unique_ptr<QCoreApplication> app;
    if (args.at(0) == QLatin1String("chart"))
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    const QString message = SaveWriters::save(args.at(0), args.at(1));
    std::puts(message.isEmpty() ? "saved" : message.toLocal8Bit().constData());
    return message.isEmpty() ? 0 : 1;
}
