// The operational window's input paths: keys, exits, up-downs, the date picker and the flow
// field's change, typed into the real widgets. The rules themselves are tst_inputrules'; these
// cases prove that each handler reaches its rule and that the effects land in order.
#include "analysis/operational/OperationalWindow.h"
#include "app/AnalysisTypeDialog.h"
#include "app/MainWindow.h"
#include "platform/Dialogs.h"
#include "platform/Edit.h"
#include "platform/HtmlHelp.h"
#include "platform/UpDown.h"
#include "support/AnalysisInputs.h"
#include "support/AppFrame.h"
#include "support/TestSupport.h"
#include "support/UserInput.h"

#include <QDateEdit>
#include <QLabel>

namespace {

// One running main window per test case, with one new operational window in it.
struct Frame : AppFrame {
    // The operational window under test, taken from the main window's active MDI child right after
    // the analysis type dialog is accepted; the constructor aborts the run if that child is not a
    // TChiForm.
    TChiForm *w = nullptr;
    Frame() {
        // Accepting the analysis type dialog opens the new window, and the next line relies on it
        // being the active MDI child at once.
        ChoForm->btn_okClick();
        w = qobject_cast<TChiForm *>(main->ActiveMDIChild());
        if (!w)
            qFatal("no operational window");
        // Exits need real focus changes, so the window must be active.
        main->activateWindow();
        if (!QTest::qWaitForWindowActive(main.get()))
            qFatal("main window not active");
        // Anything recorded while the window opened is dropped here, so each case's log holds only
        // the dialogs and beeps of its own actions.
        dialogs.clear();
    }

    // Looks the field up by object name; a wrong name yields null, and every caller here
    // dereferences the result without a check.
    Edit *edit(const QString &name) const { return w->findChild<Edit *>(name); }

    // Clicks the mode control once on the fresh window and then discards any dialog it raised, so
    // manual cases start with an empty log just like automatic ones.
    void setManual() {
        w->M_AutoClick();
        dialogs.clear();
    }

    // Program writes before a case: "name=text" into a field or label, "name@n" an up-down.
    void apply(const QStringList &writes) const {
        // Each line is applied in list order, so a later write to the same widget overrides an
        // earlier one.
        for (const QString &line : writes) {
            // Only an '@' after at least one character marks an up-down; "UD_PHF@80" sets that
            // control's position to 80, while a line that starts with '@' falls through to the
            // text branch.
            if (const int at = line.indexOf(QLatin1Char('@')); at > 0) {
                w->findChild<UpDown *>(line.left(at))->setPosition(line.mid(at + 1).toInt());
                continue;
            }
            const int eq = line.indexOf(QLatin1Char('='));
            const QString name = line.left(eq), text = line.mid(eq + 1);
            // Labels are tried before edits, so a name that is neither a label nor an Edit
            // dereferences null.
            if (auto *label = w->findChild<QLabel *>(name))
                label->setText(text);
            else
                edit(name)->setText(text);
        }
    }

    // The window as the lines of `expected` describe it ("name=text", "name@n", "flag:name",
    // "Tag=n"), each line read back from the widgets, for a readable comparison.
    QStringList observe(const QStringList &expected) const {
        // Builds one line for each expected line and in the same order, so QCOMPARE against
        // `expected` shows each widget's actual value beside the expected one.
        QStringList lines;
        for (const QString &line : expected) {
            // A set Modified flag echoes the line unchanged; a cleared flag turns "flag:edt_PHF"
            // into "clear:edt_PHF", so the mismatch names the field.
            if (line.startsWith(QLatin1String("flag:"))) {
                const QString name = line.mid(5);
                lines << (edit(name)->Modified() ? line : QStringLiteral("clear:") + name);
            } else if (line.startsWith(QLatin1String("Tag="))) {
                // The number after "Tag=" in the expectation is never read; the window's current
                // Tag is written in its place.
                lines << QStringLiteral("Tag=%1").arg(w->Tag);
            } else if (const int at = line.indexOf(QLatin1Char('@')); at > 0) {
                const QString name = line.left(at);
                lines << QStringLiteral("%1@%2").arg(name).arg(
                    w->findChild<UpDown *>(name)->Position());
            } else {
                const QString name = line.left(line.indexOf(QLatin1Char('=')));
                const auto *label = w->findChild<QLabel *>(name);
                // Any other line is cut at its '='; a label's text is reported if such a label
                // exists, otherwise the edit's text.
                lines << name + QLatin1Char('=') + (label ? label->text() : edit(name)->text());
            }
        }
        return lines;
    }

