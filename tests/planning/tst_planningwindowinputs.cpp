// The planning window's input paths: keys, exits, up-downs and the date picker, typed into the
// real widgets. The rules themselves are tst_planninginputrules'; these cases prove that each
// handler reaches its rule and that the effects land in the window.
#include "analysis/planning/PlanningWindow.h"
#include "app/MainWindow.h"
#include "platform/Dialogs.h"
#include "platform/Edit.h"
#include "platform/HtmlHelp.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"
#include "support/AnalysisInputs.h"
#include "support/AppFrame.h"
#include "support/TestSupport.h"
#include "support/UserInput.h"

#include <QDateEdit>
#include <QLabel>
#include <QRegularExpression>

namespace {

// One running main window per test case, with one new planning window in it, unmarked.
struct Frame : AppFrame {
    TChiForm1 *w = nullptr;

    Frame() {
        w = newPlanning();
        if (!w)
            qFatal("no planning window");
        // Exits need real focus changes, so the window must be active.
        main->activateWindow();
        if (!QTest::qWaitForWindowActive(main.get()))
            qFatal("main window not active");
        w->Tag = 0;
        dialogs.clear();
    }

    Edit *edit(const QString &name) const { return w->findChild<Edit *>(name); }
    QString text(const QString &name) const {
        const auto *label = w->findChild<QLabel *>(name);
        return label ? label->text() : edit(name)->text();
    }

    void watch() const { AnalysisInputs::watch(w); }
    bool computed() const { return AnalysisInputs::computed(w); }
    bool reportWritten() const { return AnalysisInputs::reportWritten(w); }
    void leave(Edit *from) const { AnalysisInputs::leave(w, from); }
};

using AnalysisInputs::retype;

// Opens a planning project file (ADT in use) whose PHF is 0, as only a file can hold it.
TChiForm1 *openWithZeroPhf(Frame &f) {
    QByteArray bytes = sourceFile(QStringLiteral("tests/app/data/planning_lf.ZUZ"));
    bytes.replace("\n1\n2    1.50\n", "\n0\n2    1.50\n");
    bytes.replace("594  0.9  660", "594  0  660");
    const QString path = f.box.writeWorkFile(QStringLiteral("phf0.ZUZ"), bytes);
    if (!f.main->OpenProjectFile(nullptr, path))
        return nullptr;
    auto *w = qobject_cast<TChiForm1 *>(f.main->ActiveMDIChild());
    if (!w || w == f.w || !w->edt_adt->isEnabled() || w->edt_PHF->text() != QLatin1String("0"))
        return nullptr;
    f.dialogs.clear();
    return w;
}

// Every text of the window's fields and labels, and its report, that shows a number that is
// none ("inf", "nan").
QStringList notFinite(const TChiForm1 *w) {
    static const QRegularExpression number(QStringLiteral("(^|[^a-z])(inf|nan)($|[^a-z])"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const QLineEdit *e : w->findChildren<QLineEdit *>())
        if (number.match(e->text()).hasMatch())
            found << e->objectName() + QLatin1Char('=') + e->text();
    for (const QLabel *l : w->findChildren<QLabel *>())
        if (number.match(l->text()).hasMatch())
            found << l->objectName() + QLatin1Char('=') + l->text();
    if (number.match(QString::fromLatin1(readFile(w->ReportPath))).hasMatch())
        found << QStringLiteral("report");
    return found;
}

} // namespace

class TestPlanningWindowInputs : public QObject {
    Q_OBJECT
private slots:
    void everyFieldReachesItsRule_data();
    void everyFieldReachesItsRule();
    void dailyTrafficGivesTheFlows_data();
    void dailyTrafficGivesTheFlows();
    void flowIsCountedOnlyWhenCommitted();
    void directionalFactorNoGoesOn();
    void upDowns_data();
    void upDowns();
    void datePicker();
    void zeroPhfStopsDailyTrafficCommit();
    void zeroPhfUpDownKeepsFieldAndMark();
};

void TestPlanningWindowInputs::everyFieldReachesItsRule_data() {
    // The window's numeric fields; the project data's rows are the same in both windows.
    const AnalysisInputs::FieldRow rows[] = {
        {"edt_adt", 10044, 30017, "輸入雙向年平均日流量",
         "Enter Design Annual Avg. Daily Traffic(ADT)!", "0"},
        {"edt_K", 10068, 30019, "輸入設計小時流量係數", "Enter K Factor(K)!", "0.08"},
        {"edt_D", 10069, 30019, "輸入流量方向分佈係數", "Enter D Factor(D)!", "0.55"},
        {"edt_flow", 10040, 30017, "輸入單方向尖峰小時需求流率",
         "Enter Peak-Hour  Demand Flow Rate(Q)!", "0"},
        {"edt_PHF", 10071, 30024, "輸入尖峰小時係數", "Enter Peak-Hour Factor!", "0.9"},
        {"edt_p15flow", 10070, 30025, "輸入尖峰15分鐘流率", "Enter Peak-15min Flow Rate(q)!", "0"},
        {"edt_lannum", 10005, 30026, "輸入車道數", "Enter Number of Lanes(N)!", "2"},
        {"edt_pcu", 10066, 30019, "輸入大車之小客車當量", "Enter PCE of Heavy Vehicle(E)!", "1.5"},
        {"edt_width", 10005, 30026, "輸入車道寬", "Enter Lane Width!", "3.65"},
        {"edt_heavy", 10005, 30019, "輸入大車比例", "Enter % of Heavy Vehicle(Pt)!", "0"},
        {"edt_fwidth", 10005, 30019, "輸入車道寬調整因子", "Enter fw!", "1.00"},
        {"edt_carrate", 10005, 30019, "輸入車輛使用內車道比例", "Enter % of Car in Inner Lane(r)!",
         "50"},
        {"edt_fhv", 10005, 0, "輸入重車調整因子", "Enter fhv!", "1.00"},
        {"edt_shoulder", 10005, 30026, "輸入路肩寬", "Enter Lateral Clearance!", "1.50"},
    };
    AnalysisInputs::addFieldRows(rows);
}

void TestPlanningWindowInputs::everyFieldReachesItsRule() {
    QFETCH(bool, english);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    Frame f;
    AnalysisInputs::checkFieldReachesItsRule(f, f.w);
}

void TestPlanningWindowInputs::dailyTrafficGivesTheFlows_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("q");
    QTest::newRow("zh") << false << "4889";
    QTest::newRow("en") << true << "4888.89";
}

