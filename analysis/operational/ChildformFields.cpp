// The operational window's field handlers.
#include "analysis/operational/Childform.h"

#include "platform/Application.h"
#include "platform/Edit.h"
#include "platform/UpDown.h"

#include <QDateEdit>

namespace {

// Turns a pointer to one of the form's no-argument handlers into a no-argument callable for
// connect; calling it runs that handler on the captured form inside Application::guarded, so every
// connection made with it goes through the same wrapper.
template <typename Handler> auto guarded(TChiForm *form, Handler handler) {
    return [form, handler] { Application::guarded([form, handler] { (form->*handler)(); }); };
}

} // namespace

// Each call adds one more connection per signal, because connect makes a new one each time;
// calling this twice would run every handler twice per event.
void TChiForm::connectFieldHandlers() {
    // Wires one edit's click, mouse-up, exit and key-down signals, in that order, to the four
    // handlers passed in; with the form as the context object, Qt drops each connection when the
    // form is destroyed.
    auto fieldEvents = [this](Edit *e, void (TChiForm::*click)(), void (TChiForm::*mouseUp)(),
                              void (TChiForm::*exit)(), void (TChiForm::*keyDown)(int)) {
        connect(e, &Edit::clicked, this, guarded(this, click));
        connect(e, &Edit::mouseUp, this, guarded(this, mouseUp));
        connect(e, &Edit::exited, this, guarded(this, exit));
        // The key-down signal carries the key code, which guarded() cannot forward, so this lambda
        // captures the key and calls the handler inside Application::guarded itself.
        connect(e, &Edit::keyDown, this, [this, keyDown](int key) {
            Application::guarded([this, keyDown, key] { (this->*keyDown)(key); });
        });
    };
    // An up-down has only its click signal wired.
    auto upDownClick = [this](UpDown *u, void (TChiForm::*click)()) {
        connect(u, &UpDown::clicked, this, guarded(this, click));
    };
    // The four member pointers all have the same type, so a swapped pair still compiles and
    // silently runs the wrong handler; keep the order click, mouse-up, exit, key-down.
    fieldEvents(edt_anaman, &TChiForm::edt_anamanClick, &TChiForm::edt_anamanMouseUp,
                &TChiForm::edt_anamanExit, &TChiForm::edt_anamanKeyDown);
    fieldEvents(edt_compan, &TChiForm::edt_companClick, &TChiForm::edt_companMouseUp,
                &TChiForm::edt_companExit, &TChiForm::edt_companKeyDown);
    fieldEvents(edt_jurisdict, &TChiForm::edt_jurisdictClick, &TChiForm::edt_jurisdictMouseUp,
                &TChiForm::edt_jurisdictExit, &TChiForm::edt_jurisdictKeyDown);
    fieldEvents(edt_anatime, &TChiForm::edt_anatimeClick, &TChiForm::edt_anatimeMouseUp,
                &TChiForm::edt_anatimeExit, &TChiForm::edt_anatimeKeyDown);
    fieldEvents(edt_FD, &TChiForm::edt_FDClick, &TChiForm::edt_FDMouseUp, &TChiForm::edt_FDExit,
                &TChiForm::edt_FDKeyDown);
    fieldEvents(edt_OD, &TChiForm::edt_ODClick, &TChiForm::edt_ODMouseUp, &TChiForm::edt_ODExit,
                &TChiForm::edt_ODKeyDown);
    fieldEvents(edt_anayear, &TChiForm::edt_anayearClick, &TChiForm::edt_anayearMouseUp,
                &TChiForm::edt_anayearExit, &TChiForm::edt_anayearKeyDown);
    fieldEvents(edt_prodescript, &TChiForm::edt_prodescriptClick, &TChiForm::edt_prodescriptMouseUp,
                &TChiForm::edt_prodescriptExit, &TChiForm::edt_prodescriptKeyDown);
    fieldEvents(edt_lannum, &TChiForm::edt_lannumClick, &TChiForm::edt_lannumMouseUp,
                &TChiForm::edt_lannumExit, &TChiForm::edt_lannumKeyDown);
    fieldEvents(edt_width, &TChiForm::edt_widthClick, &TChiForm::edt_widthMouseUp,
                &TChiForm::edt_widthExit, &TChiForm::edt_widthKeyDown);
    fieldEvents(edt_shoulder, &TChiForm::edt_shoulderClick, &TChiForm::edt_shoulderMouseUp,
                &TChiForm::edt_shoulderExit, &TChiForm::edt_shoulderKeyDown);
    fieldEvents(edt_fwidth, &TChiForm::edt_fwidthClick, &TChiForm::edt_fwidthMouseUp,
                &TChiForm::edt_fwidthExit, &TChiForm::edt_fwidthKeyDown);
    fieldEvents(edt_pcu, &TChiForm::edt_pcuClick, &TChiForm::edt_pcuMouseUp, &TChiForm::edt_pcuExit,
                &TChiForm::edt_pcuKeyDown);
    fieldEvents(edt_heavy, &TChiForm::edt_heavyClick, &TChiForm::edt_heavyMouseUp,
                &TChiForm::edt_heavyExit, &TChiForm::edt_heavyKeyDown);
    fieldEvents(edt_fhv, &TChiForm::edt_fhvClick, &TChiForm::edt_fhvMouseUp, &TChiForm::edt_fhvExit,
                &TChiForm::edt_fhvKeyDown);
    fieldEvents(edt_flow, &TChiForm::edt_flowClick, &TChiForm::edt_flowMouseUp,
                &TChiForm::edt_flowExit, &TChiForm::edt_flowKeyDown);
    fieldEvents(edt_PHF, &TChiForm::edt_PHFClick, &TChiForm::edt_PHFMouseUp, &TChiForm::edt_PHFExit,
                &TChiForm::edt_PHFKeyDown);
    fieldEvents(edt_p15flow, &TChiForm::edt_p15flowClick, &TChiForm::edt_p15flowMouseUp,
                &TChiForm::edt_p15flowExit, &TChiForm::edt_p15flowKeyDown);
    fieldEvents(edt_carrate, &TChiForm::edt_carrateClick, &TChiForm::edt_carrateMouseUp,
                &TChiForm::edt_carrateExit, &TChiForm::edt_carrateKeyDown);
    // These seven up-downs are the only ones wired; edt_fwidth, edt_fhv, edt_flow and edt_p15flow
    // get no up-down here.
    upDownClick(UD_lannum, &TChiForm::UD_lannumClick);
    upDownClick(UD_width, &TChiForm::UD_widthClick);
    upDownClick(UD_shoulder, &TChiForm::UD_shoulderClick);
    upDownClick(UD_pcu, &TChiForm::UD_pcuClick);
    upDownClick(UD_heavy, &TChiForm::UD_heavyClick);
    upDownClick(UD_PHF, &TChiForm::UD_PHFClick);
    upDownClick(UD_carrate, &TChiForm::UD_carrateClick);
    // textChanged fires on every change to the text, including setText from code, so
    // edt_flowChange runs for writes the form makes, not only on Enter or exit; the signal's text
    // argument is dropped because the wrapped handler takes none.
    connect(edt_flow, &QLineEdit::textChanged, this, guarded(this, &TChiForm::edt_flowChange));
    // The picker reports a new date through the QDateEdit signal, not through an Edit signal, so
    // it is connected separately.
    connect(DateTimePicker, &QDateEdit::dateChanged, this,
            guarded(this, &TChiForm::DateTimePickerChange));
    // The form's own eventFilter sees the picker's events first; DateTimePickerKeyDown has no
    // signal connected in this function.
    DateTimePicker->installEventFilter(this);
}