    // These forward to the shared AnalysisInputs helpers for this window; every case calls watch
    // just before the action it checks and reads computed and reportWritten after it.
    void watch() const { AnalysisInputs::watch(w); }
    bool computed() const { return AnalysisInputs::computed(w); }
    bool reportWritten() const { return AnalysisInputs::reportWritten(w); }
    void leave(Edit *from) const { AnalysisInputs::leave(w, from); }

    // Queues one answer per string, in order, for the boxes the next action raises; any string
    // other than "yes" queues No.
    void answer(const QStringList &answers) {
        for (const QString &a : answers)
            dialogs.answer(a == QLatin1String("yes") ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    }
};

using AnalysisInputs::retype;

// Log prefix of a range or format warning box in each edition; the "out of recommended range"
// questions below log "box:Warning:" in both editions instead.
QString warning(bool english) {
    return english ? QStringLiteral("box:Warning:") : QStringLiteral("box:警告訊息視窗:");
}

} // namespace

// Each slot builds its own Frame, so every case starts from a new operational window in a fresh
// main window.
class TestOperationalWindowInputs : public QObject {
    Q_OBJECT
private slots:
    void everyFieldReachesItsRule_data();
    void everyFieldReachesItsRule();
    void commit_data();
    void commit();
    void upDown_data();
    void upDown();
    void projectDataKeys();
    void datePicker_data();
    void datePicker();
    void datePickerTabLeavesArrowsMove();
    void flowChangeComputesEveryChange();
    void loneDotRaisesConversionError_data();
    void loneDotRaisesConversionError();
    void closingCommitsNothing();
};

// Each row names one field with two numbers, its Chinese and English prompt and a text; edt_heavy
// and edt_fhv are the only rows whose second number is 0.
void TestOperationalWindowInputs::everyFieldReachesItsRule_data() {
    // The window's numeric fields; the project data's rows are the same in both windows.
    const AnalysisInputs::FieldRow rows[] = {
        {"edt_flow", 10040, 30017, "輸入單方向尖峰小時需求流率", "Enter Peak-Hour Flow Rate(Q)!",
         "0"},
        {"edt_PHF", 10071, 30024, "輸入尖峰小時係數", "Enter Peak-hour Factor!", "0.9"},
        {"edt_p15flow", 10070, 30025, "輸入尖峰15分鐘流率", "Enter Peak-15min Flow Rate!", "0"},
        {"edt_lannum", 10005, 30026, "輸入車道數", "Enter Number of Lanes(N)!", "1"},
        {"edt_pcu", 10066, 30019, "輸入大車之小客車當量", "Enter PCE of Heavy Vehicle(E)!", "1.5"},
        {"edt_width", 10005, 30026, "輸入車道寬", "Enter Lane Width!", "3.65"},
        {"edt_heavy", 10005, 0, "輸入大車比例", "Enter % of Heavy Vehicle(Pt)!", "0"},
        {"edt_fwidth", 10005, 30019, "輸入車道寬調整因子", "Enter fw !", "1.00"},
        {"edt_carrate", 10005, 30019, "輸入車輛使用內車道流率比例",
         "Enter % of Car in Inner Lane(r)!", "50"},
        {"edt_fhv", 10005, 0, "輸入重車調整因子", "Enter fhv!", "1.00"},
        {"edt_shoulder", 10005, 30026, "輸入路肩寬", "Enter Lateral Clearance!", "1.5"},
    };
    // The test function fetches an `english` column, so addFieldRows must declare it besides
    // adding these rows.
    AnalysisInputs::addFieldRows(rows);
}

void TestOperationalWindowInputs::everyFieldReachesItsRule() {
    QFETCH(bool, english);
    // The edition is set before the Frame is built, so the window opens in that edition's
    // language.
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    Frame f;
    AnalysisInputs::checkFieldReachesItsRule(f, f.w);
}

// Each row types `typed` into `field`, commits it with Enter or by leaving the field, and then
// checks the log, the widgets listed in `state` and whether results were computed.
void TestOperationalWindowInputs::commit_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("viaExit");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("log"); // "%app" stands for the exception box's caption
    QTest::addColumn<QStringList>("state");
    QTest::addColumn<bool>("computed"); // results computed and the report rewritten

