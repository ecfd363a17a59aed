#include "app/About.h"
#include "app/AnalysisTypeDialog.h"
#include "app/MainWindow.h"
#include "app/StartDialog.h"
#include "comparison/CompareDialog.h"
#include "platform/Application.h"
#include "platform/Edition.h"

#include <memory>

int main(int argc, char **argv) {
    Application app(argc, argv);
    Editions::activate(VANTORA_ENGLISH_EDITION ? Edition::English : Edition::Chinese);
    Application::setApplicationName(QStringLiteral("Vantora分析程式"));
    try {
        auto *mainForm = new TMainForm;
        if (!mainForm->FormCreate()) {
            // Another instance runs and was brought to the front.
            delete mainForm;
            return 0;
        }
        AboutBox = new TAboutBox;
        ChoForm = new TChoForm;
        mainForm->setAttribute(Qt::WA_DeleteOnClose);
        new TStartForm(mainForm);
        // Its web view must go before the application does.
        const std::unique_ptr<TCompareForm> compareForm(
            Editions::isEnglish() ? nullptr : (CompareForm = new TCompareForm));
        mainForm->showMaximized();
        Application::exec();
    } catch (...) {
        Application::showCurrentException();
    }
    return 0;
}
