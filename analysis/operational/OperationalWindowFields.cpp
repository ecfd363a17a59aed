// The operational window's field handlers.
#include "analysis/operational/OperationalWindow.h"

#include "platform/Application.h"
#include "platform/Edit.h"
#include "platform/UpDown.h"

#include <QApplication>
#include <QDateEdit>

using Field = InputRules::Control;

namespace {

template <typename T> T *control(const TChiForm *form, Field c) {
    T *widget = form->findChild<T *>(InputRules::objectName(c));
    Q_ASSERT(widget);
    return widget;
}

template <typename Handler> auto guarded(TChiForm *form, Handler handler) {
    return [form, handler] { Application::guarded([form, handler] { (form->*handler)(); }); };
}

} // namespace

void TChiForm::connectFieldHandlers() {
    connectField(edt_anaman, &TChiForm::edt_anamanClick, &TChiForm::edt_anamanMouseUp,
                 &TChiForm::edt_anamanExit, &TChiForm::edt_anamanKeyDown);
    connectField(edt_compan, &TChiForm::edt_companClick, &TChiForm::edt_companMouseUp,
                 &TChiForm::edt_companExit, &TChiForm::edt_companKeyDown);
    connectField(edt_jurisdict, &TChiForm::edt_jurisdictClick, &TChiForm::edt_jurisdictMouseUp,
                 &TChiForm::edt_jurisdictExit, &TChiForm::edt_jurisdictKeyDown);
    connectField(edt_anatime, &TChiForm::edt_anatimeClick, &TChiForm::edt_anatimeMouseUp,
                 &TChiForm::edt_anatimeExit, &TChiForm::edt_anatimeKeyDown);
    connectField(edt_FD, &TChiForm::edt_FDClick, &TChiForm::edt_FDMouseUp, &TChiForm::edt_FDExit,
                 &TChiForm::edt_FDKeyDown);
    connectField(edt_OD, &TChiForm::edt_ODClick, &TChiForm::edt_ODMouseUp, &TChiForm::edt_ODExit,
                 &TChiForm::edt_ODKeyDown);
    connectField(edt_anayear, &TChiForm::edt_anayearClick, &TChiForm::edt_anayearMouseUp,
                 &TChiForm::edt_anayearExit, &TChiForm::edt_anayearKeyDown);
    connectField(edt_prodescript, &TChiForm::edt_prodescriptClick,
                 &TChiForm::edt_prodescriptMouseUp, &TChiForm::edt_prodescriptExit,
                 &TChiForm::edt_prodescriptKeyDown);
    connectField(edt_lannum, &TChiForm::edt_lannumClick, &TChiForm::edt_lannumMouseUp,
                 &TChiForm::edt_lannumExit, &TChiForm::edt_lannumKeyDown);
    connectField(edt_width, &TChiForm::edt_widthClick, &TChiForm::edt_widthMouseUp,
                 &TChiForm::edt_widthExit, &TChiForm::edt_widthKeyDown);
    connectField(edt_shoulder, &TChiForm::edt_shoulderClick, &TChiForm::edt_shoulderMouseUp,
                 &TChiForm::edt_shoulderExit, &TChiForm::edt_shoulderKeyDown);
    connectField(edt_fwidth, &TChiForm::edt_fwidthClick, &TChiForm::edt_fwidthMouseUp,
                 &TChiForm::edt_fwidthExit, &TChiForm::edt_fwidthKeyDown);
    connectField(edt_pcu, &TChiForm::edt_pcuClick, &TChiForm::edt_pcuMouseUp,
                 &TChiForm::edt_pcuExit, &TChiForm::edt_pcuKeyDown);
    connectField(edt_heavy, &TChiForm::edt_heavyClick, &TChiForm::edt_heavyMouseUp,
                 &TChiForm::edt_heavyExit, &TChiForm::edt_heavyKeyDown);
    connectField(edt_fhv, &TChiForm::edt_fhvClick, &TChiForm::edt_fhvMouseUp,
                 &TChiForm::edt_fhvExit, &TChiForm::edt_fhvKeyDown);
    connectField(edt_flow, &TChiForm::edt_flowClick, &TChiForm::edt_flowMouseUp,
                 &TChiForm::edt_flowExit, &TChiForm::edt_flowKeyDown);
    connectField(edt_PHF, &TChiForm::edt_PHFClick, &TChiForm::edt_PHFMouseUp,
                 &TChiForm::edt_PHFExit, &TChiForm::edt_PHFKeyDown);
    connectField(edt_p15flow, &TChiForm::edt_p15flowClick, &TChiForm::edt_p15flowMouseUp,
                 &TChiForm::edt_p15flowExit, &TChiForm::edt_p15flowKeyDown);
    connectField(edt_carrate, &TChiForm::edt_carrateClick, &TChiForm::edt_carrateMouseUp,
                 &TChiForm::edt_carrateExit, &TChiForm::edt_carrateKeyDown);
    connectUpDown(UD_lannum, &TChiForm::UD_lannumClick);
    connectUpDown(UD_width, &TChiForm::UD_widthClick);
    connectUpDown(UD_shoulder, &TChiForm::UD_shoulderClick);
    connectUpDown(UD_pcu, &TChiForm::UD_pcuClick);
    connectUpDown(UD_heavy, &TChiForm::UD_heavyClick);
    connectUpDown(UD_PHF, &TChiForm::UD_PHFClick);
    connectUpDown(UD_carrate, &TChiForm::UD_carrateClick);
    connect(edt_flow, &QLineEdit::textChanged, this, [this] {
        // Inside a handler that writes the flow, an error here stops that handler, as the
        // write would have raised it there.
        if (replaying_ == 0) {
            Application::guarded([this] { edt_flowChange(); });
            return;
        }
        try {
            edt_flowChange();
        } catch (...) {
            flowChangeError_ = std::current_exception();
        }
    });
    connect(DateTimePicker, &QDateEdit::dateChanged, this,
            guarded(this, &TChiForm::DateTimePickerChange));
    DateTimePicker->installEventFilter(this);
}