// With 3 lanes, ADT 100000 with K 0.08, D 0.55 and PHF 0.9, committed by Enter, gives Q 4400
// and the share of Q 4400, not the one left from Q 0: the results are those of typing Q 4400.
void TestPlanningWindowInputs::dailyTrafficGivesTheFlows() {
    QFETCH(bool, english);
    QFETCH(QString, q);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    Frame f;
    retype(f.w->edt_lannum, QStringLiteral("3"));
    pressKey(Qt::Key_Return);
    QCOMPARE(f.w->edt_carrate->text(), QStringLiteral("30"));
    retype(f.w->edt_adt, QStringLiteral("100000"));
    f.watch();
    pressKey(Qt::Key_Return);
    QCOMPARE(f.w->edt_flow->text(), QStringLiteral("4400"));
    QCOMPARE(f.w->edt_p15flow->text(), q);
    QCOMPARE(f.w->edt_carrate->text(), QStringLiteral("37.4"));
    QVERIFY(f.computed() && f.reportWritten());
    const QString inner = f.w->lab_inner->text();
    QCOMPARE(f.w->lab_levshow->text(), QStringLiteral("D"));
    QCOMPARE(f.w->Tag, 1);
    QCOMPARE(f.dialogs.log(), QStringList());

    retype(f.w->edt_flow, QStringLiteral("4400"));
    pressKey(Qt::Key_Return);
    QCOMPARE(f.w->edt_carrate->text(), QStringLiteral("37.4"));
    QCOMPARE(f.w->lab_inner->text(), inner);
    QCOMPARE(f.w->lab_levshow->text(), QStringLiteral("D"));
}

