/*
 * Decides what the operational and planning windows do when a numeric field gets a key, an up-down
 * is clicked, a descriptive field gets a key or the date changes, without touching a widget. Each
 * public entry point reads a FormState snapshot and returns an Outcome: a list of effects (texts,
 * positions, beeps, messages, answered questions, help, compute, report) in the order the form
 * must apply them, plus any exception raised midway. Behaviour per field comes from tables: one
 * FieldRule row per numeric field, with the planning rows starting as copies of the operational
 * ones, and one UpDownRule row per up-down. A Run carries one event through them, records each
 * effect and updates its own copy of the numeric texts, so later derived values read earlier
 * writes.
 */
#include "analysis/operational/InputRules.h"

#include "analysis/BasicSegment.h"
#include "analysis/planning/PlanningModel.h"

#include "platform/Edition.h"
#include "platform/NumberText.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace InputRules {

namespace {

// Texts of the tables below are marked with QT_TRANSLATE_NOOP in the context "InputRules";
// the planning window's own texts (some with the same Chinese source but another English
// text) in "PlanningInputRules", where that window looks first.
QString translated(Window window, const char *text) {
    // translate() returns the source text when no translator knows it, so a result equal to the
    // source falls through to the "InputRules" context.
    if (window == Window::Planning) {
        QString own = QCoreApplication::translate("PlanningInputRules", text);
        if (own != QString::fromUtf8(text))
            return own;
    }
    return QCoreApplication::translate("InputRules", text);
}

// ---- Reading field texts as numbers: ConversionError where a text is none ------------

long double toFloat(const QString &text) {
    return BasicSegment::TextToFloat(text);
}

int toInt(const QString &text) {
    // Accepts an optional sign and digits with blanks around them; anything else leaves ok false
    // and throws. " 42 " gives 42, while "4.0" and "" throw, and a digit string beyond int matches
    // but toInt fails, so it throws too.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    bool ok = false;
    const int value = number.match(text).hasMatch() ? text.trimmed().toInt(&ok) : 0;
    if (!ok)
        throw ConversionError::notInteger(text);
    return value;
}

QString wholeText(double value) {
    // The value is rounded to no decimals with BasicSegment::RoundHalfUp before NumberText::whole
    // formats it.
    return NumberText::whole(BasicSegment::RoundHalfUp(value, 0));
}

// ---- One run of a rule: the snapshot it reads, the effects it records ----------------

class Run {
public:
    // The texts are copied, so writes during the run change only this copy; ask and out are held
    // by reference and must outlive the Run, which guarded() below ensures by calling the body
    // while both are alive.
    Run(const FormState &state, const Ask &ask, Outcome &out)
        : texts_(state.texts), window_(state.window), autoMode_(state.autoMode),
          rateTable_(state.rateTable), ask_(ask), out_(out) {}

    Window window() const { return window_; }

    QString text(Control c) const { return texts_.value(c); }
    long double number(Control c) const { return toFloat(text(c)); }
    float single(Control c) const { return BasicSegment::Single(number(c)); }
    // integer() and number() throw ConversionError on a text that is not a number of their kind;
    // the throw ends the whole run through guarded(), and the effects recorded before it stay.
    int integer(Control c) const { return toInt(text(c)); }

    void markModified() { add({Effect::Kind::MarkModified}); }
    void beep(Beep b) {
        Effect e{Effect::Kind::Beep};
        e.beep = b;
        add(e);
    }
    void warn(const char *message) {
        Effect e{Effect::Kind::Warning};
        e.text = translated(window_, message);
        e.caption = QCoreApplication::translate("InputRules", "警告訊息視窗");
        add(e);
    }
    // With an empty Ask callback the answer is No. The Asked effect is recorded after the callback
    // returns, with 1 for Yes and 0 for No, so the log shows the answer where it was given.
    bool ask(const char *question) {
        const Question q{translated(window_, question), QStringLiteral("Warning")};
        const bool yes = ask_ && ask_(q);
        Effect e{Effect::Kind::Asked};
        e.text = q.text;
        e.caption = q.caption;
        e.number = yes ? 1 : 0;
        add(e);
        return yes;
    }
    void write(Control c, const QString &t) {
        Effect e{Effect::Kind::SetText, c};
        e.text = t;
        add(e);
        // In the Control enum the numeric fields come first and end at edt_D, so only they are
        // written back into the snapshot; writes to labels are effects only. For example,
        // deriveFifteenMinuteFlow writes edt_flow, and its writeShare then reads that new flow.
        if (c <= Control::edt_D) // a numeric field: later reads see it
            texts_[c] = t;
    }
    void position(Control c, int p) {
        Effect e{Effect::Kind::SetPosition, c};
        e.number = p;
        add(e);
    }
    void flagModified(Control c) { add({Effect::Kind::FlagModified, c}); }
    // Each rule path that passes its checks ends here, so Compute is recorded last, and only in
    // auto mode.
    void computeIfAuto() {
        if (autoMode_)
            add({Effect::Kind::Compute});
    }
    void help(int context) {
        // A context of 0 records no Help effect, so F1 then does nothing.
        if (context == 0)
            return;
        Effect e{Effect::Kind::Help};
        e.number = context;
        add(e);
    }

