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

template <typename Handler> auto guarded(TChiForm1 *form, Handler handler) {
    return [form, handler] { Application::guarded([form, handler] { (form->*handler)(); }); };
}

} // namespace

void TChiForm1::connectFieldHandlers() {
    connectField(edt_anaman, &TChiForm1::edt_anamanClick, &TChiForm1::edt_anamanMouseUp,
                 &TChiForm1::edt_anamanExit, &TChiForm1::edt_anamanKeyDown);
    connectField(edt_compan, &TChiForm1::edt_companClick, &TChiForm1::edt_companMouseUp,
                 &TChiForm1::edt_companExit, &TChiForm1::edt_companKeyDown);
    connectField(edt_jurisdict, &TChiForm1::edt_jurisdictClick, &TChiForm1::edt_jurisdictMouseUp,
                 &TChiForm1::edt_jurisdictExit, &TChiForm1::edt_jurisdictKeyDown);
    connectField(edt_anatime, &TChiForm1::edt_anatimeClick, &TChiForm1::edt_anatimeMouseUp,
                 &TChiForm1::edt_anatimeExit, &TChiForm1::edt_anatimeKeyDown);
    connectField(edt_FD, &TChiForm1::edt_FDClick, &TChiForm1::edt_FDMouseUp, &TChiForm1::edt_FDExit,
                 &TChiForm1::edt_FDKeyDown);
    connectField(edt_OD, &TChiForm1::edt_ODClick, &TChiForm1::edt_ODMouseUp, &TChiForm1::edt_ODExit,
                 &TChiForm1::edt_ODKeyDown);
    connectField(edt_anayear, &TChiForm1::edt_anayearClick, &TChiForm1::edt_anayearMouseUp,
                 &TChiForm1::edt_anayearExit, &TChiForm1::edt_anayearKeyDown);
    connectField(edt_prodescript, &TChiForm1::edt_prodescriptClick,
                 &TChiForm1::edt_prodescriptMouseUp, &TChiForm1::edt_prodescriptExit,
                 &TChiForm1::edt_prodescriptKeyDown);
    connectField(edt_lannum, &TChiForm1::edt_lannumClick, &TChiForm1::edt_lannumMouseUp,
                 &TChiForm1::edt_lannumExit, &TChiForm1::edt_lannumKeyDown);
    connectField(edt_width, &TChiForm1::edt_widthClick, &TChiForm1::edt_widthMouseUp,
                 &TChiForm1::edt_widthExit, &TChiForm1::edt_widthKeyDown);
    connectField(edt_shoulder, &TChiForm1::edt_shoulderClick, &TChiForm1::edt_shoulderMouseUp,
                 &TChiForm1::edt_shoulderExit, &TChiForm1::edt_shoulderKeyDown);
    connectField(edt_fwidth, &TChiForm1::edt_fwidthClick, &TChiForm1::edt_fwidthMouseUp,
                 &TChiForm1::edt_fwidthExit, &TChiForm1::edt_fwidthKeyDown);
    connectField(edt_pcu, &TChiForm1::edt_pcuClick, &TChiForm1::edt_pcuMouseUp,
                 &TChiForm1::edt_pcuExit, &TChiForm1::edt_pcuKeyDown);
    connectField(edt_heavy, &TChiForm1::edt_heavyClick, &TChiForm1::edt_heavyMouseUp,
                 &TChiForm1::edt_heavyExit, &TChiForm1::edt_heavyKeyDown);
    connectField(edt_fhv, &TChiForm1::edt_fhvClick, &TChiForm1::edt_fhvMouseUp,
                 &TChiForm1::edt_fhvExit, &TChiForm1::edt_fhvKeyDown);
    connectField(edt_adt, &TChiForm1::edt_adtClick, &TChiForm1::edt_adtMouseUp,
                 &TChiForm1::edt_adtExit, &TChiForm1::edt_adtKeyDown);
    connectField(edt_K, &TChiForm1::edt_KClick, &TChiForm1::edt_KMouseUp, &TChiForm1::edt_KExit,
                 &TChiForm1::edt_KKeyDown);
    connectField(edt_D, &TChiForm1::edt_DClick, &TChiForm1::edt_DMouseUp, &TChiForm1::edt_DExit,
                 &TChiForm1::edt_DKeyDown);
    connectField(edt_flow, &TChiForm1::edt_flowClick, &TChiForm1::edt_flowMouseUp,
                 &TChiForm1::edt_flowExit, &TChiForm1::edt_flowKeyDown);
    connectField(edt_PHF, &TChiForm1::edt_PHFClick, &TChiForm1::edt_PHFMouseUp,
                 &TChiForm1::edt_PHFExit, &TChiForm1::edt_PHFKeyDown);
    connectField(edt_p15flow, &TChiForm1::edt_p15flowClick, &TChiForm1::edt_p15flowMouseUp,
                 &TChiForm1::edt_p15flowExit, &TChiForm1::edt_p15flowKeyDown);
    connectField(edt_carrate, &TChiForm1::edt_carrateClick, &TChiForm1::edt_carrateMouseUp,
                 &TChiForm1::edt_carrateExit, &TChiForm1::edt_carrateKeyDown);
    connectUpDown(UD_lannum, &TChiForm1::UD_lannumClick);
    connectUpDown(UD_width, &TChiForm1::UD_widthClick);
    connectUpDown(UD_shoulder, &TChiForm1::UD_shoulderClick);
    connectUpDown(UD_pcu, &TChiForm1::UD_pcuClick);
    connectUpDown(UD_heavy, &TChiForm1::UD_heavyClick);
    connectUpDown(UD_PHF, &TChiForm1::UD_PHFClick);
    connectUpDown(UD_carrate, &TChiForm1::UD_carrateClick);
    connectUpDown(UD_K, &TChiForm1::UD_KClick);
    connectUpDown(UD_D, &TChiForm1::UD_DClick);
    connect(edt_flow, &QLineEdit::textChanged, this, guarded(this, &TChiForm1::edt_flowChange));
    connect(edt_adt, &QLineEdit::textChanged, this, guarded(this, &TChiForm1::edt_adtChange));
    connect(DateTimePicker, &QDateEdit::dateChanged, this,
            guarded(this, &TChiForm1::DateTimePickerChange));
    DateTimePicker->installEventFilter(this);
    connect(radgro_type, &RadioGroup::clicked, this, guarded(this, &TChiForm1::radgro_typeClick));
    // The user's choice only: the project reader sets the level itself.
    connect(cbo_lev, &QComboBox::activated, this, guarded(this, &TChiForm1::cbo_levChange));
    // Only the Chinese form has a key handler on the level box.
    if (!Editions::isEnglish())
        cbo_lev->installEventFilter(this);
}