// Typing Q computes nothing; its commit gives ADT back, also into a disabled ADT field.
void TestPlanningWindowInputs::flowIsCountedOnlyWhenCommitted() {
    Frame f;
    f.w->radgro_type->setItemIndex(1);
    QTRY_VERIFY(!f.w->edt_adt->isEnabled());
    f.watch();
    retype(f.w->edt_flow, QStringLiteral("1000"));
    QVERIFY(!f.computed() && !f.reportWritten());
    f.w->edt_adt->setText(QStringLiteral("5")); // a program write computes nothing either
    QVERIFY(!f.computed() && !f.reportWritten());
    f.leave(f.w->edt_flow);
    QCOMPARE(f.w->edt_adt->text(), QStringLiteral("22727"));
    QCOMPARE(f.w->edt_p15flow->text(), QStringLiteral("1111"));
    QVERIFY(f.computed() && f.reportWritten());
}

// No to the question of D restores 0.55 and derives Q from it, in manual mode without results.
void TestPlanningWindowInputs::directionalFactorNoGoesOn() {
    Frame f;
    f.w->M_AutoClick();
    f.dialogs.clear();
    f.w->edt_adt->setText(QStringLiteral("10000"));
    f.w->UD_D->setPosition(60);
    retype(f.w->edt_D, QStringLiteral("0.54"));
    f.watch();
    f.dialogs.answer(Dialogs::Answer::No);
    pressKey(Qt::Key_Return);
    QCOMPARE(f.dialogs.log(),
             QStringList{QStringLiteral("box:Warning:超過建議值域(0.55~0.65)，是否確定繼續?")});
    QCOMPARE(f.w->edt_D->text(), QStringLiteral("0.55"));
    QCOMPARE(f.w->UD_D->Position(), 55);
    QCOMPARE(f.w->edt_flow->text(), QStringLiteral("440"));
    QCOMPARE(f.w->edt_p15flow->text(), QStringLiteral("489"));
    QVERIFY(!f.computed() && !f.reportWritten());
}

void TestPlanningWindowInputs::upDowns_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("upDown");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("answer");    // "" none, "yes", "no"
    QTest::addColumn<QStringList>("state"); // "name=text" after the click
    QTest::newRow("K 8 up") << false << "UD_K" << 8 << true << ""
                            << QStringList{"edt_K=0.09", "edt_flow=990", "edt_p15flow=1100"};
    QTest::newRow("K 14 up") << true << "UD_K" << 14 << true << ""
                             << QStringList{"edt_K=0.15", "edt_flow=1650", "edt_p15flow=1833.33"};
    QTest::newRow("D 55 down, yes")
        << false << "UD_D" << 55 << false << "yes" << QStringList{"edt_D=0.54", "edt_flow=864"};
    QTest::newRow("D 55 down, no")
        << false << "UD_D" << 55 << false << "no" << QStringList{"edt_D=0.55", "edt_flow=880"};
    QTest::newRow("D 50 up asks again")
        << true << "UD_D" << 50 << true << "yes" << QStringList{"edt_D=0.51", "edt_flow=816"};
    QTest::newRow("lanes 2 up") << false << "UD_lannum" << 2 << true << ""
                                << QStringList{"edt_lannum=3"};
    QTest::newRow("heavy 20 up beyond the typed range")
        << false << "UD_heavy" << 20 << true << "" << QStringList{"edt_heavy=21", "edt_fhv=0.905"};
    QTest::newRow("PHF 75 down, no") << true << "UD_PHF" << 75 << false << "no"
                                     << QStringList{"edt_PHF=0.9", "edt_p15flow=977.778"};
    QTest::newRow("shoulder 150 up")
        << false << "UD_shoulder" << 150 << true << "" << QStringList{"edt_shoulder=1.51"};
}