    // Log entry of the exclamation beep that precedes every rejection in these rows.
    const QString beep = QStringLiteral("beep:exclamation");
    const QString zhWarn = warning(false), enWarn = warning(true);
    const QStringList none;
    // The widgets after a refused flow of 30001: the flow and q are back to 0, the derived flow
    // labels read 0 and the result labels read "-".
    const QStringList flowNoReset = {"edt_flow=0",    "edt_p15flow=0", "lab_frateshow=0",
                                     "lab_inner=0",   "lab_frashow=-", "lab_denshow=-",
                                     "lab_levshow=-", "lab_avsshow=-", "lab_occshow=-"};

    // Zero lanes is below the range 1 to 6, so the field and its up-down fall back to 1 and
    // nothing is computed, yet Tag still becomes 1.
    QTest::newRow("lanes 0") << false << false << none << "edt_lannum"
                             << "0" << false << none
                             << QStringList{beep, zhWarn + "車道數範圍:1 ～ 6"}
                             << QStringList{"edt_lannum=1", "UD_lannum@1", "Tag=1"} << false;
    QTest::newRow("lanes 7, left")
        << true << false << none << "edt_lannum"
        << "7" << true << none << QStringList{beep, enWarn + "No. of Lanes(N) Range:1 ～ 6"}
        << QStringList{"edt_lannum=1", "UD_lannum@1"} << false;
    // The text "00012" stays as typed while its value 12 drives the computation: 12 × 0.9 = 10.8
    // is shown as flow 11.
    QTest::newRow("q 00012 keeps its zeros")
        << false << false << none << "edt_p15flow"
        << "00012" << false << none << none
        << QStringList{"edt_p15flow=00012", "flag:edt_p15flow", "edt_flow=11", "edt_carrate=100"}
        << true;
    // The up-down is set to 80 beforehand, yet a second point restores the text 0.9 and moves the
    // up-down to 90 to match, with only a beep.
    QTest::newRow("second point") << false << false << QStringList{"UD_PHF@80"} << "edt_PHF"
                                  << "0.9." << false << none << QStringList{beep}
                                  << QStringList{"edt_PHF=0.9", "UD_PHF@90"} << false;
    // A letter gets the range warning and the field's default 3.65, with the up-down at 365, the
    // text times 100.
    QTest::newRow("letter in lane width")
        << true << false << QStringList{"UD_width@350"} << "edt_width"
        << "3.a" << false << none << QStringList{beep, enWarn + "Lane Width Range:3.50 ～ 3.75(m)"}
        << QStringList{"edt_width=3.65", "UD_width@365"} << false;
    QTest::newRow("letter in shoulder, left")
        << false << false << QStringList{"UD_shoulder@10"} << "edt_shoulder"
        << "1.b" << true << none << QStringList{beep, zhWarn + "路肩寬範圍:0 ～ 3.75(m)"}
        << QStringList{"edt_shoulder=1.5", "UD_shoulder@150"} << false;
    // The heavy-vehicle share accepts integers only; the Chinese and English rows differ only in
    // the warning text.
    QTest::newRow("point in heavy")
        << false << false << none << "edt_heavy"
        << "1.5" << false << none << QStringList{beep, zhWarn + "請輸入整數"}
        << QStringList{"edt_heavy=0", "UD_heavy@0"} << false;
    QTest::newRow("point in heavy, en")
        << true << false << none << "edt_heavy"
        << "1.5" << false << none
        << QStringList{beep, enWarn + "% of Heavy Vehicle(Pt) Must be positive interger!"}
        << QStringList{"edt_heavy=0"} << false;
    QTest::newRow("fw .009") << false << false << none << "edt_fwidth"
                             << ".009" << false << none << none
                             << QStringList{"edt_fwidth=.009", "Tag=1"} << true;
    QTest::newRow("fw 0.00") << true << false << none << "edt_fwidth"
                             << "0.00" << true << none
                             << QStringList{beep, enWarn + "fw Range:0.01 ～ 1.00"}
                             << QStringList{"edt_fwidth=1.00"} << false;
    // Answering Yes keeps 30001; q is 30001 / 0.9 = 33334.44…, shown as 33334 in Chinese and
    // 33334.4 in English.
    QTest::newRow("Q 30001, Yes") << false << false << none << "edt_flow"
                                  << "30001" << false << QStringList{"yes"}
                                  << QStringList{"box:Warning:超過建議值域(0~30000)，是否確定繼續?"}
                                  << QStringList{"edt_flow=30001", "edt_carrate=100",
                                                 "edt_p15flow=33334"}
                                  << true;
    QTest::newRow("Q 30001, Yes, en")
        << true << false << none << "edt_flow"
        << "30001" << false << QStringList{"yes"}
        << QStringList{"box:Warning:Out of Recommandation(0~30000),Continue?"}
        << QStringList{"edt_p15flow=33334.4"} << true;
    // The reset's write of "0" into the flow computes first; the reset's "-" follow.
    QTest::newRow("Q 30001, No") << false << false << none << "edt_flow"
                                 << "30001" << false << QStringList{"no"}
                                 << QStringList{"box:Warning:超過建議值域(0~30000)，是否確定繼續?"}
                                 << flowNoReset << true;
    // PHF 0.5 lies below the recommended 0.75; refusing restores 0.9, so q becomes 100 / 0.9 =
    // 111.1…, shown as 111, and the computation still runs.
    QTest::newRow("PHF 0.5, No")
        << false << false << QStringList{"edt_flow=100", "UD_PHF@50"} << "edt_PHF"
        << "0.5" << false << QStringList{"no"}
        << QStringList{"box:Warning:超過建議值域(0.75~1.00)，是否確定繼續?"}
        << QStringList{"edt_PHF=0.9", "UD_PHF@90", "edt_p15flow=111"} << true;
    // A flow in range needs no box; q is 100 / 0.9, which reads 111 in the Chinese edition and
    // 111.111 in the English one.
    QTest::newRow("Q 100") << false << false << none << "edt_flow"
                           << "100" << false << none << none
                           << QStringList{"edt_p15flow=111", "edt_carrate=100", "flag:edt_flow"}
                           << true;
    QTest::newRow("Q 100, en") << true << false << none << "edt_flow"
                               << "100" << true << none << none
                               << QStringList{"edt_p15flow=111.111"} << true;
    // In manual mode q is still derived and the inner-lane share becomes 30.2 with 3 lanes, but no
    // results are computed.
    QTest::newRow("Q 100, manual")
        << false << true << QStringList{"edt_lannum=3"} << "edt_flow"
        << "100" << false << none << none
        << QStringList{"edt_p15flow=111", "edt_carrate=30.2", "Tag=1"} << false;
    // PHF 0.8 in manual mode moves the up-down to 80 and sets q to 100 / 0.8 = 125 without
    // computing.
    QTest::newRow("PHF 0.8, manual")
        << true << true << QStringList{"edt_flow=100"} << "edt_PHF"
        << "0.8" << false << none << none << QStringList{"UD_PHF@80", "edt_p15flow=125"} << false;
    // Emptying the flow computes nothing; the reset's "0" computes from the old q.
    QTest::newRow("flow reset computes from the old q")
        << false << false << QStringList{"edt_p15flow=1000"} << "edt_flow"
        << "" << false << none << QStringList{beep, zhWarn + "輸入單方向尖峰小時需求流率"}
        << QStringList{"lab_frashow=500", "edt_flow=0", "edt_p15flow=0", "lab_frateshow=0",
                       "lab_inner=0"}
        << true;
    // A share that is no number stops the reset at the flow's computation.
    QTest::newRow("flow reset stops at an error of its computation")
        << false << false << QStringList{"edt_p15flow=1000", "edt_carrate=x"} << "edt_flow"
        << "" << false << none
        << QStringList{beep, zhWarn + "輸入單方向尖峰小時需求流率",
                       "box:%app:'x' is not a valid floating point value"}
        << QStringList{"edt_flow=0", "edt_p15flow=1000", "edt_carrate=x"} << false;
}

