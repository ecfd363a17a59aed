// The input fields of the analysis windows: their list for the Edit commands, the clipboard
// commands that a click sets, the input method each asks for and the project data they give
// the report.
#include "analysis/AnalysisForm.h"

#include "analysis/HtmlReport.h"
#include "app/MainWindow.h"
#include "platform/Edit.h"
#include "platform/Edition.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QMimeData>

#include <algorithm>

namespace {

bool contains(const std::vector<Edit *> &fields, const Edit *field) {
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

} // namespace

std::vector<Edit *> AnalysisForm::editFields() const {
    return {edt_anaman,    edt_compan,  edt_anatime,     edt_FD,      edt_OD,
            edt_jurisdict, edt_anayear, edt_prodescript, edt_lannum,  edt_width,
            edt_shoulder,  edt_flow,    edt_PHF,         edt_p15flow, edt_heavy,
            edt_pcu,       edt_fwidth,  edt_fhv,         edt_carrate};
}

void AnalysisForm::fillProjectData(HtmlReport::ProjectDataTexts &texts) const {
    texts.panel_title = panel_title->text();
    texts.edt_anaman = edt_anaman->text();
    texts.edt_FD = edt_FD->text();
    texts.edt_compan = edt_compan->text();
    texts.edt_OD = edt_OD->text();
    texts.edt_jurisdict = edt_jurisdict->text();
    texts.DateTimePicker = QLocale().toString(DateTimePicker->date(), QLocale::ShortFormat);
    texts.edt_anatime = edt_anatime->text();
    texts.edt_anayear = edt_anayear->text();
    texts.edt_prodescript = edt_prodescript->text();
}

std::vector<Edit *> AnalysisForm::descriptiveFields() const {
    return {edt_anaman, edt_compan,    edt_anatime, edt_FD,
            edt_OD,     edt_jurisdict, edt_anayear, edt_prodescript};
}

void AnalysisForm::UpdateClipboardCommands(Edit *field) {
    if (!MainForm || !field)
        return;
    if (contains(descriptiveFields(), field)) {
        // A descriptive field needs only to be able to take the focus.
        if (!field->isVisibleTo(this) || !field->isEnabledTo(this))
            return;
    } else if (!field->hasFocus()) {
        return;
    }
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    MainForm->SetPasteCommand(clip && clip->hasText());
    const bool selection = field->hasSelectedText();
    MainForm->SetCopyCommand(selection);
    MainForm->SetCutCommand(selection);
}

void AnalysisForm::FieldClick(Edit *field) {
    if (!Editions::isEnglish() && contains(descriptiveFields(), field))
        setImeMode(field, ImeMode::Chinese);
    UpdateClipboardCommands(field);
}

void AnalysisForm::setImeMode(Edit *field, ImeMode mode) {
    field->setAttribute(Qt::WA_InputMethodEnabled, true);
    const bool alphanumeric = mode == ImeMode::SAlpha || mode == ImeMode::Alpha;
    field->setInputMethodHints(alphanumeric ? Qt::ImhPreferLatin : Qt::ImhNone);
}

void AnalysisForm::applyImeModes() {
    const bool english = Editions::isEnglish();
    const auto descriptive = descriptiveFields();
    for (Edit *field : editFields())
        setImeMode(field, !contains(descriptive, field) ? ImeMode::SAlpha
                          : english                     ? ImeMode::DontCare
                                                        : ImeMode::Chinese);
    // The shoulder is left to the user here; the operational window asks for more.
    setImeMode(edt_shoulder, ImeMode::DontCare);
}