// ADT 20000, K 0.08, D 0.55 (Q 880, PHF 0.9) before the click; every click marks the window,
// flags its field and computes in automatic mode.
void TestPlanningWindowInputs::upDowns() {
    QFETCH(bool, english);
    QFETCH(QString, upDown);
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(QString, answer);
    QFETCH(QStringList, state);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    Frame f;
    f.w->edt_adt->setText(QStringLiteral("20000"));
    f.w->edt_flow->setText(QStringLiteral("880"));
    auto *u = f.w->findChild<UpDown *>(upDown);
    u->setPosition(start);
    if (!answer.isEmpty())
        f.dialogs.answer(answer == QLatin1String("yes") ? Dialogs::Answer::Yes
                                                        : Dialogs::Answer::No);
    f.watch();
    u->click(up ? UpDown::Button::Up : UpDown::Button::Down);

    QCOMPARE(f.dialogs.log().size(), answer.isEmpty() ? 0 : 1);
    QCOMPARE(f.dialogs.pendingAnswers(), 0);
    QStringList seen;
    for (const QString &line : state) {
        const QString name = line.left(line.indexOf(QLatin1Char('=')));
        seen << name + QLatin1Char('=') + f.text(name);
    }
    QCOMPARE(seen, state);
    const QString field = state.first().left(state.first().indexOf(QLatin1Char('=')));
    QVERIFY(f.edit(field)->Modified());
    QCOMPARE(f.w->Tag, 1);
    QVERIFY(f.computed() && f.reportWritten());
}

void TestPlanningWindowInputs::datePicker() {
    EditionScope edition(Edition::English);
    Frame f;
    f.w->M_AutoClick();
    f.dialogs.clear();
    QDateEdit *picker = f.w->DateTimePicker;
    QCOMPARE(focusAsUser(picker), picker);
    f.watch();
    pressKey(Qt::Key_Up); // the date changes: mark and rewrite, in manual mode
    QCOMPARE(f.w->Tag, 1);
    QVERIFY(f.reportWritten() && !f.computed());
    pressKey(Qt::Key_F1);
    QCOMPARE(f.help.calls, QStringList(QStringLiteral("context:30013")));
}

// An ADT commit with the file's PHF of 0: Q = ADT x K x D stands, q = Q / PHF stops in the
// exception box instead of writing "inf".
void TestPlanningWindowInputs::zeroPhfStopsDailyTrafficCommit() {
    Frame f;
    TChiForm1 *w = openWithZeroPhf(f);
    QVERIFY(w);
    retype(w->edt_adt, QStringLiteral("20000"));
    pressKey(Qt::Key_Return);
    QCOMPARE(f.dialogs.log(), QStringList(QStringLiteral("box:%1:Floating point division by zero")
                                              .arg(QApplication::applicationName())));
    QCOMPARE(w->edt_flow->text(), QStringLiteral("1080")); // 20000 x 0.09 x 0.6
    QCOMPARE(w->edt_p15flow->text(), QStringLiteral("660"));
    QCOMPARE(w->Tag, 1);
    QCOMPARE(notFinite(w), QStringList());
}

// An up-down click that fails part-way: its field shows the new position, the window is
// marked and the writes before the failure stand.
void TestPlanningWindowInputs::zeroPhfUpDownKeepsFieldAndMark() {
    Frame f;
    TChiForm1 *w = openWithZeroPhf(f);
    QVERIFY(w);
    w->Tag = 0;
    w->UD_K->click(UpDown::Button::Up);
    QCOMPARE(f.dialogs.log(), QStringList(QStringLiteral("box:%1:Floating point division by zero")
                                              .arg(QApplication::applicationName())));
    QCOMPARE(w->UD_K->Position(), 10);
    QCOMPARE(w->edt_K->text(), QStringLiteral("0.1"));
    QVERIFY(w->edt_K->Modified());
    QCOMPARE(w->edt_flow->text(), QStringLiteral("720")); // 12000 x 0.1 x 0.6
    QCOMPARE(w->Tag, 1);
    QCOMPARE(notFinite(w), QStringList());
}

VANTORA_TEST_MAIN(TestPlanningWindowInputs)
#include "tst_planningwindowinputs.moc"
