#pragma once

#include "analysis/HelpContexts.h"
#include "analysis/SpeedFlowTables.h"
#include "platform/ConversionError.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

// The input rules of the analysis windows, free of widgets: what a key in an input field,
// an up-down click or a change of the flow field does. Each rule reads a snapshot of the
// window and returns the ordered effects; the window replays them one by one. Order
// matters: in the operational window a write to edt_flow makes its edt_flowChange compute
// at once, from the fields as they stand at that moment. The planning window shares the
// rules of the common fields, with its own differences, and adds ADT, K and D.
namespace InputRules {

using Window = HelpContexts::Window;

// The controls that the rules read or write; their object names are their names here.
enum class Control {
    // numeric input fields
    edt_flow,
    edt_PHF,
    edt_p15flow,
    edt_lannum,
    edt_pcu,
    edt_width,
    edt_heavy,
    edt_fwidth,
    edt_carrate,
    edt_fhv,
    edt_shoulder,
    edt_adt, // planning window only: ADT, K, D
    edt_K,
    edt_D,
    // result labels
    lab_frateshow,
    lab_inner,
    lab_frashow,
    lab_denshow,
    lab_levshow,
    lab_avsshow,
    lab_occshow,
    lab_lanN, // planning window only
    lab_langive,
    lab_un,
    // up-downs
    UD_lannum,
    UD_width,
    UD_shoulder,
    UD_PHF,
    UD_carrate,
    UD_pcu,
    UD_heavy,
    UD_K, // planning window only
    UD_D,
    // project data
    edt_anaman,
    edt_compan,
    edt_jurisdict,
    edt_anatime,
    edt_FD,
    edt_OD,
    DateTimePicker,
    edt_anayear,
    edt_prodescript,
};

QString objectName(Control control);
const std::vector<Control> &numericFields(Window window = Window::Operational);
const std::vector<Control> &descriptiveFields(); // DateTimePicker included

enum class Key { Enter, F1, Other };
enum class Beep { Stop, Exclamation };

struct Effect {
    enum class Kind {
        MarkModified, // the window's MarkModified
        Beep,         // beep
        Warning,      // warning box: OK button, exclamation icon, caption, text
        Asked,        // a question already put through Ask; its answer in number (1 Yes)
        SetText,      // control := text (a program write: the edit's modified flag clears)
        SetPosition,  // up-down control := number
        FlagModified, // set the modified flag of the edit control
        Compute,      // ComputeAnalysis, then WriteHtmlReport
        WriteReport,  // WriteHtmlReport alone
        Help,         // context help at number
    };
    Kind kind;
    Control control = Control::edt_flow;
    QString text{};
    QString caption{};
    int number = 0;
    Beep beep = Beep::Exclamation;
};

// The window replays the effects in order: Dialogs::beep, Dialogs::messageBox (Warning),
// setText, UpDown::setPosition, Edit::setModifiedFlag(true), its own MarkModified,
// ComputeAnalysis and WriteHtmlReport, HtmlHelp::displayContext; Asked needs nothing.
struct Outcome {
    std::vector<Effect> effects;
    // Set when the rule failed part-way (a text that passed the checks was no number, a
    // division by zero, an overflow); the window replays the effects, then raises it, as
    // the failing step would have at that point.
    std::exception_ptr error;

    // One line per effect, for tests and traces: "modified", "beep:stop",
    // "box:<caption>:<text>", "ask:<caption>:<text>:yes", "<name>=<text>", "<name>@<n>",
    // "flag:<name>", "compute", "report", "help:<n>"; then "error:<message>".
    QStringList log() const;
};

// A Yes/No question: caption, Yes and No buttons, question icon, no beep before it.
struct Question {
    QString text{};
    QString caption{};
};
// True for Yes; every other answer counts as No. An empty Ask answers No.
using Ask = std::function<bool(const Question &)>;

// What the rules read from the window.
struct FormState {
    QHash<Control, QString> texts; // the numeric fields' texts
    Window window = Window::Operational;
    bool autoMode = true;
    RateTable rateTable; // the window's inner-lane share table
};

// The key handler of a numeric field (edt_flowKeyDown ... edt_shoulderKeyDown); its exit
// handler is the same with Key::Enter. `modified` is the field's modified flag.
Outcome keyDown(Control field, Key key, bool modified, const FormState &state, const Ask &ask = {});

// An up-down click; `position` is the control's new position (a bound up-down has already
// written it into its field, so state holds that text).
Outcome upDownClick(Control upDown, int position, const FormState &state, const Ask &ask = {});

// The key handler of a descriptive field or of the date picker (which has no modified flag:
// pass false, so that only F1 acts there).
Outcome descriptiveKeyDown(Control field, Key key, bool modified);
// A change of the analysis date.
Outcome dateChanged();
// A change of edt_flow's text, typed or written by the program.
bool flowChangeComputes(const QString &flowText, bool autoMode);

// The field's text in a new window and its typing limit (the form's MaxLength).
QString defaultText(Control field, Window window = Window::Operational);
int typingLimit(Control field, Window window = Window::Operational);

struct UpDownRule {
    Control upDown;
    Control field;
    int min;
    int max;
    int start;
    bool bound;   // associated with the field, which shows the position itself
    double scale; // field value = position x scale (unbound only)
    int digits;   // significant digits of the text written (unbound only)
};
const std::vector<UpDownRule> &upDownRules(Window window = Window::Operational);
const UpDownRule &upDownRule(Control upDown);

// The value of a decimal text times 10^decimals, rounded up, taken exactly from the
// digits of the text (3.65 and 2 give 365, 1.1 and 1 give 11).
int positionFromText(const QString &text, int decimals);

} // namespace InputRules
