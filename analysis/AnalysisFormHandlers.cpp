// The handlers of the fields both analysis windows have: each is one line that calls the rule
// of its kind.
#include "analysis/AnalysisForm.h"

#include "platform/Application.h"
#include "platform/Edit.h"
#include "platform/UpDown.h"

#include <QDateEdit>

using Field = InputRules::Control;

// Wires every field that both windows share to its handlers. connectField gives each Edit four
// handlers, records the exit handler in exitHandlers_ so CommitFocusedField can run it later, and
// wraps each one in Application::guarded. The seven up-down buttons get one click handler each.
// edt_fwidth, edt_fhv, edt_flow and edt_p15flow have no button and are typed only. Calling this
// twice would append each exit twice and connect each signal twice, so one event would run its
// rule twice.
void AnalysisForm::connectSharedFieldHandlers() {
    // The first eight fields hold project data. Their key handlers go to projectDataKey, which
    // passes only the field, the key and the modified flag, so it asks no question and reads no
    // other field.
    connectField(edt_anaman, &AnalysisForm::edt_anamanClick, &AnalysisForm::edt_anamanMouseUp,
                 &AnalysisForm::edt_anamanExit, &AnalysisForm::edt_anamanKeyDown);
    connectField(edt_compan, &AnalysisForm::edt_companClick, &AnalysisForm::edt_companMouseUp,
                 &AnalysisForm::edt_companExit, &AnalysisForm::edt_companKeyDown);
    connectField(edt_jurisdict, &AnalysisForm::edt_jurisdictClick,
                 &AnalysisForm::edt_jurisdictMouseUp, &AnalysisForm::edt_jurisdictExit,
                 &AnalysisForm::edt_jurisdictKeyDown);
    connectField(edt_anatime, &AnalysisForm::edt_anatimeClick, &AnalysisForm::edt_anatimeMouseUp,
                 &AnalysisForm::edt_anatimeExit, &AnalysisForm::edt_anatimeKeyDown);
    connectField(edt_FD, &AnalysisForm::edt_FDClick, &AnalysisForm::edt_FDMouseUp,
                 &AnalysisForm::edt_FDExit, &AnalysisForm::edt_FDKeyDown);
    connectField(edt_OD, &AnalysisForm::edt_ODClick, &AnalysisForm::edt_ODMouseUp,
                 &AnalysisForm::edt_ODExit, &AnalysisForm::edt_ODKeyDown);
    connectField(edt_anayear, &AnalysisForm::edt_anayearClick, &AnalysisForm::edt_anayearMouseUp,
                 &AnalysisForm::edt_anayearExit, &AnalysisForm::edt_anayearKeyDown);
    connectField(edt_prodescript, &AnalysisForm::edt_prodescriptClick,
                 &AnalysisForm::edt_prodescriptMouseUp, &AnalysisForm::edt_prodescriptExit,
                 &AnalysisForm::edt_prodescriptKeyDown);
    // From edt_lannum on, the fields are numbers. Their key handlers go to commitKey, which hands
    // the rules a fresh snapshot of every numeric field and may put a Yes/No question before its
    // effects are replayed.
    connectField(edt_lannum, &AnalysisForm::edt_lannumClick, &AnalysisForm::edt_lannumMouseUp,
                 &AnalysisForm::edt_lannumExit, &AnalysisForm::edt_lannumKeyDown);
    connectField(edt_width, &AnalysisForm::edt_widthClick, &AnalysisForm::edt_widthMouseUp,
                 &AnalysisForm::edt_widthExit, &AnalysisForm::edt_widthKeyDown);
    connectField(edt_shoulder, &AnalysisForm::edt_shoulderClick, &AnalysisForm::edt_shoulderMouseUp,
                 &AnalysisForm::edt_shoulderExit, &AnalysisForm::edt_shoulderKeyDown);
    connectField(edt_fwidth, &AnalysisForm::edt_fwidthClick, &AnalysisForm::edt_fwidthMouseUp,
                 &AnalysisForm::edt_fwidthExit, &AnalysisForm::edt_fwidthKeyDown);
    connectField(edt_pcu, &AnalysisForm::edt_pcuClick, &AnalysisForm::edt_pcuMouseUp,
                 &AnalysisForm::edt_pcuExit, &AnalysisForm::edt_pcuKeyDown);
    connectField(edt_heavy, &AnalysisForm::edt_heavyClick, &AnalysisForm::edt_heavyMouseUp,
                 &AnalysisForm::edt_heavyExit, &AnalysisForm::edt_heavyKeyDown);
    connectField(edt_fhv, &AnalysisForm::edt_fhvClick, &AnalysisForm::edt_fhvMouseUp,
                 &AnalysisForm::edt_fhvExit, &AnalysisForm::edt_fhvKeyDown);
    connectField(edt_flow, &AnalysisForm::edt_flowClick, &AnalysisForm::edt_flowMouseUp,
                 &AnalysisForm::edt_flowExit, &AnalysisForm::edt_flowKeyDown);
    connectField(edt_PHF, &AnalysisForm::edt_PHFClick, &AnalysisForm::edt_PHFMouseUp,
                 &AnalysisForm::edt_PHFExit, &AnalysisForm::edt_PHFKeyDown);
    connectField(edt_p15flow, &AnalysisForm::edt_p15flowClick, &AnalysisForm::edt_p15flowMouseUp,
                 &AnalysisForm::edt_p15flowExit, &AnalysisForm::edt_p15flowKeyDown);
    connectField(edt_carrate, &AnalysisForm::edt_carrateClick, &AnalysisForm::edt_carrateMouseUp,
                 &AnalysisForm::edt_carrateExit, &AnalysisForm::edt_carrateKeyDown);
    // An up-down click reaches clickUpDown with the button's own Control, and clickUpDown reads
    // the button's Position when the click is handled.
    connectUpDown(UD_lannum, &AnalysisForm::UD_lannumClick);
    connectUpDown(UD_width, &AnalysisForm::UD_widthClick);
    connectUpDown(UD_shoulder, &AnalysisForm::UD_shoulderClick);
    connectUpDown(UD_pcu, &AnalysisForm::UD_pcuClick);
    connectUpDown(UD_heavy, &AnalysisForm::UD_heavyClick);
    connectUpDown(UD_PHF, &AnalysisForm::UD_PHFClick);
    connectUpDown(UD_carrate, &AnalysisForm::UD_carrateClick);
    // A date change has no key and no modified flag. The lambda runs DateTimePickerChange inside
    // Application::guarded, so an exception rethrown by the replayed rule is handled there rather
    // than propagating out of the signal emission.
    connect(DateTimePicker, &QDateEdit::dateChanged, this,
            [this] { Application::guarded([this] { DateTimePickerChange(); }); });
}