    // The inner-lane share x 100, written with the given significant digits.
    void writeShare(int digits) {
        // The lane count is read as a whole number, so a lane text such as "2.0" throws before any
        // share is written; the share comes back as a fraction and is written as a percentage.
        const unsigned lanes = unsigned(integer(Control::edt_lannum));
        const float flow = single(Control::edt_flow);
        const float share = BasicSegment::InnerLaneShare(rateTable_, lanes, flow);
        write(Control::edt_carrate, NumberText::gcvt(share * 100.0f, digits));
    }
    // q = Q / PHF into edt_p15flow.
    void writeFifteenMinuteFlow() {
        // A PHF of 0 or near it (only from a project file) must not write "inf".
        const float q = BasicSegment::Single(
            BasicSegment::Quotient(number(Control::edt_flow), number(Control::edt_PHF)));
        // The English edition writes q with six significant digits and the Chinese edition writes
        // it through wholeText. For example, Q 1000 and PHF 0.9 give q of about 1111.1, which the
        // Chinese edition writes as a whole number.
        write(Control::edt_p15flow, Editions::isEnglish() ? NumberText::gcvt(q, 6) : wholeText(q));
    }
    // fHV from the shares {Pt, 1 - Pt} of heavy vehicles and cars and E.
    void writeHeavyVehicleFactor(float pt) {
        // pt is a fraction here (upDownClick passes the heavy percent divided by 100); cars count
        // with an equivalent of 1.
        const float shares[] = {pt, 1.0f - pt};
        const float equivalents[] = {single(Control::edt_pcu), 1.0f};
        write(Control::edt_fhv, BasicSegment::HeavyVehicleFactor(shares, equivalents));
    }
    // The key handlers' fHV: shares Pt x 0.01 and 1 - Pt x 0.01.
    void writeHeavyVehicleFactorFromPercent() {
        // Unlike writeHeavyVehicleFactor, this passes the percent as typed in edt_heavy, together
        // with E, to the two-value form of BasicSegment::HeavyVehicleFactor.
        const float pt = single(Control::edt_heavy);
        const float e = single(Control::edt_pcu);
        write(Control::edt_fhv, BasicSegment::HeavyVehicleFactor(pt, e));
    }

private:
    void add(const Effect &e) { out_.effects.push_back(e); }

