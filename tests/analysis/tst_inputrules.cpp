/*
 * Drives the input rules of the operational analysis form without a window. keyDown, upDownClick,
 * descriptiveKeyDown and dateChanged take a control, its key or position and a FormState, and
 * return an Outcome whose log is compared with expected lines. Each log line names one effect in
 * order: a field's new text, an up-down position after '@', a flag, a beep, a message box, a
 * question with its answer, a computation, a report or a help number. Questions go to an Ask
 * callback, scripted here by Answers, and share lookups read the RateTable that form() installs.
 * Rows run in the Chinese edition unless marked English.
 */
#include "analysis/operational/InputRules.h"

#include "support/TestSupport.h"

#include <QTest>

#include <climits>

using namespace InputRules;
using C = Control;

// Registers Control as a metatype so it can serve as a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(InputRules::Control)

namespace {

// A share table for 3 lanes that starts at 500 vph: 0.3 at 500, 0.4 from 1000 on.
RateTable testTable() {
    // With 3 lanes the share is interpolated between rows. A flow of 501 gives 0.3 + 0.1 × 1/500 =
    // 0.3002, written as 30.02, and a flow of 750 gives 0.35, written as 35. For flows below the
    // first row, the rows expect -100.
    std::vector<RateTable::Row> rows = {{500, 0.3f}};
    for (int i = 1; i < RateTable::Rows; ++i)
        rows.push_back({float(500 + 500 * i), 0.4f});
    return *RateTable::fromRows(rows);
}

// A new window's fields, with "name=text" overrides.
FormState form(const QStringList &overrides = {}, bool autoMode = true) {
    // Every numeric field starts at its default text. An override replaces the field whose object
    // name equals the part before '=', and an override that names no field changes nothing.
    FormState s;
    for (C c : numericFields())
        s.texts[c] = defaultText(c);
    for (const QString &o : overrides) {
        const qsizetype eq = o.indexOf(QLatin1Char('='));
        for (C c : numericFields())
            if (objectName(c) == o.left(eq))
                s.texts[c] = o.mid(eq + 1);
    }
    s.autoMode = autoMode;
    s.rateTable = testTable();
    return s;
}

// Answers questions from a list ("yes"/"no"), in order.
struct Answers {
    QStringList script;
    // The returned callback keeps a pointer to this Answers, so it must not outlive it; an empty
    // script answers no, as does any answer other than yes.
    Ask ask() {
        return [this](const Question &) {
            return !script.isEmpty() && script.takeFirst() == QLatin1String("yes");
        };
    }
};

} // namespace

