#include "app/EntryPoint.h"

#include "app/About.h"
#include "app/AnalysisTypeDialog.h"
#include "app/MainWindow.h"
#include "app/StartDialog.h"
#include "comparison/CompareDialog.h"
#include "platform/Edition.h"
#include "platform/WebEngineStart.h"

namespace EntryPoint {

TMainForm *createForms(std::unique_ptr<TCompareForm> &compareForm) {
    auto *mainForm = new TMainForm;
    if (!mainForm->FormCreate()) {
        delete mainForm;
        return nullptr;
    }
    AboutBox = new TAboutBox;
    ChoForm = new TChoForm;
    mainForm->setAttribute(Qt::WA_DeleteOnClose);
    new TStartForm(mainForm);
    if (!Editions::isEnglish())
        compareForm.reset(CompareForm = new TCompareForm);
    // The web engine starts once the start dialog is drawn: the dialog is on the screen and
    // answers at once, and the engine is up while the user reads it, before the first
    // analysis window needs it.
    WebEngineStart::startWhenShown(StartForm);
    return mainForm;
}

} // namespace EntryPoint