    QHash<Control, QString> texts_;
    Window window_;
    bool autoMode_;
    RateTable rateTable_;
    const Ask &ask_;
    Outcome &out_;
};

// ---- The numeric fields --------------------------------------------------------------

// A text or position that a reset restores.
struct Preset {
    // at() leaves text null, and apply() then writes the position; a Preset with a text writes
    // only the text.
    Control control;
    const char *text;
    int position = 0;
};
Preset at(Control upDown, int position) {
    return {upDown, nullptr, position};
}

struct Range {
    double low;
    double high;
    // Both ends are inclusive: Range{0.25, 1.0} takes 0.25 and 1.0 and rejects 0.24.
    bool holds(double v) const { return v >= low && v <= high; }
};

// The answer to a character that the field does not take.
enum class Reject { StopBeep, ExclamationBeep, RangeMessage, WholeNumberMessage };

using Derive = void (*)(Run &);

// commit() checks in this order: empty text, each character, length, range, recommended range.
// Each failing check applies one reset list and stops, except a No when goOnAfterNo is set; derive
// and compute run only when every check is passed.
struct FieldRule {
    Control field;
    const char *defaultText;
    int typingLimit;   // the form's MaxLength
    int checkedLength; // a longer text gets the range message
    bool decimal;      // takes one point
    // Without a range, the digits-only check plus checkedLength bound the value. For example,
    // edt_flow is limited to five digits and therefore tops out at 99999.
    std::optional<Range> range{};
    Reject reject;
    Beep failBeep; // before the length and range message
    const char *emptyMessage;
    const char *rangeMessage;
    const char *lengthMessage = nullptr;      // when it differs from the range message
    const char *wholeNumberMessage = nullptr; // Reject::WholeNumberMessage
    std::optional<Range> recommended{};       // outside: the Yes/No question
    const char *question = nullptr;
    bool goOnAfterNo = false; // No restores the default and commits it
    std::vector<Preset> emptyReset;
    std::vector<Preset> failReset; // a rejected character, a length or range failure
    std::vector<Preset> noReset{};
    Derive derive;
};

// Derived writes of a committed value.

void deriveFlow(Run &run) {
    run.writeShare(4);
    run.writeFifteenMinuteFlow();
}

void derivePhf(Run &run) {
    // positionFromText rounds up beyond two decimals: "0.9" gives 90 and "0.905" gives 91.
    run.position(Control::UD_PHF, positionFromText(run.text(Control::edt_PHF), 2));
    run.writeFifteenMinuteFlow();
}

// Q = PHF x q into edt_flow; returns Q as held, before it is rounded for the field.
float writeFlowFromRate(Run &run) {
    const float phf = run.single(Control::edt_PHF);
    const float q = run.single(Control::edt_p15flow);
    // PHF and q are multiplied as long double and narrowed to float. The held Q is returned, so
    // the planning ADT is derived from it and not from the text as rounded for the field.
    const float flow = BasicSegment::Single(static_cast<long double>(phf) * q);
    run.write(Control::edt_flow,
              Editions::isEnglish() ? NumberText::gcvt(flow, 5) : wholeText(flow));
    return flow;
}

void deriveFifteenMinuteFlow(Run &run) {
    // The flow is written before writeShare, so the share reads the new Q from the snapshot.
    writeFlowFromRate(run);
    run.writeShare(4);
}

void deriveLanes(Run &run) {
    run.writeShare(3);
}

void derivePcu(Run &run) {
    run.position(Control::UD_pcu, positionFromText(run.text(Control::edt_pcu), 1));
    run.writeHeavyVehicleFactorFromPercent();
}

void deriveWidth(Run &run) {
    run.position(Control::UD_width, positionFromText(run.text(Control::edt_width), 2));
}

void deriveHeavy(Run &run) {
    run.writeHeavyVehicleFactorFromPercent();
}

void deriveNothing(Run &) {}

void deriveShoulder(Run &run) {
    run.position(Control::UD_shoulder, positionFromText(run.text(Control::edt_shoulder), 2));
}

// The planning window's flows: ADT, K and D give Q; Q gives ADT back.

// ADT = Q / (K x D) into edt_adt.
void writeDailyTraffic(Run &run, long double flow) {
    const float adt =
        PlanningModel::DailyTraffic(flow, run.single(Control::edt_K), run.single(Control::edt_D));
    // ADT is formatted by PlanningModel::FlowText with six digits in both editions.
    run.write(Control::edt_adt, PlanningModel::FlowText(adt, 6));
}

// Q = ADT x K x D into edt_flow; returns Q as held, before it is rounded for the field.
float writeDesignHourFlow(Run &run) {
    const float flow = PlanningModel::DesignHourFlow(
        run.number(Control::edt_adt), run.single(Control::edt_K), run.single(Control::edt_D));
    run.write(Control::edt_flow, PlanningModel::FlowText(flow, 5));
    return flow;
}

// A new K or D: Q, then the share and q from Q as its field shows it.
void writeFlowsFromFactors(Run &run) {
    // writeShare and writeFifteenMinuteFlow read edt_flow from the snapshot, so they see Q as its
    // field shows it after FlowText, not the held float.
    writeDesignHourFlow(run);
    run.writeShare(4);
    run.writeFifteenMinuteFlow();
}

void derivePlanningFlow(Run &run) {
    // ADT is taken from the committed flow text before deriveFlow, which reads the same text.
    writeDailyTraffic(run, run.number(Control::edt_flow));
    deriveFlow(run);
}

void derivePlanningFifteenMinuteFlow(Run &run) {
    // ADT comes from the held Q that writeFlowFromRate returns, while writeShare reads Q as
    // written into the field.
    writeDailyTraffic(run, writeFlowFromRate(run));
    run.writeShare(4);
}

void derivePlanningHeavy(Run &run) {
    run.position(Control::UD_heavy, positionFromText(run.text(Control::edt_heavy), 0));
    run.writeHeavyVehicleFactorFromPercent();
}

// A new ADT: Q, the share from Q as its field shows it (a share kept from another flow would
// give another qb), then q from the held Q.
void deriveDailyTraffic(Run &run) {
    const float flow = writeDesignHourFlow(run);
    run.writeShare(4);
    // q comes from the held Q and, unlike in writeFifteenMinuteFlow, is formatted by FlowText in
    // both editions.
    const float q =
        BasicSegment::Single(BasicSegment::Quotient(flow, run.single(Control::edt_PHF)));
    run.write(Control::edt_p15flow, PlanningModel::FlowText(q, 6));
}

void deriveK(Run &run) {
    run.position(Control::UD_K, positionFromText(run.text(Control::edt_K), 2));
    writeFlowsFromFactors(run);
}

void deriveD(Run &run) {
    run.position(Control::UD_D, positionFromText(run.text(Control::edt_D), 2));
    writeFlowsFromFactors(run);
}

// One row per numeric field of the operational window, in its order of key handlers.
const std::vector<FieldRule> &operationalRules() {
    using C = Control;
    // The presets are built on each call, but the static table copies them only on its first
    // initialisation.
    const std::vector<Preset> flowReset = {
        {C::edt_flow, "0"}, {C::edt_p15flow, "0"}, {C::lab_frateshow, "0"}, {C::lab_inner, "0"}};
    std::vector<Preset> flowNoReset = flowReset;
    // A No on a flow outside the recommended range also sets the five result labels to "-".
    for (C label : {C::lab_frashow, C::lab_denshow, C::lab_levshow, C::lab_avsshow, C::lab_occshow})
        flowNoReset.push_back({label, "-"});
    // UD_PHF at 90 is 0.9 at two decimals, matching the text written in the same reset.
    const std::vector<Preset> phfReset = {{C::edt_PHF, "0.9"}, at(C::UD_PHF, 90)};

    // The row order here is the order numericFields returns. With digits only and at most five
    // characters, edt_flow runs from 0 to 99999, so only its recommended range and question apply
    // to it. edt_fwidth and edt_fhv take "0.01" as their lowest two-decimal text and refuse
    // "0.00", and edt_p15flow's six digits are cut off by its range at 399996.
    static const std::vector<FieldRule> rules = {
        {
            .field = C::edt_flow,
            .defaultText = "0",
            .typingLimit = 5,
            .checkedLength = 5,
            .decimal = false,
            .reject = Reject::StopBeep,
            .failBeep = Beep::Stop,
            .emptyMessage = QT_TRANSLATE_NOOP("InputRules", "輸入單方向尖峰小時需求流率"),
            .rangeMessage = QT_TRANSLATE_NOOP(
                "InputRules", "單方向尖峰小時需求流率範圍:0 ～ 99999(建議範圍:0~30000)"),
            .recommended = Range{0, 30000},
            .question = QT_TRANSLATE_NOOP("InputRules", "超過建議值域(0~30000)，是否確定繼續?"),
            .emptyReset = flowReset,
            .failReset = flowReset,
            .noReset = flowNoReset,
            .derive = deriveFlow,
        },
        {
            .field = C::edt_PHF,
            .defaultText = "0.9",
            .typingLimit = 4,
            .checkedLength = 4,
            .decimal = true,
            .range = Range{0.25, 1.0},
            .reject = Reject::ExclamationBeep,
            .failBeep = Beep::Exclamation,
            .emptyMessage = QT_TRANSLATE_NOOP("InputRules", "輸入尖峰小時係數"),
            .rangeMessage = QT_TRANSLATE_NOOP("InputRules",
                                              "尖峰小時係數範圍:0.25 ～ 1.00(建議範圍:0.75~1.00)"),
            .recommended = Range{0.75, 1.0},
            .question = QT_TRANSLATE_NOOP("InputRules", "超過建議值域(0.75~1.00)，是否確定繼續?"),
            .goOnAfterNo = true,
            .emptyReset = phfReset,
            .failReset = phfReset,
            .noReset = phfReset,
            .derive = derivePhf,
        },
        {
            .field = C::edt_p15flow,
            .defaultText = "0",
            .typingLimit = 6,
            .checkedLength = 6,
            .decimal = false,
            .range = Range{0, 399996},
            .reject = Reject::ExclamationBeep,
            .failBeep = Beep::Exclamation,
            .emptyMessage = QT_TRANSLATE_NOOP("InputRules", "輸入尖峰15分鐘流率"),
            .rangeMessage = QT_TRANSLATE_NOOP("InputRules",
                                              "尖峰15分鐘流率範圍:0 ～ 399996(建議範圍:0~120000)"),
            .recommended = Range{0, 120000},
            .question = QT_TRANSLATE_NOOP("InputRules", "超過建議值域(0~120000)，是否確定繼續?"),
            .emptyReset = flowReset,
            .failReset = {{C::edt_p15flow, "0"}},
            .noReset = flowNoReset,
            .derive = deriveFifteenMinuteFlow,
        },
        {
            .field = C::edt_lannum,
            .defaultText = "1",
            .typingLimit = 1,
            .checkedLength = 1,
            .decimal = false,
            .range = Range{1, 6},
            .reject = Reject::ExclamationBeep,
            .failBeep = Beep::Exclamation,
            .emptyMessage = QT_TRANSLATE_NOOP("InputRules", "輸入車道數"),
            .rangeMessage = QT_TRANSLATE_NOOP("InputRules", "車道數範圍:1 ～ 6"),
            .emptyReset = {{C::edt_lannum, "1"}, at(C::UD_lannum, 1)},
            .failReset = {{C::edt_lannum, "1"}, at(C::UD_lannum, 1)},
            .derive = deriveLanes,
        },
        {
            .field = C::edt_pcu,
            .defaultText = "1.5",
            .typingLimit = 3,
            .checkedLength = 4,
            .decimal = true,
            .range = Range{1.0, 10.0},
            .reject = Reject::ExclamationBeep,
            .failBeep = Beep::Exclamation,
            .emptyMessage = QT_TRANSLATE_NOOP("InputRules", "輸入大車之小客車當量"),
            .rangeMessage = QT_TRANSLATE_NOOP("InputRules", "大車之小客車當量範圍:1.0 ～ 10.0"),
            .emptyReset = {{C::edt_pcu, "1.5"}, at(C::UD_pcu, 15)},
            .failReset = {{C::edt_pcu, "1.5"}, at(C::UD_pcu, 15)},
            .derive = derivePcu,
        },
        {
            .field = C::edt_width,
            .defaultText = "3.65",
            .typingLimit = 4,
            .checkedLength = 4,
            .decimal = true,
            .range = Range{3.5, 3.75},
            .reject = Reject::RangeMessage,
            .failBeep = Beep::Exclamation,
            .emptyMessage = QT_TRANSLATE_NOOP("InputRules", "輸入車道寬"),
            .rangeMessage = QT_TRANSLATE_NOOP("InputRules", "車道寬範圍:3.50 ～ 3.75(m)"),
            .emptyReset = {{C::edt_width, "3.65"}, at(C::UD_width, 365)},
            .failReset = {{C::edt_width, "3.65"}, at(C::UD_width, 365)},
            .derive = deriveWidth,
        },
        {
            .field = C::edt_heavy,
            .defaultText = "0",
            .typingLimit = 3,
            .checkedLength = 3,
            .decimal = false,
            .range = Range{0, 100},
            .reject = Reject::WholeNumberMessage,
            .failBeep = Beep::Exclamation,
            .emptyMessage = QT_TRANSLATE_NOOP("InputRules", "輸入大車比例"),
            .rangeMessage = QT_TRANSLATE_NOOP("InputRules", "大車比例範圍:0 ～ 100(%)"),
            .wholeNumberMessage = QT_TRANSLATE_NOOP("InputRules", "請輸入整數"),
            .emptyReset = {{C::edt_heavy, "0"}, at(C::UD_heavy, 0)},
            .failReset = {{C::edt_heavy, "0"}, at(C::UD_heavy, 0)},
            .derive = deriveHeavy,
        },
        {
            .field = C::edt_fwidth,
            .defaultText = "1.00",
            .typingLimit = 4,
            .checkedLength = 4,
            .decimal = true,
            .range = Range{0.009, 1.0},
            .reject = Reject::ExclamationBeep,
            .failBeep = Beep::Exclamation,
            .emptyMessage = QT_TRANSLATE_NOOP("InputRules", "輸入車道寬調整因子"),
            .rangeMessage = QT_TRANSLATE_NOOP("InputRules", "車道寬調整因子範圍:0.01 ～ 1.00"),
            .emptyReset = {{C::edt_fwidth, "1.00"}},
            .failReset = {{C::edt_fwidth, "1.00"}},
            .derive = deriveNothing,
        },
        {
            .field = C::edt_carrate,
            .defaultText = "50",
            .typingLimit = 3,
            .checkedLength = 3,
            .decimal = true,
            .range = Range{0, 100},
            .reject = Reject::ExclamationBeep,
            .failBeep = Beep::Exclamation,
            .emptyMessage = QT_TRANSLATE_NOOP("InputRules", "輸入車輛使用內車道流率比例"),
            .rangeMessage =
                QT_TRANSLATE_NOOP("InputRules", "車輛使用內車道流率比例範圍:0 ～ 100(%)"),
            .emptyReset = {{C::edt_carrate, "50"}, at(C::UD_carrate, 50)},
            .failReset = {{C::edt_carrate, "50"}, at(C::UD_carrate, 50)},
            .derive = deriveNothing,
        },
        {
            .field = C::edt_fhv,
            .defaultText = "1.00",
            .typingLimit = 4,
            .checkedLength = 4,
            .decimal = true,
            .range = Range{0.009, 2.0},
            .reject = Reject::ExclamationBeep,
            .failBeep = Beep::Exclamation,
            .emptyMessage = QT_TRANSLATE_NOOP("InputRules", "輸入重車調整因子"),
            .rangeMessage = QT_TRANSLATE_NOOP("InputRules", "重車調整因子範圍:0.01 ～ 2.00"),
            .emptyReset = {{C::edt_fhv, "1.00"}},
            .failReset = {{C::edt_fhv, "1.00"}},
            .derive = deriveNothing,
        },
        // The reset writes "1.5", not the form's "1.50".
        {
            .field = C::edt_shoulder,
            .defaultText = "1.50",
            .typingLimit = 4,
            .checkedLength = 4,
            .decimal = true,
            .range = Range{0, 3.75},
            .reject = Reject::RangeMessage,
            .failBeep = Beep::Exclamation,
            .emptyMessage = QT_TRANSLATE_NOOP("InputRules", "輸入路肩寬"),
            .rangeMessage = QT_TRANSLATE_NOOP("InputRules", "路肩寬範圍:0 ～ 3.75(m)"),
            .emptyReset = {{C::edt_shoulder, "1.5"}, at(C::UD_shoulder, 150)},
            .failReset = {{C::edt_shoulder, "1.5"}, at(C::UD_shoulder, 150)},
            .derive = deriveShoulder,
        },
    };
    return rules;
}

// The planning window: the operational rows with its differences, then ADT, K and D.
const std::vector<FieldRule> &planningRules() {
    using C = Control;
    // The planning table is built once, on first use, from a copy of the operational rows, and
    // then edited row by row.
    static const std::vector<FieldRule> rules = [] {
        std::vector<FieldRule> v = operationalRules();
        auto row = [&v](C field) -> FieldRule & {
            // find_if is dereferenced without a check, so row() may only be called with a field
            // that the operational table holds; every call below does.
            return *std::find_if(v.begin(), v.end(),
                                 [field](const FieldRule &r) { return r.field == field; });
        };
        const std::vector<Preset> flows = {{C::edt_adt, "0"},
                                           {C::edt_flow, "0"},
                                           {C::edt_p15flow, "0"},
                                           {C::lab_frateshow, "0"},
                                           {C::lab_inner, "0"}};

        // Its range, 0 to 99999, holds every text of five digits.
        FieldRule &flow = row(C::edt_flow);
        flow.emptyMessage = QT_TRANSLATE_NOOP("PlanningInputRules", "輸入單方向尖峰小時需求流率");
        flow.rangeMessage = QT_TRANSLATE_NOOP(
            "PlanningInputRules", "單方向尖峰小時需求流率範圍:0 ～ 99999(建議範圍:0 ～ 30000)");
        // In the planning window an empty or failed flow resets only edt_flow and leaves ADT and q
        // as they were.
        flow.emptyReset = flow.failReset = {{C::edt_flow, "0"}};
        flow.noReset = {{C::edt_flow, "0"},      {C::edt_adt, "0"},     {C::edt_p15flow, "0"},
                        {C::lab_frateshow, "0"}, {C::lab_inner, "0"},   {C::lab_avsshow, "-"},
                        {C::lab_denshow, "-"},   {C::lab_frashow, "-"}, {C::lab_occshow, "-"},
                        {C::lab_levshow, "-"},   {C::lab_un, "-"}};
        flow.derive = derivePlanningFlow;

        row(C::edt_PHF).emptyMessage = QT_TRANSLATE_NOOP("PlanningInputRules", "輸入尖峰小時係數");

        FieldRule &rate = row(C::edt_p15flow);
        rate.emptyMessage = QT_TRANSLATE_NOOP("PlanningInputRules", "輸入尖峰15分鐘流率");
        rate.emptyReset = flows;
        rate.failReset = {{C::edt_p15flow, "0"}};
        rate.noReset = flows;
        for (C label : {C::lab_lanN, C::lab_langive, C::lab_avsshow, C::lab_denshow, C::lab_frashow,
                        C::lab_occshow, C::lab_levshow})
            rate.noReset.push_back({label, "-"});
        // A No on q clears lab_un to an empty text, while the other result labels get "-".
        rate.noReset.push_back({C::lab_un, ""});
        rate.derive = derivePlanningFifteenMinuteFlow;

        FieldRule &lanes = row(C::edt_lannum);
        // defaultText() still returns "1" for the English planning window; only this row and its
        // resets use "2".
        lanes.defaultText = "2";
        lanes.emptyReset = lanes.failReset = {{C::edt_lannum, "2"}, at(C::UD_lannum, 2)};

        // In the planning window edt_pcu's checked length equals its typing limit of 3, so "1.5"
        // passes and "10.0" fails on length.
        row(C::edt_pcu).checkedLength = 3;

        FieldRule &heavy = row(C::edt_heavy);
        // The planning window narrows the heavy share to 0 to 20, so "25" fails with the range
        // message and a reset to "0".
        heavy.range = Range{0, 20};
        heavy.rangeMessage = QT_TRANSLATE_NOOP("PlanningInputRules", "大車比例範圍:0 ～ 20(%)");
        heavy.wholeNumberMessage = QT_TRANSLATE_NOOP("PlanningInputRules", "請輸入整數");
        heavy.derive = derivePlanningHeavy;

        row(C::edt_fwidth).emptyMessage =
            QT_TRANSLATE_NOOP("PlanningInputRules", "輸入車道寬調整因子");

        FieldRule &share = row(C::edt_carrate);
        share.emptyMessage = QT_TRANSLATE_NOOP("PlanningInputRules", "輸入車輛使用內車道比例");
        share.rangeMessage =
            QT_TRANSLATE_NOOP("PlanningInputRules", "車輛使用內車道比例範圍:0 ～ 100(%)");

        FieldRule &shoulder = row(C::edt_shoulder);
        shoulder.emptyReset =
            shoulder.failReset = {{C::edt_shoulder, "1.50"}, at(C::UD_shoulder, 150)};

        // Its range, 0 to 999999, holds every text of six digits.
        v.push_back({
            .field = C::edt_adt,
            .defaultText = "0",
            .typingLimit = 6,
            .checkedLength = 6,
            .decimal = false,
            .reject = Reject::StopBeep,
            .failBeep = Beep::Stop,
            .emptyMessage = QT_TRANSLATE_NOOP("PlanningInputRules", "輸入雙向年平均日流量"),
            .rangeMessage =
                QT_TRANSLATE_NOOP("PlanningInputRules", "雙向年平均日流量範圍:0 ～ 999999(vpd)"),
            .emptyReset = {{C::edt_adt, "0"}},
            .failReset = {{C::edt_adt, "0"}},
            .derive = deriveDailyTraffic,
        });
        // The bounds are set a little outside two decimals: "0.08" and "0.15" pass, "0.07" and
        // "0.16" fail.
        v.push_back({
            .field = C::edt_K,
            .defaultText = "0.08",
            .typingLimit = 4,
            .checkedLength = 4,
            .decimal = true,
            .range = Range{0.079, 0.1501},
            .reject = Reject::ExclamationBeep,
            .failBeep = Beep::Exclamation,
            .emptyMessage = QT_TRANSLATE_NOOP("PlanningInputRules", "輸入設計小時流量係數"),
            .rangeMessage =
                QT_TRANSLATE_NOOP("PlanningInputRules", "設計小時流量係數範圍:0.08 ～ 0.15"),
            .lengthMessage =
                QT_TRANSLATE_NOOP("PlanningInputRules", "設計小時流量係數範圍:0.08 ～ 0.15 "),
            .emptyReset = {{C::edt_K, "0.08"}, at(C::UD_K, 8)},
            .failReset = {{C::edt_K, "0.08"}, at(C::UD_K, 8)},
            .derive = deriveK,
        });
        // "0.55" to "0.65" pass without a question and "0.50" to "0.54" ask; a No writes "0.55"
        // with UD_D at 55, and deriveD then runs on that default.
        v.push_back({
            .field = C::edt_D,
            .defaultText = "0.55",
            .typingLimit = 4,
            .checkedLength = 4,
            .decimal = true,
            .range = Range{0.5, 0.65},
            .reject = Reject::ExclamationBeep,
            .failBeep = Beep::Exclamation,
            .emptyMessage = QT_TRANSLATE_NOOP("PlanningInputRules", "輸入流量方向分佈係數"),
            .rangeMessage = QT_TRANSLATE_NOOP(
                "PlanningInputRules", "流量方向分佈係數範圍:0.5 ～ 0.65(建議範圍:0.55 ～ 0.65)"),
            .recommended = Range{0.549, 0.65},
            .question =
                QT_TRANSLATE_NOOP("PlanningInputRules", "超過建議值域(0.55~0.65)，是否確定繼續?"),
            .goOnAfterNo = true,
            .emptyReset = {{C::edt_D, "0.55"}, at(C::UD_D, 55)},
            .failReset = {{C::edt_D, "0.55"}, at(C::UD_D, 55)},
            .noReset = {{C::edt_D, "0.55"}, at(C::UD_D, 55)},
            .derive = deriveD,
        });
        return v;
    }();
    return rules;
}

const std::vector<FieldRule> &fieldRules(Window window) {
    return window == Window::Planning ? planningRules() : operationalRules();
}

const FieldRule &fieldRule(Control field, Window window) {
    // The search is linear and stops at the first row for the field.
    for (const FieldRule &rule : fieldRules(window))
        if (rule.field == field)
            return rule;
    Q_ASSERT_X(false, "InputRules", "not a numeric field of the window");
    // In a build without assertions, a control that is not a numeric field gets the first row, the
    // one for edt_flow.
    return fieldRules(window).front();
}

void apply(Run &run, const std::vector<Preset> &presets) {
    // Presets are applied in list order, so the effects and the log follow that order.
    for (const Preset &p : presets) {
        if (p.text)
            run.write(p.control, QString::fromLatin1(p.text));
        else
            run.position(p.control, p.position);
    }
}

// Enter in a changed field: the checks, the question, the derived writes, the computation.
void commit(Run &run, const FieldRule &rule) {
    const QString text = run.text(rule.field);
    // An empty text always gets the exclamation beep and the empty message, whatever the rule's
    // reject kind.
    if (text.isEmpty()) {
        run.beep(Beep::Exclamation);
        run.warn(rule.emptyMessage);
        apply(run, rule.emptyReset);
        return;
    }

    bool point = false;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            continue;
        if (c == QLatin1Char('.') && rule.decimal) {
            // A second point gets only the exclamation beep and failReset, with no message,
            // whatever the rule's reject kind.
            if (point) {
                run.beep(Beep::Exclamation);
                apply(run, rule.failReset);
                return;
            }
            point = true;
            continue;
        }
        // A point in a non-decimal field also lands here. For example, "5.5" in edt_heavy gets the
        // whole-number message and a reset to "0".
        switch (rule.reject) {
        case Reject::StopBeep:
            run.beep(Beep::Stop);
            break;
        case Reject::ExclamationBeep:
            run.beep(Beep::Exclamation);
            break;
        case Reject::RangeMessage:
            run.beep(Beep::Exclamation);
            run.warn(rule.rangeMessage);
            break;
        case Reject::WholeNumberMessage:
            run.beep(Beep::Exclamation);
            run.warn(rule.wholeNumberMessage);
            break;
        }
        apply(run, rule.failReset);
        return;
    }