// Runs one row of commit_data; the order is setup, retype, watch, then the queued answers, then
// the commit, because the boxes appear during the commit.
void TestOperationalWindowInputs::commit() {
    QFETCH(bool, english);
    QFETCH(bool, manual);
    QFETCH(QStringList, setup);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, viaExit);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, log);
    QFETCH(QStringList, state);
    QFETCH(bool, computed);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    Frame f;
    if (manual)
        f.setManual();
    f.apply(setup);
    Edit *e = f.edit(field);
    retype(e, typed);
    f.watch();
    f.answer(answers);
    if (viaExit)
        f.leave(e);
    else
        pressKey(Qt::Key_Return);

    // The exception box is captioned with the application's name, which the data rows cannot spell
    // out, so the placeholder is replaced here.
    log.replaceInStrings(QStringLiteral("%app"), QApplication::applicationName());
    QCOMPARE(f.dialogs.log(), log);
    // Zero pending answers proves that each queued answer was consumed by a box.
    QCOMPARE(f.dialogs.pendingAnswers(), 0);
    QCOMPARE(f.observe(state), state);
    QCOMPARE(f.computed(), computed);
    QCOMPARE(f.reportWritten(), computed);
    // Every row, whether its input is accepted or rejected, leaves Tag at 1.
    QCOMPARE(f.w->Tag, 1);
}

