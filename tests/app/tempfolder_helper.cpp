// One run's start-up work on the temporary folder, for tst_mainwindow: prepares the folder
// as the program does at start-up, prints the stand-in folder (empty line when there is
// none) and stays until its input ends. Killed, it leaves its stand-in behind as a killed
// program does.
#include "platform/TempFolder.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    TempFolder::prepare();
    std::puts(TempFolder::standIn().toLocal8Bit().constData());
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