    // The length is checked only after every character has passed. For example, an operational
    // edt_pcu of "10.00" is five characters against four and fails with the range message.
    if (text.size() > rule.checkedLength) {
        run.beep(rule.failBeep);
        run.warn(rule.lengthMessage ? rule.lengthMessage : rule.rangeMessage);
        apply(run, rule.failReset);
        return;
    }

    if (rule.range || rule.recommended) {
        // A non-decimal text is read as an int here; it is digits only and at most six characters
        // long, so it fits.
        const double value = rule.decimal ? run.number(rule.field) : run.integer(rule.field);
        if (rule.range && !rule.range->holds(value)) {
            run.beep(rule.failBeep);
            run.warn(rule.rangeMessage);
            apply(run, rule.failReset);
            return;
        }
        // The question is asked only after the hard range has passed, so a value is never both
        // refused and asked about.
        if (rule.recommended && !rule.recommended->holds(value) && !run.ask(rule.question)) {
            apply(run, rule.noReset);
            // With goOnAfterNo, the noReset writes are already in the snapshot, so derive works on
            // the default. For example, a PHF of "0.5" answered No becomes "0.9", with UD_PHF at
            // 90 and q recomputed from 0.9.
            if (!rule.goOnAfterNo)
                return;
        }
    }

    rule.derive(run);
    run.computeIfAuto();
}