void TestOperationalWindowInputs::upDown_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("upDown");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("state");
    QTest::addColumn<bool>("computed");
    const QStringList none;
    const QString zhAsk = QStringLiteral("box:Warning:超過建議值域(0.75~1.00)，是否確定繼續?");
    const QString enAsk = QStringLiteral("box:Warning:Out of Recommandation(0.75~1.00),Continue?");

    // One step up from 3 lanes gives 4, marks the field modified and recomputes the inner-lane
    // share as 28.
    QTest::newRow("lanes 3 to 4") << false << false << none << "UD_lannum" << 3 << true << none
                                  << none
                                  << QStringList{"edt_lannum=4", "flag:edt_lannum",
                                                 "edt_carrate=28", "Tag=1"}
                                  << true;
    // At the top position 6 a click up changes nothing: the position stays, Tag stays 0 and
    // nothing is computed.
    QTest::newRow("lanes at 6") << false << false << none << "UD_lannum" << 6 << true << none
                                << none << QStringList{"UD_lannum@6", "edt_lannum=6", "Tag=0"}
                                << false;
    // The lane width up-down counts hundredths: position 350 is written as "3.5".
    QTest::newRow("width 351 down")
        << true << false << none << "UD_width" << 351 << false << none << none
        << QStringList{"UD_width@350", "edt_width=3.5", "flag:edt_width", "Tag=1"} << true;
    // At the lower bound 350 a click down does nothing, so the text keeps the window's 3.65 even
    // though the position reads 350.
    QTest::newRow("width at 350") << true << false << none << "UD_width" << 350 << false << none
                                  << none << QStringList{"UD_width@350", "edt_width=3.65", "Tag=0"}
                                  << false;
    QTest::newRow("shoulder 151 down")
        << false << false << none << "UD_shoulder" << 151 << false << none << none
        << QStringList{"edt_shoulder=1.5", "flag:edt_shoulder"} << true;
    // The shoulder reaches 0 from position 1, so 0 is inside its range.
    QTest::newRow("shoulder 1 down") << true << false << none << "UD_shoulder" << 1 << false << none
                                     << none << QStringList{"edt_shoulder=0"} << true;
    // The PCE up-down counts tenths: 11 down gives 10, written as "1", and fhv follows the PCE and
    // the heavy share set in setup.
    QTest::newRow("pcu 11 down") << false << false << QStringList{"edt_heavy=20"} << "UD_pcu" << 11
                                 << false << none << none
                                 << QStringList{"edt_pcu=1", "flag:edt_pcu", "edt_fhv=1"} << true;
    // Up from 99 reaches 100, written as "10", with a heavy share of 20 giving fhv 0.358.
    QTest::newRow("pcu 99 up") << true << false << QStringList{"edt_heavy=20"} << "UD_pcu" << 99
                               << true << none << none
                               << QStringList{"edt_pcu=10", "UD_pcu@100", "edt_fhv=0.358"} << true;
    QTest::newRow("pcu at 100") << false << false << none << "UD_pcu" << 100 << true << none << none
                                << QStringList{"UD_pcu@100", "edt_pcu=1.5", "Tag=0"} << false;
    QTest::newRow("heavy 19 up") << false << false << QStringList{"edt_pcu=10"} << "UD_heavy" << 19
                                 << true << none << none
                                 << QStringList{"edt_heavy=20", "flag:edt_heavy", "edt_fhv=0.358"}
                                 << true;
    QTest::newRow("share 50 up") << true << false << none << "UD_carrate" << 50 << true << none
                                 << none << QStringList{"edt_carrate=51", "flag:edt_carrate"}
                                 << true;
    QTest::newRow("PHF 99 up") << false << false << QStringList{"edt_flow=100"} << "UD_PHF" << 99
                               << true << none << none
                               << QStringList{"edt_PHF=1", "flag:edt_PHF", "edt_p15flow=100"}
                               << true;
    // 75 down gives 0.74, below 0.75, so the question appears; Yes keeps it and q becomes 100 /
    // 0.74 = 135.135, shown as 135.
    QTest::newRow("PHF 75 down, Yes")
        << false << false << QStringList{"edt_flow=100"} << "UD_PHF" << 75 << false
        << QStringList{"yes"} << QStringList{zhAsk}
        << QStringList{"UD_PHF@74", "edt_PHF=0.74", "flag:edt_PHF", "edt_p15flow=135"} << true;
    QTest::newRow("PHF 75 down, Yes, en")
        << true << false << QStringList{"edt_flow=100"} << "UD_PHF" << 75 << false
        << QStringList{"yes"} << QStringList{enAsk}
        << QStringList{"edt_PHF=0.74", "edt_p15flow=135.135"} << true;
    // Refusing resets the PHF to 0.9 and its up-down to 90, and the reset still counts as a
    // change: the field is flagged and the results are computed.
    QTest::newRow("PHF 75 down, No")
        << false << false << QStringList{"edt_flow=100"} << "UD_PHF" << 75 << false
        << QStringList{"no"} << QStringList{zhAsk}
        << QStringList{"UD_PHF@90", "edt_PHF=0.9", "flag:edt_PHF", "edt_p15flow=111"} << true;
    // Stepping up from 0.60 to 0.61 is still below 0.75, so the question is asked again; 100 /
    // 0.61 gives 163.934.
    QTest::newRow("PHF 60 up asks again")
        << true << false << QStringList{"edt_flow=100"} << "UD_PHF" << 60 << true
        << QStringList{"yes"} << QStringList{enAsk}
        << QStringList{"edt_PHF=0.61", "edt_p15flow=163.934"} << true;
    // In manual mode the step still rewrites the PCE as 1.6 and fhv as 1, and sets Tag, without
    // computing.
    QTest::newRow("pcu, manual") << false << true << none << "UD_pcu" << 15 << true << none << none
                                 << QStringList{"edt_pcu=1.6", "flag:edt_pcu", "edt_fhv=1", "Tag=1"}
                                 << false;
}