void TChiForm1::edt_anamanClick() {
    FieldClick(edt_anaman);
}
void TChiForm1::edt_anamanMouseUp() {
    UpdateClipboardCommands(edt_anaman);
}
void TChiForm1::edt_anamanExit() {
    edt_anamanKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_anamanKeyDown(int key) {
    projectDataKey(Field::edt_anaman, key);
}
void TChiForm1::edt_companClick() {
    FieldClick(edt_compan);
}
void TChiForm1::edt_companMouseUp() {
    UpdateClipboardCommands(edt_compan);
}
void TChiForm1::edt_companExit() {
    edt_companKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_companKeyDown(int key) {
    projectDataKey(Field::edt_compan, key);
}
void TChiForm1::edt_jurisdictClick() {
    FieldClick(edt_jurisdict);
}
void TChiForm1::edt_jurisdictMouseUp() {
    UpdateClipboardCommands(edt_jurisdict);
}
void TChiForm1::edt_jurisdictExit() {
    edt_jurisdictKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_jurisdictKeyDown(int key) {
    projectDataKey(Field::edt_jurisdict, key);
}
void TChiForm1::edt_anatimeClick() {
    FieldClick(edt_anatime);
}
void TChiForm1::edt_anatimeMouseUp() {
    UpdateClipboardCommands(edt_anatime);
}
void TChiForm1::edt_anatimeExit() {
    edt_anatimeKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_anatimeKeyDown(int key) {
    projectDataKey(Field::edt_anatime, key);
}
void TChiForm1::edt_FDClick() {
    FieldClick(edt_FD);
}
void TChiForm1::edt_FDMouseUp() {
    UpdateClipboardCommands(edt_FD);
}
void TChiForm1::edt_FDExit() {
    edt_FDKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_FDKeyDown(int key) {
    projectDataKey(Field::edt_FD, key);
}
void TChiForm1::edt_ODClick() {
    FieldClick(edt_OD);
}
void TChiForm1::edt_ODMouseUp() {
    UpdateClipboardCommands(edt_OD);
}
void TChiForm1::edt_ODExit() {
    edt_ODKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_ODKeyDown(int key) {
    projectDataKey(Field::edt_OD, key);
}
void TChiForm1::edt_anayearClick() {
    FieldClick(edt_anayear);
}
void TChiForm1::edt_anayearMouseUp() {
    UpdateClipboardCommands(edt_anayear);
}
void TChiForm1::edt_anayearExit() {
    edt_anayearKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_anayearKeyDown(int key) {
    projectDataKey(Field::edt_anayear, key);
}
void TChiForm1::edt_prodescriptClick() {
    FieldClick(edt_prodescript);
}
void TChiForm1::edt_prodescriptMouseUp() {
    UpdateClipboardCommands(edt_prodescript);
}
void TChiForm1::edt_prodescriptExit() {
    edt_prodescriptKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_prodescriptKeyDown(int key) {
    projectDataKey(Field::edt_prodescript, key);
}
void TChiForm1::edt_lannumClick() {
    FieldClick(edt_lannum);
}
void TChiForm1::edt_lannumMouseUp() {
    UpdateClipboardCommands(edt_lannum);
}
void TChiForm1::edt_lannumExit() {
    edt_lannumKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_lannumKeyDown(int key) {
    commitKey(Field::edt_lannum, key);
}
void TChiForm1::edt_widthClick() {
    FieldClick(edt_width);
}
void TChiForm1::edt_widthMouseUp() {
    UpdateClipboardCommands(edt_width);
}
void TChiForm1::edt_widthExit() {
    edt_widthKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_widthKeyDown(int key) {
    commitKey(Field::edt_width, key);
}
void TChiForm1::edt_shoulderClick() {
    FieldClick(edt_shoulder);
}
void TChiForm1::edt_shoulderMouseUp() {
    UpdateClipboardCommands(edt_shoulder);
}
void TChiForm1::edt_shoulderExit() {
    edt_shoulderKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_shoulderKeyDown(int key) {
    commitKey(Field::edt_shoulder, key);
}
void TChiForm1::edt_fwidthClick() {
    FieldClick(edt_fwidth);
}
void TChiForm1::edt_fwidthMouseUp() {
    UpdateClipboardCommands(edt_fwidth);
}
void TChiForm1::edt_fwidthExit() {
    edt_fwidthKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_fwidthKeyDown(int key) {
    commitKey(Field::edt_fwidth, key);
}
void TChiForm1::edt_pcuClick() {
    FieldClick(edt_pcu);
}
void TChiForm1::edt_pcuMouseUp() {
    UpdateClipboardCommands(edt_pcu);
}
void TChiForm1::edt_pcuExit() {
    edt_pcuKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_pcuKeyDown(int key) {
    commitKey(Field::edt_pcu, key);
}
void TChiForm1::edt_heavyClick() {
    FieldClick(edt_heavy);
}
void TChiForm1::edt_heavyMouseUp() {
    UpdateClipboardCommands(edt_heavy);
}
void TChiForm1::edt_heavyExit() {
    edt_heavyKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_heavyKeyDown(int key) {
    commitKey(Field::edt_heavy, key);
}
void TChiForm1::edt_fhvClick() {
    FieldClick(edt_fhv);
}
void TChiForm1::edt_fhvMouseUp() {
    UpdateClipboardCommands(edt_fhv);
}
void TChiForm1::edt_fhvExit() {
    edt_fhvKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_fhvKeyDown(int key) {
    commitKey(Field::edt_fhv, key);
}
void TChiForm1::edt_adtClick() {
    FieldClick(edt_adt);
}
void TChiForm1::edt_adtMouseUp() {
    UpdateClipboardCommands(edt_adt);
}
void TChiForm1::edt_adtExit() {
    edt_adtKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_adtKeyDown(int key) {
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
void TChiForm1::edt_flowClick() {
    FieldClick(edt_flow);
}
void TChiForm1::edt_flowMouseUp() {
    UpdateClipboardCommands(edt_flow);
}
void TChiForm1::edt_flowExit() {
    edt_flowKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_flowKeyDown(int key) {
    commitKey(Field::edt_flow, key);
}
void TChiForm1::edt_PHFClick() {
    FieldClick(edt_PHF);
}
void TChiForm1::edt_PHFMouseUp() {
    UpdateClipboardCommands(edt_PHF);
}
void TChiForm1::edt_PHFExit() {
    edt_PHFKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_PHFKeyDown(int key) {
    commitKey(Field::edt_PHF, key);
}
void TChiForm1::edt_p15flowClick() {
    FieldClick(edt_p15flow);
}
void TChiForm1::edt_p15flowMouseUp() {
    UpdateClipboardCommands(edt_p15flow);
}
void TChiForm1::edt_p15flowExit() {
    edt_p15flowKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_p15flowKeyDown(int key) {
    commitKey(Field::edt_p15flow, key);
}
void TChiForm1::edt_carrateClick() {
    FieldClick(edt_carrate);
}
void TChiForm1::edt_carrateMouseUp() {
    UpdateClipboardCommands(edt_carrate);
}
void TChiForm1::edt_carrateExit() {
    edt_carrateKeyDown(Qt::Key_Return);
}
void TChiForm1::edt_carrateKeyDown(int key) {
    commitKey(Field::edt_carrate, key);
}
// In this window Q and ADT count once committed, by their key handlers.
void TChiForm1::edt_flowChange() {}
void TChiForm1::edt_adtChange() {}
void TChiForm1::UD_lannumClick() {
    clickUpDown(Field::UD_lannum);
}
void TChiForm1::UD_widthClick() {
    clickUpDown(Field::UD_width);
}
void TChiForm1::UD_shoulderClick() {
    clickUpDown(Field::UD_shoulder);
}
void TChiForm1::UD_pcuClick() {
    clickUpDown(Field::UD_pcu);
}
void TChiForm1::UD_heavyClick() {
    clickUpDown(Field::UD_heavy);
}
void TChiForm1::UD_PHFClick() {
    clickUpDown(Field::UD_PHF);
}
void TChiForm1::UD_carrateClick() {
    clickUpDown(Field::UD_carrate);
}
void TChiForm1::UD_KClick() {
    clickUpDown(Field::UD_K);
}
void TChiForm1::UD_DClick() {
    clickUpDown(Field::UD_D);
}
void TChiForm1::DateTimePickerChange() {
    replay(InputRules::dateChanged());
}
void TChiForm1::DateTimePickerKeyDown(int key) {
    projectDataKey(Field::DateTimePicker, key);
}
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
void TChiForm1::cbo_levKeyDown(int key) {
    if (key == Qt::Key_F1)
        HtmlHelp::displayContext(HelpPath, HelpContexts::lookup("cbo_lev", Edition::Chinese,
                                                                HelpContexts::Window::Planning));
}