int helpContext(int chinese, int english) {
    return Editions::isEnglish() ? english : chinese;
}

// ---- Up-downs -------------------------------------------------------------------------

// An up-down whose positions below `lowest` ask first (PHF, D): No restores the field's
// default and its start position and goes on with them.
void clickAsking(Run &run, const UpDownRule &rule, int position, int lowest, const char *question,
                 Derive derive) {
    // The window is marked modified before the question, so it counts as modified even when the
    // answer is No.
    run.markModified();
    if (position < lowest && !run.ask(question)) {
        run.write(rule.field, defaultText(rule.field, run.window()));
        run.position(rule.upDown, rule.start);
        position = rule.start;
    }
    // The field is written from the position after the question. For example, UD_PHF at 70
    // answered Yes gives 70 × 0.01, formatted with the rule's digits. After a No the default text
    // written above is written again from the start position.
    run.write(rule.field, NumberText::gcvt(float(position * rule.scale), rule.digits));
    run.flagModified(rule.field);
    derive(run);
    run.computeIfAuto();
}

// Exceptions of any type are caught, so a rule never throws out of a public entry point; the
// caller finds the exception in Outcome::error.
template <typename F> Outcome guarded(const FormState &state, const Ask &ask, F body) {
    Outcome out;
    Run run(state, ask, out);
    try {
        body(run);
    } catch (...) {
        // Any error of the rule (no number, a division by zero, an overflow): the effects
        // made before it still land.
        out.error = std::current_exception();
    }
    return out;
}

} // namespace