void TestOperationalWindowInputs::upDown() {
    QFETCH(bool, english);
    QFETCH(bool, manual);
    QFETCH(QStringList, setup);
    QFETCH(QString, upDown);
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, log);
    QFETCH(QStringList, state);
    QFETCH(bool, computed);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    Frame f;
    if (manual)
        f.setManual();
    f.apply(setup);
    // Tag is cleared after setup so that a 1 afterwards can come only from the click.
    f.w->Tag = 0;
    auto *u = f.w->findChild<UpDown *>(upDown);
    // The start position is set before watch, so setting it is not counted as a computation.
    u->setPosition(start);
    f.watch();
    f.answer(answers);
    u->click(up ? UpDown::Button::Up : UpDown::Button::Down);

    QCOMPARE(f.dialogs.log(), log);
    QCOMPARE(f.dialogs.pendingAnswers(), 0);
    QCOMPARE(f.observe(state), state);
    QCOMPARE(f.computed(), computed);
    QCOMPARE(f.reportWritten(), computed);
}

// The project-data field is tried in manual mode, where Enter still rewrites the report but
// computes nothing.
void TestOperationalWindowInputs::projectDataKeys() {
    Frame f;
    f.setManual();
    Edit *e = f.w->edt_anaman;
    QCOMPARE(focusAsUser(e), e);
    f.w->Tag = 0;
    // Tag stays 0 after the first key and becomes 1 only at the second.
    pressKey(Qt::Key_A); // finds the field unchanged
    QCOMPARE(f.w->Tag, 0);
    pressKey(Qt::Key_B);
    QCOMPARE(f.w->Tag, 1);
    // Enter rewrites the report in manual mode too, and again at every later Enter or exit.
    for (int i = 0; i < 2; ++i) {
        f.watch();
        pressKey(Qt::Key_Return);
        QVERIFY(f.reportWritten());
        QVERIFY(!f.computed());
    }
    // The report holds the typed "ab" after '>', so it was written from the field's current text.
    QVERIFY(readFile(f.w->ReportPath).contains(">ab"));
    QVERIFY(e->Modified());
    pressKey(Qt::Key_F1);
    // F1 asks the help for one context and shows no dialog.
    QCOMPARE(f.help.calls, QStringList(QStringLiteral("context:10005")));
    QCOMPARE(f.dialogs.log(), QStringList());
}