void TChiForm::edt_anamanClick() {
    FieldClick(edt_anaman);
}
void TChiForm::edt_anamanMouseUp() {
    UpdateClipboardCommands(edt_anaman);
}
void TChiForm::edt_anamanExit() {
    edt_anamanKeyDown(Qt::Key_Return);
}
void TChiForm::edt_anamanKeyDown(int key) {
    projectDataKey(Field::edt_anaman, key);
}
void TChiForm::edt_companClick() {
    FieldClick(edt_compan);
}
void TChiForm::edt_companMouseUp() {
    UpdateClipboardCommands(edt_compan);
}
void TChiForm::edt_companExit() {
    edt_companKeyDown(Qt::Key_Return);
}
void TChiForm::edt_companKeyDown(int key) {
    projectDataKey(Field::edt_compan, key);
}
void TChiForm::edt_jurisdictClick() {
    FieldClick(edt_jurisdict);
}
void TChiForm::edt_jurisdictMouseUp() {
    UpdateClipboardCommands(edt_jurisdict);
}
void TChiForm::edt_jurisdictExit() {
    edt_jurisdictKeyDown(Qt::Key_Return);
}
void TChiForm::edt_jurisdictKeyDown(int key) {
    projectDataKey(Field::edt_jurisdict, key);
}
void TChiForm::edt_anatimeClick() {
    FieldClick(edt_anatime);
}
void TChiForm::edt_anatimeMouseUp() {
    UpdateClipboardCommands(edt_anatime);
}
void TChiForm::edt_anatimeExit() {
    edt_anatimeKeyDown(Qt::Key_Return);
}
void TChiForm::edt_anatimeKeyDown(int key) {
    projectDataKey(Field::edt_anatime, key);
}
void TChiForm::edt_FDClick() {
    FieldClick(edt_FD);
}
void TChiForm::edt_FDMouseUp() {
    UpdateClipboardCommands(edt_FD);
}
void TChiForm::edt_FDExit() {
    edt_FDKeyDown(Qt::Key_Return);
}
void TChiForm::edt_FDKeyDown(int key) {
    projectDataKey(Field::edt_FD, key);
}
void TChiForm::edt_ODClick() {
    FieldClick(edt_OD);
}
void TChiForm::edt_ODMouseUp() {
    UpdateClipboardCommands(edt_OD);
}
void TChiForm::edt_ODExit() {
    edt_ODKeyDown(Qt::Key_Return);
}
void TChiForm::edt_ODKeyDown(int key) {
    projectDataKey(Field::edt_OD, key);
}
void TChiForm::edt_anayearClick() {
    FieldClick(edt_anayear);
}
void TChiForm::edt_anayearMouseUp() {
    UpdateClipboardCommands(edt_anayear);
}
void TChiForm::edt_anayearExit() {
    edt_anayearKeyDown(Qt::Key_Return);
}
void TChiForm::edt_anayearKeyDown(int key) {
    projectDataKey(Field::edt_anayear, key);
}
void TChiForm::edt_prodescriptClick() {
    FieldClick(edt_prodescript);
}
void TChiForm::edt_prodescriptMouseUp() {
    UpdateClipboardCommands(edt_prodescript);
}
void TChiForm::edt_prodescriptExit() {
    edt_prodescriptKeyDown(Qt::Key_Return);
}
void TChiForm::edt_prodescriptKeyDown(int key) {
    projectDataKey(Field::edt_prodescript, key);
}
void TChiForm::edt_lannumClick() {
    FieldClick(edt_lannum);
}
void TChiForm::edt_lannumMouseUp() {
    UpdateClipboardCommands(edt_lannum);
}
void TChiForm::edt_lannumExit() {
    edt_lannumKeyDown(Qt::Key_Return);
}
void TChiForm::edt_lannumKeyDown(int key) {
    commitKey(Field::edt_lannum, key);
}
void TChiForm::edt_widthClick() {
    FieldClick(edt_width);
}
void TChiForm::edt_widthMouseUp() {
    UpdateClipboardCommands(edt_width);
}
void TChiForm::edt_widthExit() {
    edt_widthKeyDown(Qt::Key_Return);
}
void TChiForm::edt_widthKeyDown(int key) {
    commitKey(Field::edt_width, key);
}
void TChiForm::edt_shoulderClick() {
    FieldClick(edt_shoulder);
}
void TChiForm::edt_shoulderMouseUp() {
    UpdateClipboardCommands(edt_shoulder);
}
void TChiForm::edt_shoulderExit() {
    edt_shoulderKeyDown(Qt::Key_Return);
}
void TChiForm::edt_shoulderKeyDown(int key) {
    commitKey(Field::edt_shoulder, key);
}
void TChiForm::edt_fwidthClick() {
    FieldClick(edt_fwidth);
}
void TChiForm::edt_fwidthMouseUp() {
    UpdateClipboardCommands(edt_fwidth);
}
void TChiForm::edt_fwidthExit() {
    edt_fwidthKeyDown(Qt::Key_Return);
}
void TChiForm::edt_fwidthKeyDown(int key) {
    commitKey(Field::edt_fwidth, key);
}
void TChiForm::edt_pcuClick() {
    FieldClick(edt_pcu);
}
void TChiForm::edt_pcuMouseUp() {
    UpdateClipboardCommands(edt_pcu);
}
void TChiForm::edt_pcuExit() {
    edt_pcuKeyDown(Qt::Key_Return);
}
void TChiForm::edt_pcuKeyDown(int key) {
    commitKey(Field::edt_pcu, key);
}
void TChiForm::edt_heavyClick() {
    FieldClick(edt_heavy);
}
void TChiForm::edt_heavyMouseUp() {
    UpdateClipboardCommands(edt_heavy);
}
void TChiForm::edt_heavyExit() {
    edt_heavyKeyDown(Qt::Key_Return);
}
void TChiForm::edt_heavyKeyDown(int key) {
    commitKey(Field::edt_heavy, key);
}
void TChiForm::edt_fhvClick() {
    FieldClick(edt_fhv);
}
void TChiForm::edt_fhvMouseUp() {
    UpdateClipboardCommands(edt_fhv);
}
void TChiForm::edt_fhvExit() {
    edt_fhvKeyDown(Qt::Key_Return);
}
void TChiForm::edt_fhvKeyDown(int key) {
    commitKey(Field::edt_fhv, key);
}
void TChiForm::edt_flowClick() {
    FieldClick(edt_flow);
}
void TChiForm::edt_flowMouseUp() {
    UpdateClipboardCommands(edt_flow);
}
void TChiForm::edt_flowExit() {
    edt_flowKeyDown(Qt::Key_Return);
}
void TChiForm::edt_flowKeyDown(int key) {
    commitKey(Field::edt_flow, key);
}
void TChiForm::edt_PHFClick() {
    FieldClick(edt_PHF);
}
void TChiForm::edt_PHFMouseUp() {
    UpdateClipboardCommands(edt_PHF);
}
void TChiForm::edt_PHFExit() {
    edt_PHFKeyDown(Qt::Key_Return);
}
void TChiForm::edt_PHFKeyDown(int key) {
    commitKey(Field::edt_PHF, key);
}
void TChiForm::edt_p15flowClick() {
    FieldClick(edt_p15flow);
}
void TChiForm::edt_p15flowMouseUp() {
    UpdateClipboardCommands(edt_p15flow);
}
void TChiForm::edt_p15flowExit() {
    edt_p15flowKeyDown(Qt::Key_Return);
}
void TChiForm::edt_p15flowKeyDown(int key) {
    commitKey(Field::edt_p15flow, key);
}
void TChiForm::edt_carrateClick() {
    FieldClick(edt_carrate);
}
void TChiForm::edt_carrateMouseUp() {
    UpdateClipboardCommands(edt_carrate);
}
void TChiForm::edt_carrateExit() {
    edt_carrateKeyDown(Qt::Key_Return);
}
void TChiForm::edt_carrateKeyDown(int key) {
    commitKey(Field::edt_carrate, key);
}
void TChiForm::edt_flowChange() {
    if (fillingFromFile || !InputRules::flowChangeComputes(edt_flow->text(), AutoMode == 1))
        return;
    ComputeAnalysis();
    WriteHtmlReport();
}
void TChiForm::UD_lannumClick() {
    clickUpDown(Field::UD_lannum);
}
void TChiForm::UD_widthClick() {
    clickUpDown(Field::UD_width);
}
void TChiForm::UD_shoulderClick() {
    clickUpDown(Field::UD_shoulder);
}
void TChiForm::UD_pcuClick() {
    clickUpDown(Field::UD_pcu);
}
void TChiForm::UD_heavyClick() {
    clickUpDown(Field::UD_heavy);
}
void TChiForm::UD_PHFClick() {
    clickUpDown(Field::UD_PHF);
}
void TChiForm::UD_carrateClick() {
    clickUpDown(Field::UD_carrate);
}
void TChiForm::DateTimePickerChange() {
    replay(InputRules::dateChanged());
}
void TChiForm::DateTimePickerKeyDown(int key) {
    projectDataKey(Field::DateTimePicker, key);
}

// ---- The one rule behind the handlers above ----------------------------------------------