// ---- Public ---------------------------------------------------------------------------

QString objectName(Control control) {
    // The names are indexed by the Control value, so their order must follow the enum; the
    // static_assert checks only that the count matches.
    static const std::array names = {
        "edt_flow",    "edt_PHF",         "edt_p15flow",   "edt_lannum",
        "edt_pcu",     "edt_width",       "edt_heavy",     "edt_fwidth",
        "edt_carrate", "edt_fhv",         "edt_shoulder",  "edt_adt",
        "edt_K",       "edt_D",           "lab_frateshow", "lab_inner",
        "lab_frashow", "lab_denshow",     "lab_levshow",   "lab_avsshow",
        "lab_occshow", "lab_lanN",        "lab_langive",   "lab_un",
        "UD_lannum",   "UD_width",        "UD_shoulder",   "UD_PHF",
        "UD_carrate",  "UD_pcu",          "UD_heavy",      "UD_K",
        "UD_D",        "edt_anaman",      "edt_compan",    "edt_jurisdict",
        "edt_anatime", "edt_FD",          "edt_OD",        "DateTimePicker",
        "edt_anayear", "edt_prodescript",
    };
    static_assert(names.size() == std::size_t(Control::edt_prodescript) + 1);
    return QString::fromLatin1(names[std::size_t(control)]);
}