class TestInputRules : public QObject {
    Q_OBJECT
private slots:
    // Values only a project file holds (a PHF of 0, an E beyond a single): the rule stops
    // at the failing step with the error for the exception box instead of writing "inf" or
    // "0"; the effects before it stand, so an up-down and its field agree and the window is
    // marked.
    void failureKeepsEarlierEffects_data() {
        QTest::addColumn<C>("control");
        QTest::addColumn<int>("position"); // an up-down's; -1 for Enter in the field
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("log");
        // The log ends with the failing step's error text, which shows which arithmetic failed.
        const QString byZero = QStringLiteral("error:Floating point division by zero");
        const QString overflow = QStringLiteral("error:Floating point overflow");
        // The share is written first (carrate 100), and then the peak-15 flow divides by PHF 0 and
        // fails.
        QTest::newRow("Q with PHF 0")
            << C::edt_flow << -1 << QStringList{"edt_flow=1000", "edt_PHF=0"}
            << QStringList{"modified", "edt_carrate=100", byZero};
        // 1000 divided by 1e-40 gives 1e43, which the rule reports as an overflow after the same
        // share write.
        QTest::newRow("Q with PHF 1e-40")
            << C::edt_flow << -1 << QStringList{"edt_flow=1000", "edt_PHF=1e-40"}
            << QStringList{"modified", "edt_carrate=100", overflow};
        QTest::newRow("Pt with E 1e999")
            << C::edt_heavy << -1 << QStringList{"edt_heavy=10", "edt_pcu=1e999"}
            << QStringList{"modified", overflow};
        QTest::newRow("q with PHF 1e39")
            << C::edt_p15flow << -1 << QStringList{"edt_p15flow=500", "edt_PHF=1e39"}
            << QStringList{"modified", overflow};
        // The up-down writes PHF 0.95 and flags its field before the peak-15 flow, 1e39 / 0.95,
        // overflows.
        QTest::newRow("PHF up-down with Q 1e39")
            << C::UD_PHF << 95 << QStringList{"edt_flow=1e39"}
            << QStringList{"modified", "edt_PHF=0.95", "flag:edt_PHF", overflow};
        // The heavy-vehicle factor here is 1/(1 + 1 × (0 − 1)), a division by zero, and no text is
        // written before it.
        QTest::newRow("heavy up-down, all heavy with E 0")
            << C::UD_heavy << 100 << QStringList{"edt_heavy=100", "edt_pcu=0"}
            << QStringList{"modified", "flag:edt_heavy", byZero};
    }
    void failureKeepsEarlierEffects() {
        QFETCH(C, control);
        QFETCH(int, position);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, log);
        // A negative position stands for Enter in a changed field and any other for an up-down
        // click; no Ask is passed, and no row here reaches a question.
        const Outcome out = position < 0 ? keyDown(control, Key::Enter, true, form(texts))
                                         : InputRules::upDownClick(control, position, form(texts));
        QCOMPARE(out.log(), log);
    }
    // Enter, exit or any key in a field that was not changed does nothing; F1 still helps.
    void unchangedField_data() {
        QTest::addColumn<C>("field");
        QTest::addColumn<int>("helpChinese");
        QTest::addColumn<int>("helpEnglish");
        // Help numbers for each edition; 0 means F1 logs nothing in that edition.
        QTest::newRow("flow") << C::edt_flow << 10040 << 30017;
        QTest::newRow("PHF") << C::edt_PHF << 10071 << 30024;
        QTest::newRow("p15flow") << C::edt_p15flow << 10070 << 30025;
        QTest::newRow("lannum") << C::edt_lannum << 10005 << 30026;
        QTest::newRow("pcu") << C::edt_pcu << 10066 << 30019;
        QTest::newRow("width") << C::edt_width << 10005 << 30026;
        QTest::newRow("heavy") << C::edt_heavy << 10005 << 0;
        QTest::newRow("fwidth") << C::edt_fwidth << 10005 << 30019;
        QTest::newRow("carrate") << C::edt_carrate << 10005 << 30019;
        QTest::newRow("fhv") << C::edt_fhv << 10005 << 0;
        QTest::newRow("shoulder") << C::edt_shoulder << 10005 << 30026;
    }
    void unchangedField() {
        QFETCH(C, field);
        QFETCH(int, helpChinese);
        QFETCH(int, helpEnglish);
        // Even a text that would fail is left alone.
        const FormState state = form({InputRules::objectName(field) + QStringLiteral("=x")});
        for (Edition edition : {Edition::Chinese, Edition::English}) {
            EditionScope scope(edition);
            QVERIFY(keyDown(field, Key::Enter, false, state).log().isEmpty());
            QVERIFY(keyDown(field, Key::Other, false, state).log().isEmpty());
            const int help = edition == Edition::English ? helpEnglish : helpChinese;
            const QStringList expected =
                help ? QStringList{QStringLiteral("help:%1").arg(help)} : QStringList{};
            QCOMPARE(keyDown(field, Key::F1, false, state).log(), expected);
            // A changed field: every key marks the window, F1 helps too, nothing commits.
            QCOMPARE(keyDown(field, Key::Other, true, state).log(), QStringList{"modified"});
            QCOMPARE(keyDown(field, Key::F1, true, state).log(),
                     QStringList{"modified"} + expected);
        }
    }

    // Enter in a changed field: checks, answers, resets, derived writes, computation.
    void commit_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<C>("field");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("autoMode");
        QTest::addColumn<QStringList>("log");

        // Chinese message boxes carry this title before their message.
        const QString warn = QStringLiteral("box:警告訊息視窗:");
        // A rejected flow zeroes the two flows and the inner-lane flow; a No to a question also
        // sets the five result labels to '-'.
        const QStringList flowReset = {"edt_flow=0", "edt_p15flow=0", "lab_frateshow=0",
                                       "lab_inner=0"};
        const QStringList flowNoReset =
            flowReset + QStringList{"lab_frashow=-", "lab_denshow=-", "lab_levshow=-",
                                    "lab_avsshow=-", "lab_occshow=-"};
        // Every expected log starts with modified, since keyDown on a changed field logs it before
        // anything else.
        auto row = [](const char *name, C field, const QStringList &texts, const QStringList &log,
                      const QStringList &answers = {}, bool autoMode = true, bool english = false) {
            QTest::newRow(name) << english << field << texts << answers << autoMode
                                << QStringList{"modified"} + log;
        };

        // edt_flow
        row("flow empty", C::edt_flow, {"edt_flow="},
            QStringList{"beep:exclamation", warn + "輸入單方向尖峰小時需求流率"} + flowReset);
        // A letter gives the stop beep with no message box, unlike an empty field.
        row("flow letter: stop beep alone", C::edt_flow, {"edt_flow=1a"},
            QStringList{"beep:stop"} + flowReset);
        // The flow takes whole numbers only, so the point is refused just as a letter is.
        row("flow point is a letter", C::edt_flow, {"edt_flow=1.5"},
            QStringList{"beep:stop"} + flowReset);
        // Six digits are refused with the stop beep and the range message, 0 to 99999.
        row("flow too long", C::edt_flow, {"edt_flow=123456"},
            QStringList{"beep:stop",
                        warn + "單方向尖峰小時需求流率範圍:0 ～ 99999(建議範圍:0~30000)"} +
                flowReset);
        // 100 / 0.9 = 111.1, which the Chinese edition writes as 111.
        row("flow 100 with PHF 0.9", C::edt_flow, {"edt_flow=100"},
            {"edt_carrate=100", "edt_p15flow=111", "compute"});
        // 30000 is the top of the recommended range and raises no question; 30001 does, and a No
        // then resets the fields as a rejection would and also blanks the results.
        row("flow 30000 asks nothing", C::edt_flow, {"edt_flow=30000", "edt_lannum=2"},
            {"edt_carrate=50", "edt_p15flow=33333", "compute"});
        row("flow 30001 yes", C::edt_flow, {"edt_flow=30001", "edt_lannum=4"},
            {"ask:Warning:超過建議值域(0~30000)，是否確定繼續?:yes", "edt_carrate=28",
             "edt_p15flow=33334", "compute"},
            {"yes"});
        row("flow 30001 no", C::edt_flow, {"edt_flow=30001"},
            QStringList{"ask:Warning:超過建議值域(0~30000)，是否確定繼續?:no"} + flowNoReset,
            {"no"});
        row("flow: 3 lanes below the share table", C::edt_flow, {"edt_flow=100", "edt_lannum=3"},
            {"edt_carrate=-100", "edt_p15flow=111", "compute"});
        // The flow's commit writes the share with 4 digits, the lanes' commit with 3.
        row("flow: 3 lanes interpolated, 4 digits", C::edt_flow, {"edt_flow=501", "edt_lannum=3"},
            {"edt_carrate=30.02", "edt_p15flow=557", "compute"});
        // In manual mode the derived fields are still written, but no compute is logged.
        row("flow in manual mode", C::edt_flow, {"edt_flow=100"},
            {"edt_carrate=100", "edt_p15flow=111"}, {}, false);
        // The share is written before the peak-15 flow reads PHF, so the share stands when '.'
        // fails to parse.
        row("flow: PHF no number after the share", C::edt_flow, {"edt_flow=100", "edt_PHF=."},
            {"edt_carrate=100", "error:'.' is not a valid floating point value"});

        // edt_PHF
        row("PHF empty", C::edt_PHF, {"edt_PHF="},
            {"beep:exclamation", warn + "輸入尖峰小時係數", "edt_PHF=0.9", "UD_PHF@90"});
        // A second point, even one before a letter, gives the beep without a message box.
        row("PHF second point: beep alone", C::edt_PHF, {"edt_PHF=0.9."},
            {"beep:exclamation", "edt_PHF=0.9", "UD_PHF@90"});
        row("PHF second point before a letter", C::edt_PHF, {"edt_PHF=1..a"},
            {"beep:exclamation", "edt_PHF=0.9", "UD_PHF@90"});
        row("PHF letter", C::edt_PHF, {"edt_PHF=0,9"},
            {"beep:exclamation", "edt_PHF=0.9", "UD_PHF@90"});
        row("PHF below range", C::edt_PHF, {"edt_PHF=0.24"},
            {"beep:exclamation", warn + "尖峰小時係數範圍:0.25 ～ 1.00(建議範圍:0.75~1.00)",
             "edt_PHF=0.9", "UD_PHF@90"});
        // A lone point passes the character checks and fails only at conversion, so it gives the
        // error instead of a beep.
        row("PHF lone point", C::edt_PHF, {"edt_PHF=."},
            {"error:'.' is not a valid floating point value"});
        row("PHF 0.5 yes", C::edt_PHF, {"edt_PHF=0.5", "edt_flow=100"},
            {"ask:Warning:超過建議值域(0.75~1.00)，是否確定繼續?:yes", "UD_PHF@50",
             "edt_p15flow=200", "compute"},
            {"yes"});
        // After a No the rule goes on with 0.9: the up-down is set to 90 twice and q becomes 111.
        row("PHF 0.5 no goes on with 0.9", C::edt_PHF, {"edt_PHF=0.5", "edt_flow=100"},
            {"ask:Warning:超過建議值域(0.75~1.00)，是否確定繼續?:no", "edt_PHF=0.9", "UD_PHF@90",
             "UD_PHF@90", "edt_p15flow=111", "compute"},
            {"no"});
        // A commit leaves the flag set: the second value is committed again.
        row("PHF 0.25 bound, then 0.95", C::edt_PHF,
            {"edt_PHF=0.25", "edt_flow=95", "edt_PHF=0.95"},
            {"ask:Warning:超過建議值域(0.75~1.00)，是否確定繼續?:yes", "UD_PHF@25",
             "edt_p15flow=380", "compute", "modified", "UD_PHF@95", "edt_p15flow=100", "compute"},
            {"yes"});
        // .755 gives position 75.5, which rounds up to 76, and it lies inside 0.75 to 1.00, so
        // nothing is asked.
        row("PHF .755 rounds its position up", C::edt_PHF, {"edt_PHF=.755"},
            {"UD_PHF@76", "edt_p15flow=0", "compute"});
        // PHF 1.0 gives position 100, and q = 120 / 1 = 120.
        row("PHF 1.0", C::edt_PHF, {"edt_PHF=1.0", "edt_flow=120"},
            {"UD_PHF@100", "edt_p15flow=120", "compute"});

        // edt_p15flow
        row("q empty resets the flows", C::edt_p15flow, {"edt_p15flow="},
            QStringList{"beep:exclamation", warn + "輸入尖峰15分鐘流率"} + flowReset);
        row("q letter resets q alone", C::edt_p15flow, {"edt_p15flow=12x"},
            {"beep:exclamation", "edt_p15flow=0"});
        // 399997 is one above the top of the range in the message, and only q is reset.
        row("q above range", C::edt_p15flow, {"edt_p15flow=399997"},
            {"beep:exclamation", warn + "尖峰15分鐘流率範圍:0 ～ 399996(建議範圍:0~120000)",
             "edt_p15flow=0"});
        // Leading zeros are accepted: 12 × 0.9 = 10.8, written as 11 here and as 10.8 in the
        // English edition.
        row("q 00012 keeps its zeros", C::edt_p15flow, {"edt_p15flow=00012"},
            {"edt_flow=11", "edt_carrate=100", "compute"});
        row("q 120000 with PHF 1.00", C::edt_p15flow, {"edt_p15flow=120000", "edt_PHF=1.00"},
            {"edt_flow=120000", "edt_carrate=100", "compute"});
        row("q 120001 no", C::edt_p15flow, {"edt_p15flow=120001"},
            QStringList{"ask:Warning:超過建議值域(0~120000)，是否確定繼續?:no"} + flowNoReset,
            {"no"});
        // The share uses the flow this commit just wrote, 750, and not the 0 in the form: 0.3 +
        // 0.1 × 250/500 = 0.35, written as 35.
        row("q share from the flow just written", C::edt_p15flow,
            {"edt_p15flow=750", "edt_PHF=1", "edt_lannum=3", "edt_flow=0"},
            {"edt_flow=750", "edt_carrate=35", "compute"});
        row("q: 3 lanes interpolated, 4 digits", C::edt_p15flow,
            {"edt_p15flow=501", "edt_PHF=1", "edt_lannum=3"},
            {"edt_flow=501", "edt_carrate=30.02", "compute"});

        // edt_lannum
        for (const char *lanes : {"0", "7"})
            row(qPrintable(QStringLiteral("lanes %1").arg(lanes)), C::edt_lannum,
                {QStringLiteral("edt_lannum=") + lanes},
                {"beep:exclamation", warn + "車道數範圍:1 ～ 6", "edt_lannum=1", "UD_lannum@1"});
        // Two characters are refused with the same range message whatever the value.
        row("lanes 12 too long", C::edt_lannum, {"edt_lannum=12"},
            {"beep:exclamation", warn + "車道數範圍:1 ～ 6", "edt_lannum=1", "UD_lannum@1"});
        row("lanes 3 below the share table", C::edt_lannum, {"edt_lannum=3", "edt_flow=100"},
            {"edt_carrate=-100", "compute"});
        row("lanes 4", C::edt_lannum, {"edt_lannum=4"}, {"edt_carrate=28", "compute"});
        row("lanes 6, the top of the range", C::edt_lannum, {"edt_lannum=6"},
            {"edt_carrate=18", "compute"});
        row("lanes 3 interpolated, 3 digits", C::edt_lannum, {"edt_lannum=3", "edt_flow=501"},
            {"edt_carrate=30", "compute"});

        // edt_pcu: typed up to 3 characters, checked against 4
        row("pcu 1.55", C::edt_pcu, {"edt_pcu=1.55"}, {"UD_pcu@16", "edt_fhv=1", "compute"});
        row("pcu 1.1", C::edt_pcu, {"edt_pcu=1.1"}, {"UD_pcu@11", "edt_fhv=1", "compute"});
        // fhv matches 1/(1 + Pt/100 × (E − 1)): here 1/(1 + 0.5 × 2) = 0.5.
        row("pcu 3 with Pt 50", C::edt_pcu, {"edt_pcu=3", "edt_heavy=50"},
            {"UD_pcu@30", "edt_fhv=0.5", "compute"});
        // 10.00 has five characters, one more than the check allows.
        row("pcu 10.00 too long", C::edt_pcu, {"edt_pcu=10.00"},
            {"beep:exclamation", warn + "大車之小客車當量範圍:1.0 ～ 10.0", "edt_pcu=1.5",
             "UD_pcu@15"});
        row("pcu 0.9", C::edt_pcu, {"edt_pcu=0.9"},
            {"beep:exclamation", warn + "大車之小客車當量範圍:1.0 ～ 10.0", "edt_pcu=1.5",
             "UD_pcu@15"});

        // edt_width, edt_shoulder: a letter shows the range message
        row("width letter", C::edt_width, {"edt_width=3.6m"},
            {"beep:exclamation", warn + "車道寬範圍:3.50 ～ 3.75(m)", "edt_width=3.65",
             "UD_width@365"});
        // 3.65 maps to position 365, at two decimals.
        row("width 3.65", C::edt_width, {"edt_width=3.65"}, {"UD_width@365", "compute"});
        row("width 3.76", C::edt_width, {"edt_width=3.76"},
            {"beep:exclamation", warn + "車道寬範圍:3.50 ～ 3.75(m)", "edt_width=3.65",
             "UD_width@365"});
        row("shoulder letter", C::edt_shoulder, {"edt_shoulder=a"},
            {"beep:exclamation", warn + "路肩寬範圍:0 ～ 3.75(m)", "edt_shoulder=1.5",
             "UD_shoulder@150"});
        row("shoulder 0.55", C::edt_shoulder, {"edt_shoulder=0.55"}, {"UD_shoulder@55", "compute"});
        row("shoulder empty", C::edt_shoulder, {"edt_shoulder="},
            {"beep:exclamation", warn + "輸入路肩寬", "edt_shoulder=1.5", "UD_shoulder@150"});

        // edt_heavy: a whole number; a point asks for one
        row("heavy point", C::edt_heavy, {"edt_heavy=1.5"},
            {"beep:exclamation", warn + "請輸入整數", "edt_heavy=0", "UD_heavy@0"});
        row("heavy 101", C::edt_heavy, {"edt_heavy=101"},
            {"beep:exclamation", warn + "大車比例範圍:0 ～ 100(%)", "edt_heavy=0", "UD_heavy@0"});
        // 1/(1 + 1 × (2 − 1)) = 0.5.
        row("heavy 100 with E 2", C::edt_heavy, {"edt_heavy=100", "edt_pcu=2"},
            {"edt_fhv=0.5", "compute"});

        // edt_fwidth, edt_carrate, edt_fhv: nothing derived
        row("fw .009 is the bound", C::edt_fwidth, {"edt_fwidth=.009"}, {"compute"});
        row("fw 0.00", C::edt_fwidth, {"edt_fwidth=0.00"},
            {"beep:exclamation", warn + "車道寬調整因子範圍:0.01 ～ 1.00", "edt_fwidth=1.00"});
        row("fw lone point", C::edt_fwidth, {"edt_fwidth=."},
            {"error:'.' is not a valid floating point value"});
        row("r 100", C::edt_carrate, {"edt_carrate=100"}, {"compute"});
        // A trailing point is refused with the range message, while a second point only beeps.
        row("r 100.", C::edt_carrate, {"edt_carrate=100."},
            {"beep:exclamation", warn + "車輛使用內車道流率比例範圍:0 ～ 100(%)", "edt_carrate=50",
             "UD_carrate@50"});
        row("r second point", C::edt_carrate, {"edt_carrate=1.."},
            {"beep:exclamation", "edt_carrate=50", "UD_carrate@50"});
        row("fhv 2.01", C::edt_fhv, {"edt_fhv=2.01"},
            {"beep:exclamation", warn + "重車調整因子範圍:0.01 ～ 2.00", "edt_fhv=1.00"});
        // A full-width digit is not taken as a digit: the field beeps, shows no message and resets
        // to 1.00.
        row("fhv full-width digit", C::edt_fhv, {"edt_fhv=１"},
            {"beep:exclamation", "edt_fhv=1.00"});

        // The English edition: its texts, and flows with significant digits.
        const QString ewarn = QStringLiteral("box:Warning:");
        auto en = [&row](const char *name, C field, const QStringList &texts,
                         const QStringList &log, const QStringList &answers = {}) {
            row(name, field, texts, log, answers, true, true);
        };
        // The English edition writes flows with more digits: 100 / 0.9 gives 111.111, and 120000
        // is written as 1.2e+05.
        en("en flow 100 with PHF 0.9", C::edt_flow, {"edt_flow=100"},
           {"edt_carrate=100", "edt_p15flow=111.111", "compute"});
        en("en q 120000 with PHF 1.00", C::edt_p15flow, {"edt_p15flow=120000", "edt_PHF=1.00"},
           {"edt_flow=1.2e+05", "edt_carrate=100", "compute"});
        en("en q 00012", C::edt_p15flow, {"edt_p15flow=00012"},
           {"edt_flow=10.8", "edt_carrate=100", "compute"});
        en("en flow empty", C::edt_flow, {"edt_flow="},
           QStringList{"beep:exclamation", ewarn + "Enter Peak-Hour Flow Rate(Q)!"} + flowReset);
        en("en flow too long", C::edt_flow, {"edt_flow=123456"},
           QStringList{"beep:stop",
                       ewarn + "Peak-Hour Flow Rate(Q) Range:0~99999(Recommanded:0~30000 vph)"} +
               flowReset);
        // 30001 / 0.9 = 33334.44, written as 33334.4 here and as 33334 in the Chinese edition.
        en("en flow 30001 yes", C::edt_flow, {"edt_flow=30001", "edt_lannum=2"},
           {"ask:Warning:Out of Recommandation(0~30000),Continue?:yes", "edt_carrate=50",
            "edt_p15flow=33334.4", "compute"},
           {"yes"});
        en("en PHF 0.5 no", C::edt_PHF, {"edt_PHF=0.5", "edt_flow=100"},
           {"ask:Warning:Out of Recommandation(0.75~1.00),Continue?:no", "edt_PHF=0.9", "UD_PHF@90",
            "UD_PHF@90", "edt_p15flow=111.111", "compute"},
           {"no"});
        en("en heavy point", C::edt_heavy, {"edt_heavy=1.5"},
           {"beep:exclamation", ewarn + "% of Heavy Vehicle(Pt) Must be positive interger!",
            "edt_heavy=0", "UD_heavy@0"});
        en("en shoulder letter", C::edt_shoulder, {"edt_shoulder=a"},
           {"beep:exclamation", ewarn + "Lateral Clearance Range：0~3.75(m)", "edt_shoulder=1.5",
            "UD_shoulder@150"});
        en("en q above range", C::edt_p15flow, {"edt_p15flow=399997"},
           {"beep:exclamation",
            ewarn + "Peak-15min Flow Rate(q) Range:0 ～ 399996(Recommanded:0~120000)vph",
            "edt_p15flow=0"});
        en("en fw empty", C::edt_fwidth, {"edt_fwidth="},
           {"beep:exclamation", ewarn + "Enter fw !", "edt_fwidth=1.00"});
    }
    void commit() {
        QFETCH(bool, english);
        QFETCH(C, field);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, answers);
        QFETCH(bool, autoMode);
        QFETCH(QStringList, log);
        EditionScope scope(english ? Edition::English : Edition::Chinese);
        Answers script{answers};
        // Each text of the committed field is typed and committed in turn; a later commit
        // sees what the earlier ones wrote.
        const QString typed = InputRules::objectName(field) + QLatin1Char('=');
        QStringList values;
        QStringList others;
        for (const QString &t : texts)
            (t.startsWith(typed) ? values : others) << t;
        FormState state = form(others, autoMode);
        // A row that gives no value for the field commits the field's default text.
        if (values.isEmpty())
            values << typed + state.texts.value(field);
        QStringList got;
        for (const QString &value : values) {
            state.texts[field] = value.mid(typed.size());
            // Every commit draws on the same script, so the answers are used up across commits in
            // order.
            const Outcome out = keyDown(field, Key::Enter, true, state, script.ask());
            got += out.log();
            // Only text writes are applied to the state; positions, beeps and the other effects
            // are not.
            for (const Effect &e : out.effects)
                if (e.kind == Effect::Kind::SetText)
                    state.texts[e.control] = e.text;
        }
        QCOMPARE(got, log);
        // Every scripted answer must have been asked for.
        QVERIFY(script.script.isEmpty());
    }

    // A reset of edt_flow: the window's edt_flowChange computes from the old q before the
    // reset writes "0" into it, so the results are that computation's.
    void flowResetComputesFromOldFlowRate() {
        // 12a is refused, so the flow is reset while q still reads 500.
        FormState state = form({"edt_flow=12a", "edt_p15flow=500"});
        const Outcome out = keyDown(C::edt_flow, Key::Enter, true, state);
        QVERIFY(!out.error);
        QStringList computedWith; // q at each computation
        for (const Effect &e : out.effects) {
            // Only writes to the form's fields count: controls that follow edt_shoulder in
            // Control's order are skipped.
            if (e.kind != Effect::Kind::SetText || e.control > C::edt_shoulder)
                continue;
            const bool changed = state.texts.value(e.control) != e.text;
            state.texts[e.control] = e.text;
            // The flow-change handler runs only when the text really changes, computes only if
            // flowChangeComputes allows it, and reads q as it stands at that moment.
            if (e.control == C::edt_flow && changed && flowChangeComputes(e.text, state.autoMode))
                computedWith << state.texts.value(C::edt_p15flow);
        }
        // There is one computation, with the old q of 500, because the flow is reset before q; q
        // ends at 0.
        QCOMPARE(computedWith, QStringList{"500"});
        QCOMPARE(state.texts.value(C::edt_p15flow), QStringLiteral("0"));
        // No computation for an empty flow, and none in manual mode.
        QVERIFY(!flowChangeComputes(QString(), true));
        QVERIFY(!flowChangeComputes(QStringLiteral("1"), false));
    }

    void upDownClick_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<C>("upDown");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("autoMode");
        QTest::addColumn<QStringList>("log");
        auto row = [](const char *name, C upDown, int position, const QStringList &texts,
                      const QStringList &log, const QStringList &answers = {}, bool autoMode = true,
                      bool english = false) {
            QTest::newRow(name) << english << upDown << position << texts << answers << autoMode
                                << log;
        };
        // Shoulder and width positions are hundredths of a metre: 150 becomes 1.5 and 375 becomes
        // 3.75. These up-downs log their text before modified.
        row("shoulder 150", C::UD_shoulder, 150, {},
            {"edt_shoulder=1.5", "modified", "flag:edt_shoulder", "compute"});
        row("shoulder 0", C::UD_shoulder, 0, {},
            {"edt_shoulder=0", "modified", "flag:edt_shoulder", "compute"});
        row("shoulder 375", C::UD_shoulder, 375, {},
            {"edt_shoulder=3.75", "modified", "flag:edt_shoulder", "compute"});
        row("width 350", C::UD_width, 350, {},
            {"edt_width=3.5", "modified", "flag:edt_width", "compute"});
        row("width 365", C::UD_width, 365, {},
            {"edt_width=3.65", "modified", "flag:edt_width", "compute"});
        row("width in manual mode", C::UD_width, 351, {},
            {"edt_width=3.51", "modified", "flag:edt_width"}, {}, false);
        // pcu positions are tenths: 10 becomes 1 and 100 becomes 10, and then fhv = 1/(1 + 0.5 ×
        // 9) = 0.182.
        row("pcu 10", C::UD_pcu, 10, {},
            {"edt_pcu=1", "modified", "flag:edt_pcu", "edt_fhv=1", "compute"});
        row("pcu 100 with Pt 50", C::UD_pcu, 100, {"edt_heavy=50"},
            {"edt_pcu=10", "modified", "flag:edt_pcu", "edt_fhv=0.182", "compute"});
        row("pcu 20 with Pt 50", C::UD_pcu, 20, {"edt_heavy=50"},
            {"edt_pcu=2", "modified", "flag:edt_pcu", "edt_fhv=0.667", "compute"});
        // In these rows the heavy and carrate up-downs log no write to their own field, which
        // already holds the position's value.
        row("heavy 50 with E 3", C::UD_heavy, 50, {"edt_heavy=50", "edt_pcu=3"},
            {"modified", "flag:edt_heavy", "edt_fhv=0.5", "compute"});
        row("carrate 51", C::UD_carrate, 51, {"edt_carrate=51"},
            {"modified", "flag:edt_carrate", "compute"});
        // With 2, 4, 5 or 6 lanes these rows expect fixed shares and leave the flow at its
        // default.
        for (auto [lanes, share] : {std::pair{"2", "50"}, {"4", "28"}, {"5", "22"}, {"6", "18"}})
            row(qPrintable(QStringLiteral("lanes %1").arg(lanes)), C::UD_lannum,
                QString::fromLatin1(lanes).toInt(), {QStringLiteral("edt_lannum=") + lanes},
                {"modified", "flag:edt_lannum", QStringLiteral("edt_carrate=") + share, "compute"});
        row("lanes 3 below the share table", C::UD_lannum, 3, {"edt_lannum=3", "edt_flow=100"},
            {"modified", "flag:edt_lannum", "edt_carrate=-100", "compute"});
        // The up-down writes the share with 4 digits, as the flow's commit does, and not with 3 as
        // the lanes' commit does.
        row("lanes 3 interpolated, 4 digits", C::UD_lannum, 3, {"edt_lannum=3", "edt_flow=501"},
            {"modified", "flag:edt_lannum", "edt_carrate=30.02", "compute"});
        // The share needs the flow, so '.' fails there, after the flag has been logged.
        row("lanes with a flow that is no number", C::UD_lannum, 2, {"edt_lannum=2", "edt_flow=."},
            {"modified", "flag:edt_lannum", "error:'.' is not a valid floating point value"});

        const QString question =
            QStringLiteral("ask:Warning:超過建議值域(0.75~1.00)，是否確定繼續?:");
        // PHF positions are hundredths: 100 becomes 1, and q = 100 / 1 = 100.
        row("PHF 100", C::UD_PHF, 100, {"edt_flow=100"},
            {"modified", "edt_PHF=1", "flag:edt_PHF", "edt_p15flow=100", "compute"});
        // 0.75 is the low end of the recommended range, so nothing is asked; 100 / 0.75 = 133.3,
        // written as 133.
        row("PHF 75 asks nothing", C::UD_PHF, 75, {"edt_flow=100"},
            {"modified", "edt_PHF=0.75", "flag:edt_PHF", "edt_p15flow=133", "compute"});
        row("PHF 74 yes", C::UD_PHF, 74, {"edt_flow=100"},
            {"modified", question + "yes", "edt_PHF=0.74", "flag:edt_PHF", "edt_p15flow=135",
             "compute"},
            {"yes"});
        // After a No the field and up-down go back to 0.9 and 90, and then 0.9 is written and
        // flagged as the value, giving q 111.
        row("PHF 74 no", C::UD_PHF, 74, {"edt_flow=100"},
            {"modified", question + "no", "edt_PHF=0.9", "UD_PHF@90", "edt_PHF=0.9", "flag:edt_PHF",
             "edt_p15flow=111", "compute"},
            {"no"});
        // Each out-of-range click asks again: 100 / 0.61 = 163.9, written as 164.
        row("PHF 61 asks again", C::UD_PHF, 61, {"edt_flow=100"},
            {"modified", question + "yes", "edt_PHF=0.61", "flag:edt_PHF", "edt_p15flow=164",
             "compute"},
            {"yes"});
        row("PHF 74 no in manual mode", C::UD_PHF, 74, {"edt_flow=100"},
            {"modified", question + "no", "edt_PHF=0.9", "UD_PHF@90", "edt_PHF=0.9", "flag:edt_PHF",
             "edt_p15flow=111"},
            {"no"}, false);
        // The English edition writes 100 / 0.74 as 135.135.
        row("en PHF 74 yes", C::UD_PHF, 74, {"edt_flow=100"},
            {"modified", "ask:Warning:Out of Recommandation(0.75~1.00),Continue?:yes",
             "edt_PHF=0.74", "flag:edt_PHF", "edt_p15flow=135.135", "compute"},
            {"yes"}, true, true);
    }
    void upDownClick() {
        QFETCH(bool, english);
        QFETCH(C, upDown);
        QFETCH(int, position);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, answers);
        QFETCH(bool, autoMode);
        QFETCH(QStringList, log);
        EditionScope scope(english ? Edition::English : Edition::Chinese);
        Answers script{answers};
        QCOMPARE(
            InputRules::upDownClick(upDown, position, form(texts, autoMode), script.ask()).log(),
            log);
        QVERIFY(script.script.isEmpty());
    }

    void positionFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("position");
        // The position is the text times 10 to the power of decimals, with a half rounded up: 1.15
        // at one decimal is 11.5, giving 12, and 1.005 at two is 100.5, giving 101.
        QTest::newRow("0.55") << "0.55" << 2 << 55;
        QTest::newRow("1.1") << "1.1" << 1 << 11;
        QTest::newRow("3.65") << "3.65" << 2 << 365;
        QTest::newRow("0.95") << "0.95" << 2 << 95;
        QTest::newRow("1.15 up") << "1.15" << 1 << 12;
        QTest::newRow("1.005 up") << "1.005" << 2 << 101;
        // Trailing zeros beyond the decimals change nothing, and a missing fraction or integer
        // part reads as zero.
        QTest::newRow("trailing zeros") << "1.500" << 1 << 15;
        QTest::newRow("whole") << "10" << 1 << 100;
        QTest::newRow("leading point") << ".5" << 2 << 50;
        QTest::newRow("trailing point") << "3." << 2 << 300;
        // Beyond int: held at its ends.
        QTest::newRow("1e20") << "1e20" << 2 << INT_MAX;
        QTest::newRow("-1e20") << "-1e20" << 2 << INT_MIN;
        QTest::newRow("20 digits") << "12345678901234567890" << 0 << INT_MAX;
        QTest::newRow("20 digits and a fraction") << "99999999999999999999.99" << 2 << INT_MAX;
        // 21474836.47 × 100 is exactly 2147483647, INT_MAX, the edge of the range.
        QTest::newRow("just int") << "21474836.47" << 2 << INT_MAX;
    }
    void positionFromText() {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(int, position);
        QCOMPARE(InputRules::positionFromText(text, decimals), position);
    }

    // The project-data fields and the date picker: mark, report on Enter, help on F1.
    void descriptiveFields() {
        // Enter in an unchanged field does nothing; a changed field logs modified, and Enter in a
        // changed field also asks for the report.
        QCOMPARE(descriptiveKeyDown(C::edt_anaman, Key::Enter, false).log(), QStringList{});
        QCOMPARE(descriptiveKeyDown(C::edt_anaman, Key::Other, true).log(),
                 QStringList{"modified"});
        QCOMPARE(descriptiveKeyDown(C::edt_OD, Key::Enter, true).log(),
                 (QStringList{"modified", "report"}));
        QCOMPARE(descriptiveKeyDown(C::edt_FD, Key::F1, false).log(), QStringList{"help:10005"});
        // A date change marks the window and asks for the report.
        QCOMPARE(dateChanged().log(), (QStringList{"modified", "report"}));
        EditionScope scope(Edition::English);
        const auto &fields = InputRules::descriptiveFields();
        // In the English edition, F1 help numbers run from 30007 in the order of
        // descriptiveFields().
        for (int i = 0; i < int(fields.size()); ++i)
            QCOMPARE(descriptiveKeyDown(fields[i], Key::F1, true).log(),
                     (QStringList{"modified", QStringLiteral("help:%1").arg(30007 + i)}));
    }
};

QTEST_GUILESS_MAIN(TestInputRules)
#include "tst_inputrules.moc"