// Each handler from here to the end of the file has an empty body, so a wired signal ends in
// Application::guarded running nothing; a field's reaction goes into its body here without any
// change to the wiring above.
void TChiForm::edt_anamanClick() {}
void TChiForm::edt_anamanMouseUp() {}
void TChiForm::edt_anamanExit() {}
void TChiForm::edt_anamanKeyDown(int) {}
void TChiForm::edt_companClick() {}
void TChiForm::edt_companMouseUp() {}
void TChiForm::edt_companExit() {}
void TChiForm::edt_companKeyDown(int) {}
void TChiForm::edt_jurisdictClick() {}
void TChiForm::edt_jurisdictMouseUp() {}
void TChiForm::edt_jurisdictExit() {}
void TChiForm::edt_jurisdictKeyDown(int) {}
void TChiForm::edt_anatimeClick() {}
void TChiForm::edt_anatimeMouseUp() {}
void TChiForm::edt_anatimeExit() {}
void TChiForm::edt_anatimeKeyDown(int) {}
void TChiForm::edt_FDClick() {}
void TChiForm::edt_FDMouseUp() {}
void TChiForm::edt_FDExit() {}
void TChiForm::edt_FDKeyDown(int) {}
void TChiForm::edt_ODClick() {}
void TChiForm::edt_ODMouseUp() {}
void TChiForm::edt_ODExit() {}
void TChiForm::edt_ODKeyDown(int) {}
void TChiForm::edt_anayearClick() {}
void TChiForm::edt_anayearMouseUp() {}
void TChiForm::edt_anayearExit() {}
void TChiForm::edt_anayearKeyDown(int) {}
void TChiForm::edt_prodescriptClick() {}
void TChiForm::edt_prodescriptMouseUp() {}
void TChiForm::edt_prodescriptExit() {}
void TChiForm::edt_prodescriptKeyDown(int) {}
void TChiForm::edt_lannumClick() {}
void TChiForm::edt_lannumMouseUp() {}
void TChiForm::edt_lannumExit() {}
void TChiForm::edt_lannumKeyDown(int) {}
void TChiForm::edt_widthClick() {}
void TChiForm::edt_widthMouseUp() {}
void TChiForm::edt_widthExit() {}
void TChiForm::edt_widthKeyDown(int) {}
void TChiForm::edt_shoulderClick() {}
void TChiForm::edt_shoulderMouseUp() {}
void TChiForm::edt_shoulderExit() {}
void TChiForm::edt_shoulderKeyDown(int) {}
void TChiForm::edt_fwidthClick() {}
void TChiForm::edt_fwidthMouseUp() {}
void TChiForm::edt_fwidthExit() {}
void TChiForm::edt_fwidthKeyDown(int) {}
void TChiForm::edt_pcuClick() {}
void TChiForm::edt_pcuMouseUp() {}
void TChiForm::edt_pcuExit() {}
void TChiForm::edt_pcuKeyDown(int) {}
void TChiForm::edt_heavyClick() {}
void TChiForm::edt_heavyMouseUp() {}
void TChiForm::edt_heavyExit() {}
void TChiForm::edt_heavyKeyDown(int) {}
void TChiForm::edt_fhvClick() {}
void TChiForm::edt_fhvMouseUp() {}
void TChiForm::edt_fhvExit() {}
void TChiForm::edt_fhvKeyDown(int) {}
void TChiForm::edt_flowClick() {}
void TChiForm::edt_flowMouseUp() {}
void TChiForm::edt_flowExit() {}
void TChiForm::edt_flowKeyDown(int) {}
void TChiForm::edt_PHFClick() {}
void TChiForm::edt_PHFMouseUp() {}
void TChiForm::edt_PHFExit() {}
void TChiForm::edt_PHFKeyDown(int) {}
void TChiForm::edt_p15flowClick() {}
void TChiForm::edt_p15flowMouseUp() {}
void TChiForm::edt_p15flowExit() {}
void TChiForm::edt_p15flowKeyDown(int) {}
void TChiForm::edt_carrateClick() {}
void TChiForm::edt_carrateMouseUp() {}
void TChiForm::edt_carrateExit() {}
void TChiForm::edt_carrateKeyDown(int) {}
// This is the textChanged target from the connection above, not one of the fieldEvents handlers.
void TChiForm::edt_flowChange() {}
// These match the upDownClick connections one to one.
void TChiForm::UD_lannumClick() {}
void TChiForm::UD_widthClick() {}
void TChiForm::UD_shoulderClick() {}
void TChiForm::UD_pcuClick() {}
void TChiForm::UD_heavyClick() {}
void TChiForm::UD_PHFClick() {}
void TChiForm::UD_carrateClick() {}
void TChiForm::DateTimePickerChange() {}
// It takes a key code like the edits' key-down handlers, but connectFieldHandlers connects no
// signal to it.
void TChiForm::DateTimePickerKeyDown(int) {}