void TestOperationalWindowInputs::datePicker_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("help");
    // The help context F1 opens from the date picker depends on the edition.
    QTest::newRow("zh") << false << 10005;
    QTest::newRow("en") << true << 30013;
}

void TestOperationalWindowInputs::datePicker() {
    QFETCH(bool, english);
    QFETCH(int, help);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    Frame f;
    f.setManual();
    f.w->Tag = 0;
    QDateEdit *picker = f.w->DateTimePicker;
    const QDate before = picker->date();
    QCOMPARE(focusAsUser(picker), picker);
    f.watch();
    // Up steps the current section of the date, and a date change marks the window and rewrites
    // the report even in manual mode.
    pressKey(Qt::Key_Up); // the date changes: mark and rewrite, in manual mode
    QVERIFY(picker->date() != before);
    QCOMPARE(f.w->Tag, 1);
    QVERIFY(f.reportWritten() && !f.computed());
    QVERIFY(f.help.calls.isEmpty());
    f.watch();
    // Enter in the picker writes no report, and the help stays untouched until F1.
    pressKey(Qt::Key_Return); // only F1 does anything among the keys
    QVERIFY(!f.reportWritten());
    pressKey(Qt::Key_F1);
    QCOMPARE(f.help.calls, QStringList(QStringLiteral("context:%1").arg(help)));
}

void TestOperationalWindowInputs::datePickerTabLeavesArrowsMove() {
    Frame f;
    QDateEdit *picker = f.w->DateTimePicker;
    // A fixed date gives the later comparisons a known start that does not depend on the day the
    // test runs.
    const QDate date(2024, 5, 6);
    picker->setDate(date);

    // One Tab into the picker and one out of it: the year typed next is the analysis year's.
    QCOMPARE(focusAsUser(f.w->edt_OD), f.w->edt_OD);
    // A single Tab both enters and leaves the picker, so its date sections do not take Tab
    // presses; the order runs edt_OD, picker, edt_anayear.
    pressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), picker);
    pressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.w->edt_anayear);
    typeKeys(QStringLiteral("2030"));
    QCOMPARE(f.w->edt_anayear->text(), QStringLiteral("2030"));
    // Typing into the analysis year leaves the picker's date untouched.
    QCOMPARE(picker->date(), date);
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), picker);
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), f.w->edt_OD);

    // In the picker Left and Right step from part to part, and Up changes the part reached.
    QCOMPARE(focusAsUser(picker), picker);
    // Home moves to section 0; Right stops at the last section, index 2, and Left then returns to
    // 1.
    pressKey(Qt::Key_Home);
    QCOMPARE(picker->currentSectionIndex(), 0);
    const std::pair<Qt::Key, int> steps[] = {
        {Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Right, 2}, {Qt::Key_Left, 1}};
    for (const auto &[key, index] : steps) {
        pressKey(key);
        QCOMPARE(picker->currentSectionIndex(), index);
    }
    // Which part sits at index 1 depends on the picker's display format, so the expected date is
    // chosen from that section's kind.
    const QDateTimeEdit::Section part = picker->sectionAt(1);
    pressKey(Qt::Key_Up);
    QCOMPARE(picker->date(), part == QDateTimeEdit::MonthSection ? date.addMonths(1)
                             : part == QDateTimeEdit::DaySection ? date.addDays(1)
                                                                 : date.addYears(1));
}

