/*
 * Sets up the application and the build's edition, has EntryPoint create the forms and runs the
 * event loop with the main window maximized; exceptions are shown, and the exit status is always
 * 0.
 */
#include "app/EntryPoint.h"
#include "app/MainWindow.h"
#include "comparison/CompareDialog.h"
#include "platform/Application.h"
#include "platform/Edition.h"

#include <memory>

int main(int argc, char **argv) {
    Application app(argc, argv);
    Editions::activate(VANTORA_ENGLISH_EDITION ? Edition::English : Edition::Chinese);
    Application::setApplicationName(QStringLiteral("Vantora分析程式"));
    try {
        std::unique_ptr<TCompareForm> compareForm;
        TMainForm *mainForm = EntryPoint::createForms(compareForm);
        // A null main form ends the program at once, without entering the event loop.
        if (!mainForm)
            return 0;
        mainForm->showMaximized();
        Application::exec();
    } catch (...) {
        Application::showCurrentException();
    }
    return 0;
}
