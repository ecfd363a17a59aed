#include "StartUp.h"

#include "Measure.h"
#include "ReportShown.h"

#include "analysis/AnalysisForm.h"

#include "app/AnalysisTypeDialog.h"
#include "app/EntryPoint.h"
#include "app/MainWindow.h"
#include "comparison/CompareDialog.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/DisplayMode.h"
#include "platform/WebBrowser.h"
#include "platform/WebEngineStart.h"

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
    // Without the start dialog, whose first paint starts the web engine, the main window's
    // does: the engine runs from the start, as for the user.
    WebEngineStart::startWhenShown(mainForm);
    mainForm->showMaximized();
    Measure::settle(2000);
    Measure::report(QStringLiteral("rss_start"), double(Measure::residentKiB()));
    Measure::report(QStringLiteral("rss_start_helpers"), double(Measure::descendantsResidentKiB()));

    // Resident sizes from the start to the third window; proportional sizes from the first
    // window to the last.
    constexpr int Windows = 3;
    constexpr int PssWindows = 5;
    for (int i = 1; i <= PssWindows; ++i) {
        ChoForm->setItemIndex(0);
        ChoForm->btn_okClick();
        auto *window = qobject_cast<AnalysisForm *>(mainForm->ActiveMDIChild());
        if (!window)
            qFatal("no analysis window");
        ReportShown::settled(window->CppWeb);
        Measure::settle(500);
        if (i == Windows) {
            Measure::report(QStringLiteral("rss_windows"), double(Measure::residentKiB()));
            Measure::report(QStringLiteral("rss_windows_helpers"),
                            double(Measure::descendantsResidentKiB()));
        }
        if (i == 1 || i == PssWindows) {
            const QString at = i == 1 ? QStringLiteral("first") : QStringLiteral("last");
            Measure::report(QStringLiteral("pss_") + at, double(Measure::proportionalKiB()));
            Measure::report(QStringLiteral("pss_helpers_") + at,
                            double(Measure::descendantsProportionalKiB()));
        }
    }
    Measure::report(QStringLiteral("windows"), Windows);
    Measure::report(QStringLiteral("pss_windows"), PssWindows - 1);
    std::_Exit(0); // the open windows would ask before closing
}

} // namespace StartUp