// Each list is built once, on first use, in its table's row order.
const std::vector<Control> &numericFields(Window window) {
    auto fieldsOf = [](Window w) {
        std::vector<Control> v;
        for (const FieldRule &rule : fieldRules(w))
            v.push_back(rule.field);
        return v;
    };
    static const std::vector<Control> operational = fieldsOf(Window::Operational);
    static const std::vector<Control> planning = fieldsOf(Window::Planning);
    return window == Window::Planning ? planning : operational;
}

const std::vector<Control> &descriptiveFields() {
    using C = Control;
    // In the order of their English context numbers.
    static const std::vector<Control> fields = {
        C::edt_anaman, C::edt_compan,     C::edt_jurisdict, C::edt_anatime,    C::edt_FD,
        C::edt_OD,     C::DateTimePicker, C::edt_anayear,   C::edt_prodescript};
    return fields;
}

// The rule is looked up before the body runs, outside the catch in guarded(). Enter on a modified
// field commits and records no help. Enter on an unmodified field records nothing, and other keys
// on a modified field only mark the window modified.
Outcome keyDown(Control field, Key key, bool modified, const FormState &state, const Ask &ask) {
    const FieldRule &rule = fieldRule(field, state.window);
    return guarded(state, ask, [&](Run &run) {
        if (modified) {
            run.markModified();
            if (key == Key::Enter) {
                commit(run, rule);
                return;
            }
        }
        if (key == Key::F1)
            run.help(HelpContexts::lookup(objectName(field), Editions::current(), state.window));
    });
}

Outcome upDownClick(Control upDown, int position, const FormState &state, const Ask &ask) {
    const UpDownRule &rule = upDownRule(upDown);
    return guarded(state, ask, [&](Run &run) {
        // Only UD_PHF and UD_D ask before going on; their lowest positions without a question are
        // 75 and 55.
        if (upDown == Control::UD_PHF) {
            clickAsking(run, rule, position, 75,
                        QT_TRANSLATE_NOOP("InputRules", "超過建議值域(0.75~1.00)，是否確定繼續?"),
                        [](Run &r) { r.writeFifteenMinuteFlow(); });
            return;
        }
        if (upDown == Control::UD_D) {
            clickAsking(
                run, rule, position, 55,
                QT_TRANSLATE_NOOP("PlanningInputRules", "超過建議值域(0.55~0.65)，是否確定繼續?"),
                writeFlowsFromFactors);
            return;
        }
        // A bound rule gets no text written here, but it is still flagged and derived below.
        if (!rule.bound)
            run.write(rule.field, NumberText::gcvt(float(position * rule.scale), rule.digits));
        run.markModified();
        run.flagModified(rule.field);
        switch (upDown) {
        case Control::UD_lannum:
            run.writeShare(4);
            break;
        case Control::UD_pcu:
        case Control::UD_heavy:
            // Here the heavy percent is divided by 100 into a fraction; the key path passes the
            // percent itself instead. For example, a heavy share of 20 gives shares of 0.2 and
            // 0.8.
            run.writeHeavyVehicleFactor(BasicSegment::Single(run.number(Control::edt_heavy) / 100));
            break;
        case Control::UD_K:
            writeFlowsFromFactors(run);
            break;
        default:
            break;
        }
        // UD_width, UD_shoulder and UD_carrate fall through the switch and only flag, mark and
        // compute.
        run.computeIfAuto();
    });
}

// No Run is used here, so nothing is read from a snapshot and nothing is caught.
Outcome descriptiveKeyDown(Control field, Key key, bool modified) {
    Outcome out;
    if (modified) {
        out.effects.push_back({Effect::Kind::MarkModified});
        if (key == Key::Enter)
            out.effects.push_back({Effect::Kind::WriteReport});
    }
    if (key == Key::F1) {
        const auto &fields = descriptiveFields();
        // For example, DateTimePicker has index 6, which gives English context 30013; every
        // descriptive field has context 10005 in the Chinese edition.
        const auto index = std::find(fields.begin(), fields.end(), field) - fields.begin();
        Effect e{Effect::Kind::Help};
        e.number = helpContext(10005, 30007 + int(index));
        out.effects.push_back(e);
    }
    return out;
}

