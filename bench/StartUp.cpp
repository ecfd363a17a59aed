#include "StartUp.h"

#include "Measure.h"

#include "app/AnalysisTypeDialog.h"
#include "app/EntryPoint.h"
#include "app/MainWindow.h"
#include "comparison/CompareDialog.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/DisplayMode.h"

#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace StartUp {
namespace {

// The offscreen screen is 800x600: the Chinese edition would ask to switch and wait for an
// answer. Its check still runs, against a screen of the size it wants.
DisplayMode::Fake g_display{QSize(1024, 768)};

} // namespace

// As the entry point, with the probe that says when the main window is shown.
int shown(int &argc, char **argv, Edition edition) {
    Application app(argc, argv);
    Editions::activate(edition);
    Application::setApplicationName(QStringLiteral("Vantora分析程式"));
    std::unique_ptr<TCompareForm> compareForm;
    TMainForm *mainForm = EntryPoint::createForms(compareForm);
    if (!mainForm) {
        std::fprintf(stderr, "another instance runs\n");
        return 1;
    }
    Measure::whenExposed(mainForm, [] {
        std::printf("shown\n");
        std::fflush(stdout);
        // Ends every loop, the start dialog's too.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    });
    mainForm->showMaximized();
    Application::exec();
    delete mainForm;
    return 0;
}

int memory(int &argc, char **argv, Edition edition) {
    Application app(argc, argv);
    Dialogs::Scripted dialogs;
    Editions::activate(edition);
    Application::setApplicationName(QStringLiteral("Vantora分析程式"));
    std::unique_ptr<TCompareForm> compareForm;
    TMainForm *mainForm = EntryPoint::createForms(compareForm);
    if (!mainForm)
        return 1;
    mainForm->StartShown = 1;
    mainForm->showMaximized();
    Measure::settle(2000);
    Measure::report(QStringLiteral("rss_start"), double(Measure::residentKiB()));
    Measure::report(QStringLiteral("rss_start_helpers"), double(Measure::descendantsResidentKiB()));

    constexpr int Windows = 3;
    for (int i = 0; i < Windows; ++i) {
        ChoForm->setItemIndex(0);
        ChoForm->btn_okClick();
        Measure::settle(1500);
    }
    Measure::report(QStringLiteral("rss_windows"), double(Measure::residentKiB()));
    Measure::report(QStringLiteral("rss_windows_helpers"),
                    double(Measure::descendantsResidentKiB()));
    Measure::report(QStringLiteral("windows"), Windows);
    std::_Exit(0); // the open windows would ask before closing
}

} // namespace StartUp