void TestOperationalWindowInputs::flowChangeComputesEveryChange() {
    Frame f;
    Edit *flow = f.w->edt_flow;
    // A nonzero q gives the computations something to work from while the flow is typed.
    f.w->edt_p15flow->setText(QStringLiteral("1000"));
    QCOMPARE(focusAsUser(flow), flow);
    flow->selectAll();
    int computations = 0;
    // Each digit is a separate edit change, and each one must both compute and rewrite the report,
    // so the count reaches 4.
    for (const char *digit : {"1", "2", "3", "4"}) {
        f.watch();
        typeKeys(QString::fromLatin1(digit));
        computations += f.computed() && f.reportWritten();
    }
    QCOMPARE(computations, 4);
    QCOMPARE(flow->text(), QStringLiteral("1234"));
    // The results follow the committed q, the report the Q just typed.
    QCOMPARE(f.w->lab_frashow->text(), QStringLiteral("500"));
    QVERIFY(readFile(f.w->ReportPath).contains(">1234"));

    // Emptying computes nothing; a program write computes as typing does.
    flow->selectAll();
    f.watch();
    // With all text selected, Backspace empties the field, which triggers neither a computation
    // nor a report.
    pressKey(Qt::Key_Backspace);
    QVERIFY(!f.computed() && !f.reportWritten());
    // A setText from the program counts as a change, just as typing does.
    flow->setText(QStringLiteral("5"));
    QVERIFY(f.computed() && f.reportWritten());

    // Manual mode: no change computes.
    f.setManual();
    f.watch();
    typeKeys(QStringLiteral("6"));
    QVERIFY(!f.computed() && !f.reportWritten());
}

// A lone "." is tried in three fields and through both commit paths.
void TestOperationalWindowInputs::loneDotRaisesConversionError_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("viaExit");
    QTest::newRow("fw, Enter") << false << "edt_fwidth" << false;
    QTest::newRow("PHF, left") << true << "edt_PHF" << true;
    QTest::newRow("share, Enter") << false << "edt_carrate" << false;
}

void TestOperationalWindowInputs::loneDotRaisesConversionError() {
    QFETCH(bool, english);
    QFETCH(QString, field);
    QFETCH(bool, viaExit);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    Frame f;
    // The window's starting values; only the retyped field should differ from them afterwards.
    const QStringList state = {"edt_flow=0",      "edt_PHF=0.9", "edt_p15flow=0",
                               "edt_carrate=50",  "UD_PHF@90",   "UD_carrate@50",
                               "edt_fwidth=1.00", "lab_inner=0", "lab_frateshow=0"};
    // Expected state: the list above with the typed field's line replaced by "=.", so the dot is
    // kept and nothing else changes.
    const QStringList kept = [&] {
        QStringList s = state;
        for (QString &line : s)
            if (line.startsWith(field + QLatin1Char('=')))
                line = field + QStringLiteral("=.");
        return s;
    }();
    Edit *e = f.edit(field);
    retype(e, QStringLiteral("."));
    f.watch();
    if (viaExit)
        f.leave(e);
    else
        pressKey(Qt::Key_Return);

    // The boxes are read so the first box's icon can be checked as Stop, separate from the warning
    // boxes.
    const auto boxes = f.dialogs.boxes();
    QCOMPARE(f.dialogs.log(), QStringList(QStringLiteral("box:%1:'.' is not a valid floating "
                                                         "point value")
                                              .arg(QApplication::applicationName())));
    QCOMPARE(boxes.at(0).icon, Dialogs::Icon::Stop);
    QCOMPARE(f.observe(kept), kept);
    // The field stays modified and nothing is computed, so the failed conversion is not treated as
    // a committed value.
    QVERIFY(e->Modified());
    QVERIFY(!f.computed() && !f.reportWritten());
}

void TestOperationalWindowInputs::closingCommitsNothing() {
    Frame f;
    // A lanes value of 9 is left uncommitted, and the queued No answers the save question that
    // appears on close.
    retype(f.w->edt_lannum, QStringLiteral("9"));
    f.dialogs.answer(Dialogs::Answer::No);
    // Set before the close, presumably so the main window lets exactly this child go; the count is
    // checked afterwards.
    f.main->ChildrenToClose = 1;
    f.w->close();
    // The window is deleted later, so deferred deletes are run before the MDI child count is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f.main->MDIChildCount(), 0);
    // Only a beep and the save question appear: no lane range warning, so closing does not commit
    // the typed 9.
    QCOMPARE(f.dialogs.log(),
             QStringList({QStringLiteral("beep:exclamation"),
                          QStringLiteral("box:QRN RORURAR:您要將變更儲存到RORURAR1嗎？")}));
}

VANTORA_TEST_MAIN(TestOperationalWindowInputs)
#include "tst_operationalwindowinputs.moc"
