// The one rule behind the numeric and project-data field handlers of both analysis windows:
// the input rules' effects, replayed in order.
#include "analysis/AnalysisForm.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Edit.h"
#include "platform/HtmlHelp.h"
#include "platform/UpDown.h"

#include <QApplication>
#include <QLabel>
#include <QScopeGuard>

#include <utility>

using Field = InputRules::Control;

namespace {

// Maps both Return and the keypad Enter to Enter, so the exit handlers' Qt::Key_Return commits
// like either key. F1 is kept for help, and every other key becomes Other.
InputRules::Key keyOf(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return InputRules::Key::Enter;
    if (key == Qt::Key_F1)
        return InputRules::Key::F1;
    return InputRules::Key::Other;
}

// The rules' Yes/No question: only Yes goes on.
bool askYesNo(const InputRules::Question &q) {
    return Dialogs::messageBox(q.text, q.caption, Dialogs::Buttons::YesNo,
                               Dialogs::Icon::Question) == Dialogs::Answer::Yes;
}

// Looks the widget up by the object name InputRules gives the control, so each Control used must
// match a child of this form of type T. The assertion stops debug builds when it does not.
template <typename T> T *control(const AnalysisForm *form, Field c) {
    T *widget = form->findChild<T *>(InputRules::objectName(c));
    Q_ASSERT(widget);
    return widget;
}

} // namespace

// Built anew on every key or click, so the rules see all numeric texts of the current window as
// they are at that moment, plus the auto mode and the rate table.
InputRules::FormState AnalysisForm::formState() const {
    InputRules::FormState state;
    state.window = inputWindow();
    for (Field f : InputRules::numericFields(state.window))
        state.texts.insert(f, control<Edit>(this, f)->text());
    state.autoMode = AutoMode == 1;
    state.rateTable = RateTable;
    return state;
}

void AnalysisForm::commitKey(Field field, int key) {
    replay(InputRules::keyDown(field, keyOf(key), control<Edit>(this, field)->Modified(),
                               formState(), askYesNo));
}

void AnalysisForm::projectDataKey(Field field, int key) {
    // The date picker has no modified flag: only its F1 acts.
    const bool modified = field != Field::DateTimePicker && control<Edit>(this, field)->Modified();
    replay(InputRules::descriptiveKeyDown(field, keyOf(key), modified));
}

void AnalysisForm::clickUpDown(Field upDown) {
    replay(InputRules::upDownClick(upDown, control<UpDown>(this, upDown)->Position(), formState(),
                                   askYesNo));
}

// Applies the effects in the order the rules listed them. replaying_ counts nesting, and the scope
// guard lowers it even when an effect or the final rethrow throws. An outcome's error is rethrown
// only after all its effects are applied, so its warnings and beeps still appear first.
void AnalysisForm::replay(const InputRules::Outcome &outcome) {
    using Kind = InputRules::Effect::Kind;
    ++replaying_;
    const auto done = qScopeGuard([this] { --replaying_; });
    for (const InputRules::Effect &e : outcome.effects) {
        switch (e.kind) {
        case Kind::MarkModified:
            MarkModified();
            break;
        case Kind::Beep:
            Dialogs::beep(e.beep == InputRules::Beep::Stop ? Dialogs::Beep::Stop
                                                           : Dialogs::Beep::Exclamation);
            break;
        case Kind::Warning:
            Dialogs::messageBox(e.text, e.caption, Dialogs::Buttons::Ok,
                                Dialogs::Icon::Exclamation);
            break;
        case Kind::Asked: // put to the user while the rule ran
            break;
        case Kind::SetText:
            // A label with the control's name is written in preference to an Edit, so result
            // labels and input fields share this one effect.
            if (auto *label = findChild<QLabel *>(InputRules::objectName(e.control)))
                label->setText(e.text);
            else
                control<Edit>(this, e.control)->setText(e.text);
            // An error stored in flowChangeError_ while the text was set is rethrown at once,
            // which ends the remaining effects. std::exchange clears it first, so it is raised
            // only once.
            if (flowChangeError_)
                std::rethrow_exception(std::exchange(flowChangeError_, nullptr));
            break;
        case Kind::SetPosition:
            control<UpDown>(this, e.control)->setPosition(e.number);
            break;
        case Kind::FlagModified:
            control<Edit>(this, e.control)->setModifiedFlag(true);
            break;
        // Compute recalculates and then rewrites the report; WriteReport only rewrites the report.
        case Kind::Compute:
            ComputeAnalysis();
            WriteHtmlReport();
            break;
        case Kind::WriteReport:
            WriteHtmlReport();
            break;
        case Kind::Help:
            HtmlHelp::displayContext(HelpPath, e.number);
            break;
        }
    }
    if (outcome.error)
        std::rethrow_exception(outcome.error);
}

void AnalysisForm::connectField(Edit *e, std::function<void()> click, std::function<void()> mouseUp,
                                std::function<void()> exit, std::function<void(int)> keyDown) {
    exitHandlers_.emplace_back(e, exit);
    connect(e, &Edit::clicked, this, [click] { Application::guarded(click); });
    connect(e, &Edit::mouseUp, this, [mouseUp] { Application::guarded(mouseUp); });
    connect(e, &Edit::exited, this, [this, exit] {
        // Focus cleared, or taken by the window itself, is the window closing or going away,
        // not the user leaving for another control: nothing to commit then.
        const QWidget *to = QApplication::focusWidget();
        if (!to || to == this)
            return;
        Application::guarded(exit);
    });
    connect(e, &Edit::keyDown, this,
            [keyDown](int key) { Application::guarded([&keyDown, key] { keyDown(key); }); });
}

// Runs the exit handler of the focused field, as if the user had left it. It does so only for an
// Edit inside this form and only while closing_ is false. Every registration that matches that
// Edit runs.
void AnalysisForm::CommitFocusedField() {
    const auto *focus = qobject_cast<const Edit *>(QApplication::focusWidget());
    if (!focus || closing_ || !isAncestorOf(focus))
        return;
    for (const auto &[field, exit] : exitHandlers_)
        if (field == focus)
            Application::guarded(exit);
}

void AnalysisForm::focusFirstInputField() {
    Edit *field = firstInputField();
    field->selectAll();
    field->setFocus(Qt::TabFocusReason);
}

void AnalysisForm::connectUpDown(UpDown *u, std::function<void()> click) {
    connect(u, &UpDown::clicked, this, [click] { Application::guarded(click); });
}