// A click passes the Edit itself, not its InputRules::Control, to FieldClick. Every Click handler
// below does the same for its own field.
void AnalysisForm::edt_anamanClick() {
    FieldClick(edt_anaman);
}
// The mouse release hands the Edit to UpdateClipboardCommands. Every MouseUp handler below does
// the same for its own field.
void AnalysisForm::edt_anamanMouseUp() {
    UpdateClipboardCommands(edt_anaman);
}
// Leaving the field is handled as pressing Return in it. keyOf maps Qt::Key_Return to
// InputRules::Key::Enter, so the rules commit an edited text on exit exactly as on Enter. The same
// pattern holds for every Exit handler in this file.
void AnalysisForm::edt_anamanExit() {
    edt_anamanKeyDown(Qt::Key_Return);
}
// Every key reaches the rules, not only Enter or F1. keyOf reports any other key as Other, and the
// rules decide whether it has any effect.
void AnalysisForm::edt_anamanKeyDown(int key) {
    projectDataKey(Field::edt_anaman, key);
}
void AnalysisForm::edt_companClick() {
    FieldClick(edt_compan);
}
void AnalysisForm::edt_companMouseUp() {
    UpdateClipboardCommands(edt_compan);
}
void AnalysisForm::edt_companExit() {
    edt_companKeyDown(Qt::Key_Return);
}
void AnalysisForm::edt_companKeyDown(int key) {
    projectDataKey(Field::edt_compan, key);
}
void AnalysisForm::edt_jurisdictClick() {
    FieldClick(edt_jurisdict);
}
void AnalysisForm::edt_jurisdictMouseUp() {
    UpdateClipboardCommands(edt_jurisdict);
}
void AnalysisForm::edt_jurisdictExit() {
    edt_jurisdictKeyDown(Qt::Key_Return);
}
void AnalysisForm::edt_jurisdictKeyDown(int key) {
    projectDataKey(Field::edt_jurisdict, key);
}
void AnalysisForm::edt_anatimeClick() {
    FieldClick(edt_anatime);
}
void AnalysisForm::edt_anatimeMouseUp() {
    UpdateClipboardCommands(edt_anatime);
}
void AnalysisForm::edt_anatimeExit() {
    edt_anatimeKeyDown(Qt::Key_Return);
}
void AnalysisForm::edt_anatimeKeyDown(int key) {
    projectDataKey(Field::edt_anatime, key);
}
void AnalysisForm::edt_FDClick() {
    FieldClick(edt_FD);
}
void AnalysisForm::edt_FDMouseUp() {
    UpdateClipboardCommands(edt_FD);
}
void AnalysisForm::edt_FDExit() {
    edt_FDKeyDown(Qt::Key_Return);
}
void AnalysisForm::edt_FDKeyDown(int key) {
    projectDataKey(Field::edt_FD, key);
}
void AnalysisForm::edt_ODClick() {
    FieldClick(edt_OD);
}
void AnalysisForm::edt_ODMouseUp() {
    UpdateClipboardCommands(edt_OD);
}
void AnalysisForm::edt_ODExit() {
    edt_ODKeyDown(Qt::Key_Return);
}
void AnalysisForm::edt_ODKeyDown(int key) {
    projectDataKey(Field::edt_OD, key);
}
void AnalysisForm::edt_anayearClick() {
    FieldClick(edt_anayear);
}
void AnalysisForm::edt_anayearMouseUp() {
    UpdateClipboardCommands(edt_anayear);
}
void AnalysisForm::edt_anayearExit() {
    edt_anayearKeyDown(Qt::Key_Return);
}
void AnalysisForm::edt_anayearKeyDown(int key) {
    projectDataKey(Field::edt_anayear, key);
}
void AnalysisForm::edt_prodescriptClick() {
    FieldClick(edt_prodescript);
}
void AnalysisForm::edt_prodescriptMouseUp() {
    UpdateClipboardCommands(edt_prodescript);
}
void AnalysisForm::edt_prodescriptExit() {
    edt_prodescriptKeyDown(Qt::Key_Return);
}
void AnalysisForm::edt_prodescriptKeyDown(int key) {
    projectDataKey(Field::edt_prodescript, key);
}
void AnalysisForm::edt_lannumClick() {
    FieldClick(edt_lannum);
}
void AnalysisForm::edt_lannumMouseUp() {
    UpdateClipboardCommands(edt_lannum);
}
// As with the project-data fields, Exit commits through the field's own KeyDown handler, which
// here reaches commitKey with Return.
void AnalysisForm::edt_lannumExit() {
    edt_lannumKeyDown(Qt::Key_Return);
}
// commitKey passes the field's Modified flag with the key, together with the window's current
// formState and askYesNo. The rules call askYesNo for any question they put while running, and
// only a Yes answer lets them go on.
void AnalysisForm::edt_lannumKeyDown(int key) {
    commitKey(Field::edt_lannum, key);
}
void AnalysisForm::edt_widthClick() {
    FieldClick(edt_width);
}
void AnalysisForm::edt_widthMouseUp() {
    UpdateClipboardCommands(edt_width);
}
void AnalysisForm::edt_widthExit() {
    edt_widthKeyDown(Qt::Key_Return);
}
void AnalysisForm::edt_widthKeyDown(int key) {
    commitKey(Field::edt_width, key);
}
void AnalysisForm::edt_shoulderClick() {
    FieldClick(edt_shoulder);
}
void AnalysisForm::edt_shoulderMouseUp() {
    UpdateClipboardCommands(edt_shoulder);
}
void AnalysisForm::edt_shoulderExit() {
    edt_shoulderKeyDown(Qt::Key_Return);
}
void AnalysisForm::edt_shoulderKeyDown(int key) {
    commitKey(Field::edt_shoulder, key);
}
void AnalysisForm::edt_fwidthClick() {
    FieldClick(edt_fwidth);
}
void AnalysisForm::edt_fwidthMouseUp() {
    UpdateClipboardCommands(edt_fwidth);
}
void AnalysisForm::edt_fwidthExit() {
    edt_fwidthKeyDown(Qt::Key_Return);
}
void AnalysisForm::edt_fwidthKeyDown(int key) {
    commitKey(Field::edt_fwidth, key);
}
void AnalysisForm::edt_pcuClick() {
    FieldClick(edt_pcu);
}
void AnalysisForm::edt_pcuMouseUp() {
    UpdateClipboardCommands(edt_pcu);
}
void AnalysisForm::edt_pcuExit() {
    edt_pcuKeyDown(Qt::Key_Return);
}
void AnalysisForm::edt_pcuKeyDown(int key) {
    commitKey(Field::edt_pcu, key);
}
void AnalysisForm::edt_heavyClick() {
    FieldClick(edt_heavy);
}
void AnalysisForm::edt_heavyMouseUp() {
    UpdateClipboardCommands(edt_heavy);
}
void AnalysisForm::edt_heavyExit() {
    edt_heavyKeyDown(Qt::Key_Return);
}
void AnalysisForm::edt_heavyKeyDown(int key) {
    commitKey(Field::edt_heavy, key);
}
void AnalysisForm::edt_fhvClick() {
    FieldClick(edt_fhv);
}
void AnalysisForm::edt_fhvMouseUp() {
    UpdateClipboardCommands(edt_fhv);
}
void AnalysisForm::edt_fhvExit() {
    edt_fhvKeyDown(Qt::Key_Return);
}
// edt_fhv has no up-down button, so its text reaches the rules only through typing and its Exit or
// Enter commit.
void AnalysisForm::edt_fhvKeyDown(int key) {
    commitKey(Field::edt_fhv, key);
}
void AnalysisForm::edt_flowClick() {
    FieldClick(edt_flow);
}
void AnalysisForm::edt_flowMouseUp() {
    UpdateClipboardCommands(edt_flow);
}
void AnalysisForm::edt_flowExit() {
    edt_flowKeyDown(Qt::Key_Return);
}
// edt_flow is numeric but has no up-down button. Its commit still goes through commitKey with the
// full form state.
void AnalysisForm::edt_flowKeyDown(int key) {
    commitKey(Field::edt_flow, key);
}
void AnalysisForm::edt_PHFClick() {
    FieldClick(edt_PHF);
}
void AnalysisForm::edt_PHFMouseUp() {
    UpdateClipboardCommands(edt_PHF);
}
void AnalysisForm::edt_PHFExit() {
    edt_PHFKeyDown(Qt::Key_Return);
}
void AnalysisForm::edt_PHFKeyDown(int key) {
    commitKey(Field::edt_PHF, key);
}
void AnalysisForm::edt_p15flowClick() {
    FieldClick(edt_p15flow);
}
void AnalysisForm::edt_p15flowMouseUp() {
    UpdateClipboardCommands(edt_p15flow);
}
void AnalysisForm::edt_p15flowExit() {
    edt_p15flowKeyDown(Qt::Key_Return);
}
void AnalysisForm::edt_p15flowKeyDown(int key) {
    commitKey(Field::edt_p15flow, key);
}
void AnalysisForm::edt_carrateClick() {
    FieldClick(edt_carrate);
}
void AnalysisForm::edt_carrateMouseUp() {
    UpdateClipboardCommands(edt_carrate);
}
void AnalysisForm::edt_carrateExit() {
    edt_carrateKeyDown(Qt::Key_Return);
}
// This is the last numeric field. Like the others, its Exit, Enter and F1 all go through
// commitKey.
void AnalysisForm::edt_carrateKeyDown(int key) {
    commitKey(Field::edt_carrate, key);
}
// Up-down handlers name the button, not a field. clickUpDown builds a fresh formState for each
// click, so the rules see every numeric text as it is at that moment.
void AnalysisForm::UD_lannumClick() {
    clickUpDown(Field::UD_lannum);
}
void AnalysisForm::UD_widthClick() {
    clickUpDown(Field::UD_width);
}
void AnalysisForm::UD_shoulderClick() {
    clickUpDown(Field::UD_shoulder);
}
void AnalysisForm::UD_pcuClick() {
    clickUpDown(Field::UD_pcu);
}
void AnalysisForm::UD_heavyClick() {
    clickUpDown(Field::UD_heavy);
}
void AnalysisForm::UD_PHFClick() {
    clickUpDown(Field::UD_PHF);
}
void AnalysisForm::UD_carrateClick() {
    clickUpDown(Field::UD_carrate);
}
// Replays the rules' effects for a changed date. InputRules::dateChanged takes no argument, so the
// picker's new date is not passed to the rules from here.
void AnalysisForm::DateTimePickerChange() {
    replay(InputRules::dateChanged());
}
// Reaches projectDataKey, which passes modified as false for the picker instead of looking it up
// as an Edit, which the picker is not.
void AnalysisForm::DateTimePickerKeyDown(int key) {
    projectDataKey(Field::DateTimePicker, key);
}
