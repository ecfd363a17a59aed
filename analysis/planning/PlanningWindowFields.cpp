// The planning window's field handlers.
#include "analysis/planning/PlanningWindow.h"

#include "analysis/HelpContexts.h"
#include "analysis/operational/InputRules.h"
#include "analysis/planning/PlanningModel.h"

#include "platform/Application.h"
#include "platform/Edit.h"
#include "platform/Edition.h"
#include "platform/HtmlHelp.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

namespace {

using Field = InputRules::Control;

// Wraps a member-function pointer in a slot with no arguments that runs it on the form inside
// Application::guarded. The form pointer is captured as it is, so each connect below passes this
// as the context object; Qt then drops the connection when the form is destroyed.
template <typename Handler> auto guarded(TChiForm1 *form, Handler handler) {
    return [form, handler] { Application::guarded([form, handler] { (form->*handler)(); }); };
}

} // namespace

// The shared handlers are connected first, then each of ADT, K and D gets its click, mouse-up,
// exit and key handlers, and K and D their up-downs.
void TChiForm1::connectFieldHandlers() {
    connectSharedFieldHandlers();
    connectField(edt_adt, &TChiForm1::edt_adtClick, &TChiForm1::edt_adtMouseUp,
                 &TChiForm1::edt_adtExit, &TChiForm1::edt_adtKeyDown);
    connectField(edt_K, &TChiForm1::edt_KClick, &TChiForm1::edt_KMouseUp, &TChiForm1::edt_KExit,
                 &TChiForm1::edt_KKeyDown);
    connectField(edt_D, &TChiForm1::edt_DClick, &TChiForm1::edt_DMouseUp, &TChiForm1::edt_DExit,
                 &TChiForm1::edt_DKeyDown);
    connectUpDown(UD_K, &TChiForm1::UD_KClick);
    connectUpDown(UD_D, &TChiForm1::UD_DClick);
    connect(edt_flow, &QLineEdit::textChanged, this, guarded(this, &TChiForm1::edt_flowChange));
    connect(edt_adt, &QLineEdit::textChanged, this, guarded(this, &TChiForm1::edt_adtChange));
    // Events of the date picker go through this window's eventFilter.
    DateTimePicker->installEventFilter(this);
    connect(radgro_type, &RadioGroup::clicked, this, guarded(this, &TChiForm1::radgro_typeClick));
    // The user's choice only: the project reader sets the level itself.
    connect(cbo_lev, &QComboBox::activated, this, guarded(this, &TChiForm1::cbo_levChange));
    // Only the Chinese form has a key handler on the level box.
    if (!Editions::isEnglish())
        cbo_lev->installEventFilter(this);
}

void TChiForm1::edt_adtClick() {
    FieldClick(edt_adt);
}
void TChiForm1::edt_adtMouseUp() {
    UpdateClipboardCommands(edt_adt);
}
// Leaving the field commits it as Return would, so a value typed and then left by mouse or Tab
// still counts.
void TChiForm1::edt_adtExit() {
    edt_adtKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_adtKeyDown(int key) {
    // Hands the key to the shared commit path under this field's InputRules control, which decides
    // what the key does.
    commitKey(Field::edt_adt, key);
}
void TChiForm1::edt_KClick() {
    FieldClick(edt_K);
}
void TChiForm1::edt_KMouseUp() {
    UpdateClipboardCommands(edt_K);
}
void TChiForm1::edt_KExit() {
    edt_KKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_KKeyDown(int key) {
    commitKey(Field::edt_K, key);
}
void TChiForm1::edt_DClick() {
    FieldClick(edt_D);
}
void TChiForm1::edt_DMouseUp() {
    UpdateClipboardCommands(edt_D);
}
void TChiForm1::edt_DExit() {
    edt_DKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_DKeyDown(int key) {
    commitKey(Field::edt_D, key);
}
// In this window Q and ADT count once committed, by their key handlers.
void TChiForm1::edt_flowChange() {}
void TChiForm1::edt_adtChange() {}
// The up-down is passed to the shared path by its own control id, not by its edit's id.
void TChiForm1::UD_KClick() {
    clickUpDown(Field::UD_K);
}
void TChiForm1::UD_DClick() {
    clickUpDown(Field::UD_D);
}
// The flag is set before anything else. Only index 0 (planning) enables the five demand controls.
// Choosing design (index 1) greys out ADT, K, D and both up-downs but keeps their text. While
// fillingFromFile is set, a click from the project reader does not rewrite the report.
void TChiForm1::radgro_typeClick() {
    TypeChanged = 1;
    // ADT, K and D make the design-hour flow of the planning variant only; their values stay.
    const bool planning = radgro_type->ItemIndex() == 0;
    for (QWidget *w : std::initializer_list<QWidget *>{edt_adt, edt_K, UD_K, edt_D, UD_D})
        w->setEnabled(planning);
    // The report shows the variant; the results do not depend on it.
    if (!fillingFromFile)
        WriteHtmlReport();
}
// The level's text is looked up together with the current ServiceFlow, and the label then shows
// the result. The change is always marked, but results and report are rebuilt only when AutoMode
// is 1.
void TChiForm1::cbo_levChange() {
    LevelChanged = 1;
    ServiceFlow = PlanningModel::ServiceFlow(cbo_lev->currentText(), ServiceFlow);
    lab_msf->setText(PlanningModel::ServiceFlowText(ServiceFlow));
    MarkModified();
    if (AutoMode == 1) {
        ComputeAnalysis();
        WriteHtmlReport();
    }
}
// Only F1 is handled: it opens the help context for cbo_lev in the Chinese edition's planning
// window. Other keys pass by.
void TChiForm1::cbo_levKeyDown(int key) {
    if (key == Qt::Key_F1)
        HtmlHelp::displayContext(HelpPath, HelpContexts::lookup("cbo_lev", Edition::Chinese,
                                                                HelpContexts::Window::Planning));
}