Outcome dateChanged() {
    Outcome out;
    out.effects.push_back({Effect::Kind::MarkModified});
    out.effects.push_back({Effect::Kind::WriteReport});
    return out;
}

// An empty flow text never triggers a computation, even in auto mode.
bool flowChangeComputes(const QString &flowText, bool autoMode) {
    return !flowText.isEmpty() && autoMode;
}

QString defaultText(Control field, Window window) {
    // The English planning window starts with one lane; its resets write two.
    if (window == Window::Planning && field == Control::edt_lannum && Editions::isEnglish())
        return QStringLiteral("1");
    // Other fields take their default from their window's table row.
    return QString::fromLatin1(fieldRule(field, window).defaultText);
}

int typingLimit(Control field, Window window) {
    return fieldRule(field, window).typingLimit;
}

const std::vector<UpDownRule> &upDownRules(Window window) {
    using C = Control;
    // The text written for a position is position × scale, formatted with digits significant
    // digits. For example, UD_width at 365 gives 3.65.
    static const std::vector<UpDownRule> rules = {
        {C::UD_lannum, C::edt_lannum, 1, 6, 1, true, 1.0, 0},
        {C::UD_width, C::edt_width, 350, 375, 365, false, 0.01, 3},
        {C::UD_shoulder, C::edt_shoulder, 0, 375, 150, false, 0.01, 3},
        {C::UD_PHF, C::edt_PHF, 25, 100, 90, false, 0.01, 4},
        {C::UD_carrate, C::edt_carrate, 0, 100, 50, true, 1.0, 0},
        {C::UD_pcu, C::edt_pcu, 10, 100, 15, false, 0.1, 3},
        {C::UD_heavy, C::edt_heavy, 0, 100, 0, true, 1.0, 0},
    };
    // The planning list is the operational list with the K and D rows added at its end.
    static const std::vector<UpDownRule> planning = [] {
        std::vector<UpDownRule> v = rules;
        v.push_back({C::UD_K, C::edt_K, 8, 15, 8, false, 0.01, 3});
        v.push_back({C::UD_D, C::edt_D, 50, 65, 55, false, 0.01, 3});
        return v;
    }();
    return window == Window::Planning ? planning : rules;
}

const UpDownRule &upDownRule(Control upDown) {
    // The search uses the planning list, which includes every operational row, so it finds any
    // up-down whichever window asks.
    for (const UpDownRule &rule : upDownRules(Window::Planning))
        if (rule.upDown == upDown)
            return rule;
    Q_ASSERT_X(false, "InputRules", "not an up-down");
    return upDownRules().front();
}

int positionFromText(const QString &text, int decimals) {
    static const QRegularExpression plain(QStringLiteral("^(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = plain.match(text);
    // A value beyond int is held at its end; the up-down clamps it to its own range anyway.
    if (!m.hasMatch()) { // not a plain decimal text: as close as a binary value gets
        // A text that is not plain, such as one with a sign or blanks, is scaled and rounded up
        // with ceil, then clamped to the range of int.
        const long double value = std::ceil(toFloat(text) * std::pow(10.0, decimals));
        return int(std::clamp<long double>(value, INT_MIN, INT_MAX));
    }
    const QString fraction = m.captured(2);
    long long value = 0;
    // Each digit is appended in decimal and the value is held at INT_MAX, so a long run of digits
    // cannot overflow.
    auto append = [&value](int digit) { value = std::min<long long>(value * 10 + digit, INT_MAX); };
    for (const QChar c : m.captured(1))
        append(c.digitValue());
    // Missing decimals are padded with zeros: "1.5" with two decimals gives 150, and "" gives 0.
    for (int i = 0; i < decimals; ++i)
        append(i < fraction.size() ? fraction[i].digitValue() : 0);
    // Any nonzero digit beyond the decimals rounds up by one, matching ceil in the branch above:
    // "3.651" with two decimals gives 366, and "3.650" stays 365.
    for (int i = decimals; i < fraction.size(); ++i)
        if (fraction[i] != QLatin1Char('0')) {
            value = std::min<long long>(value + 1, INT_MAX);
            break;
        }
    return int(value);
}

QStringList Outcome::log() const {
    QStringList lines;
    // One line per effect, in the order the effects were recorded.
    for (const Effect &e : effects) {
        switch (e.kind) {
        case Effect::Kind::MarkModified:
            lines << QStringLiteral("modified");
            break;
        case Effect::Kind::Beep:
            lines << (e.beep == Beep::Stop ? QStringLiteral("beep:stop")
                                           : QStringLiteral("beep:exclamation"));
            break;
        case Effect::Kind::Warning:
            lines << QStringLiteral("box:%1:%2").arg(e.caption, e.text);
            break;
        case Effect::Kind::Asked:
            lines << QStringLiteral("ask:%1:%2:%3")
                         .arg(e.caption, e.text,
                              e.number ? QStringLiteral("yes") : QStringLiteral("no"));
            break;
        case Effect::Kind::SetText:
            lines << QStringLiteral("%1=%2").arg(objectName(e.control), e.text);
            break;
        case Effect::Kind::SetPosition:
            lines << QStringLiteral("%1@%2").arg(objectName(e.control)).arg(e.number);
            break;
        case Effect::Kind::FlagModified:
            lines << QStringLiteral("flag:%1").arg(objectName(e.control));
            break;
        case Effect::Kind::Compute:
            lines << QStringLiteral("compute");
            break;
        case Effect::Kind::WriteReport:
            lines << QStringLiteral("report");
            break;
        case Effect::Kind::Help:
            lines << QStringLiteral("help:%1").arg(e.number);
            break;
        }
    }
    // The error line always comes last, after the effects recorded before the throw.
    if (error) {
        QString message;
        try {
            std::rethrow_exception(error);
        } catch (const ConversionError &e) {
            message = e.message();
        } catch (const std::exception &e) {
            // Other standard exceptions use what(), read in the local 8-bit encoding; an exception
            // of any other type leaves the message empty, so the line is "error:".
            message = QString::fromLocal8Bit(e.what());
        } catch (...) {
        }
        lines << QStringLiteral("error:%1").arg(message);
    }
    return lines;
}

} // namespace InputRules
