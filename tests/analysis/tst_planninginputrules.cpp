/*
 * Checks the planning window's input rules by feeding a form state and a key or up-down event to
 * InputRules and comparing the returned log of side effects (field writes, beeps, boxes,
 * questions, errors, "compute") with an expected list. form() builds each state from the planning
 * window's defaults plus "name=text" overrides and a fixed 3-lane share table, and Answers replays
 * scripted yes/no replies to any question asked. The commit and up-down tests share one column
 * layout filled by add(), which tags every row with its edition. Each test opens an EditionScope
 * first, because defaults, messages and number formats differ between the Chinese and English
 * editions.
 */
#include "analysis/operational/InputRules.h"

#include "support/TestSupport.h"

#include <QTest>

using namespace InputRules;
using C = Control;

// Registers Control with the meta-type system so it can serve as a QTest column type and be read
// back by QFETCH.
Q_DECLARE_METATYPE(InputRules::Control)

namespace {

// A share table for 3 lanes that starts at 500 vph: 0.3 at 500, 0.4 from 1000 on.
RateTable testTable() {
    // Worked values: the first row gives a share of 0.3 at 500 vph and every later row 0.4 (1000,
    // 1500, ...), so a Q of 501 interpolates to 0.3 + 0.1 × 1/500 = 0.3002, written 30.02.
    std::vector<RateTable::Row> rows = {{500, 0.3f}};
    for (int i = 1; i < RateTable::Rows; ++i)
        rows.push_back({float(500 + 500 * i), 0.4f});
    // The result of fromRows is dereferenced without a check, so the rows built here must be ones
    // it accepts.
    return *RateTable::fromRows(rows);
}

// A new planning window's fields, with "name=text" overrides.
FormState form(const QStringList &overrides = {}, bool autoMode = true) {
    // Starts from every planning numeric field at its default text for the edition in scope when
    // form() is called.
    FormState s;
    s.window = Window::Planning;
    for (C c : numericFields(Window::Planning))
        s.texts[c] = defaultText(c, Window::Planning);
    // Overrides are applied in order, so a later one for the same name wins; a name that is not a
    // planning numeric field changes nothing.
    for (const QString &o : overrides) {
        // The name is split at the first '=', so the text after it may itself contain '='; an
        // empty text after '=' leaves the field empty.
        const qsizetype eq = o.indexOf(QLatin1Char('='));
        for (C c : numericFields(Window::Planning))
            if (objectName(c) == o.left(eq))
                s.texts[c] = o.mid(eq + 1);
    }
    s.autoMode = autoMode;
    s.rateTable = testTable();
    return s;
}

// Answers questions from a list ("yes"/"no"), in order.
struct Answers {
    // Consumed from the front, one entry per question; commit() and upDownClick() require it to be
    // empty afterwards, so every scripted answer must actually be asked for.
    QStringList script;
    // The returned callback captures this, so the Answers object must outlive every use of it.
    Ask ask() {
        return [this](const Question &) {
            // An exhausted script, or any entry other than "yes", answers no.
            return !script.isEmpty() && script.takeFirst() == QLatin1String("yes");
        };
    }
};

// Table columns shared by the commit and up-down cases.
void addColumns() {
    // add() streams values in exactly this column order; adding, removing or reordering a column
    // means changing both.
    QTest::addColumn<bool>("english");
    QTest::addColumn<C>("control");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("autoMode");
    QTest::addColumn<QStringList>("log");
}

// Initialised positionally as name, control, texts, log, then the optional answers, autoMode and
// position, which is not the column order; position is set only by the up-down helpers.
struct Row {
    const char *name;
    C control;
    QStringList texts;
    QStringList log;
    QStringList answers{};
    bool autoMode = true;
    int position = 0;
};

void add(bool english, const Row &r) {
    // The "en "/"zh " prefix keeps row names unique when the same case is added for both editions.
    QTest::newRow(qPrintable(QString::fromUtf8(english ? "en " : "zh ") + r.name))
        << english << r.control << r.position << r.texts << r.answers << r.autoMode << r.log;
}

} // namespace

class TestPlanningInputRules : public QObject {
    Q_OBJECT
private slots:
    // Pins the field list and per-field limits; the planning window has 14 numeric fields against
    // 11 in the default list, ending with D.
    void fields() {
        const auto &planning = numericFields(Window::Planning);
        QCOMPARE(planning.size(), std::size_t(14));
        QCOMPARE(numericFields().size(), std::size_t(11));
        QCOMPARE(planning.back(), C::edt_D);
        QCOMPARE(typingLimit(C::edt_adt, Window::Planning), 6);
        QCOMPARE(typingLimit(C::edt_pcu, Window::Planning), 3);
        QCOMPARE(defaultText(C::edt_K, Window::Planning), QStringLiteral("0.08"));
        QCOMPARE(defaultText(C::edt_lannum, Window::Planning), QStringLiteral("2"));
        // Switching the edition changes the default lane count from 2 to 1, which is why English
        // commit cases start with a share of 100.
        EditionScope scope(Edition::English);
        QCOMPARE(defaultText(C::edt_lannum, Window::Planning), QStringLiteral("1"));
    }

    // F1 in the planning window's fields, changed or not; never a commit of an unchanged one.
    void help_data() {
        QTest::addColumn<C>("field");
        QTest::addColumn<int>("chinese");
        QTest::addColumn<int>("english");
        // Each row gives the help id expected from F1 in each edition; 0 means F1 writes nothing
        // to the log.
        QTest::newRow("adt") << C::edt_adt << 10044 << 30017;
        QTest::newRow("K") << C::edt_K << 10068 << 30019;
        QTest::newRow("D") << C::edt_D << 10069 << 30019;
        QTest::newRow("heavy has one here") << C::edt_heavy << 10005 << 30019;
        QTest::newRow("fhv has none") << C::edt_fhv << 10005 << 0;
        QTest::newRow("flow") << C::edt_flow << 10040 << 30017;
    }
    void help() {
        QFETCH(C, field);
        QFETCH(int, chinese);
        QFETCH(int, english);
        // The field's text is overridden to "x", so the field's text differs from its default
        // during both key presses.
        const FormState state = form({InputRules::objectName(field) + QStringLiteral("=x")});
        for (Edition edition : {Edition::Chinese, Edition::English}) {
            EditionScope scope(edition);
            const int help = edition == Edition::English ? english : chinese;
            const QStringList expected =
                help ? QStringList{QStringLiteral("help:%1").arg(help)} : QStringList{};
            // With the third argument false, F1 still yields the help entry while Enter yields an
            // empty log; commit() passes true and gets a log that starts with "modified".
            QCOMPARE(keyDown(field, Key::F1, false, state).log(), expected);
            QVERIFY(keyDown(field, Key::Enter, false, state).log().isEmpty());
        }
    }

    void commit_data() {
        addColumns();
        // The Chinese warning-box prefix; each range message below is appended to it.
        const QString warn = QStringLiteral("box:警告訊息視窗:");
        // The writes expected after the flow warnings when q is cleared or refused: both flows,
        // ADT and the two flow labels set to 0.
        const QStringList flows = {"edt_adt=0", "edt_flow=0", "edt_p15flow=0", "lab_frateshow=0",
                                   "lab_inner=0"};
        // The English window starts with one lane, so its share is 100.
        auto zh = [](const Row &r) { add(false, r); };
        auto en = [](const Row &r) { add(true, r); };

        // ADT: Q = ADT x K x D, the share from Q as written, then q from the held Q.
        zh({"adt 10000",
            C::edt_adt,
            {"edt_adt=10000", "edt_PHF=0.9"},
            {"edt_flow=440", "edt_carrate=50", "edt_p15flow=489", "compute"}});
        en({"adt 10000",
            C::edt_adt,
            {"edt_adt=10000", "edt_PHF=0.9"},
            {"edt_flow=440", "edt_carrate=100", "edt_p15flow=488.889", "compute"}});
        // A PHF, K or D of 0 or near it (only from a project file): the writes before the
        // division stand, then the error; no "inf" is written.
        const QString byZero = QStringLiteral("error:Floating point division by zero");
        const QString overflow = QStringLiteral("error:Floating point overflow");
        // Q and the share are written before q is divided by PHF, so they appear in the log before
        // the error; 1e-40 gives an overflow rather than a division by zero.
        zh({"adt with PHF 0",
            C::edt_adt,
            {"edt_adt=10000", "edt_PHF=0"},
            {"edt_flow=440", "edt_carrate=50", byZero}});
        en({"adt with PHF 1e-40",
            C::edt_adt,
            {"edt_adt=10000", "edt_PHF=1e-40"},
            {"edt_flow=440", "edt_carrate=100", overflow}});
        // Going from Q back to ADT divides by K × D, so K 0 fails at once and K = D = 1e-30 gives
        // 1000 / 1e-60, beyond a single.
        zh({"Q with K 0", C::edt_flow, {"edt_flow=1000", "edt_K=0"}, {byZero}});
        zh({"Q with K and D 1e-30",
            C::edt_flow,
            {"edt_flow=1000", "edt_K=1e-30", "edt_D=1e-30"},
            {overflow}});
        // K 0.09 with ADT 20000 gives Q 990 and a position of 9 before q fails on PHF 0.
        zh({"K with PHF 0",
            C::edt_K,
            {"edt_K=0.09", "edt_adt=20000", "edt_PHF=0"},
            {"UD_K@9", "edt_flow=990", "edt_carrate=50", byZero}});
        // ADT 10001 gives Q 440.044: Chinese writes 440 and 489, English keeps five significant
        // digits (440.04) and q to six (488.938).
        zh({"adt with a fraction of Q",
            C::edt_adt,
            {"edt_adt=10001"},
            {"edt_flow=440", "edt_carrate=50", "edt_p15flow=489", "compute"}});
        en({"adt with a fraction of Q",
            C::edt_adt,
            {"edt_adt=10001"},
            {"edt_flow=440.04", "edt_carrate=100", "edt_p15flow=488.938", "compute"}});
        // ADT 50000 with 3 lanes gives Q 2200, past the table's second row, so the share is 0.4
        // (40); q is 2444.4, written 2444, and manual mode leaves out "compute".
        zh({"adt: 3 lanes rewrite the share",
            C::edt_adt,
            {"edt_adt=50000", "edt_lannum=3"},
            {"edt_flow=2200", "edt_carrate=40", "edt_p15flow=2444"},
            {},
            false});
        // Q 500.412 is written 500: the share is that of 500 (30.01 from the held Q).
        zh({"adt: 3 lanes, the share from Q as written",
            C::edt_adt,
            {"edt_adt=11373", "edt_lannum=3"},
            {"edt_flow=500", "edt_carrate=30", "edt_p15flow=556", "compute"}});
        // A letter or an over-long ADT beeps with the stop sound and resets ADT to 0; only the
        // over-long text also shows the range box.
        zh({"adt letter", C::edt_adt, {"edt_adt=1e4"}, {"beep:stop", "edt_adt=0"}});
        zh({"adt too long",
            C::edt_adt,
            {"edt_adt=1000000"},
            {"beep:stop", warn + "雙向年平均日流量範圍:0 ～ 999999(vpd)", "edt_adt=0"}});
        en({"adt empty",
            C::edt_adt,
            {"edt_adt="},
            {"beep:exclamation", "box:Warning:Enter Design Annual Avg. Daily Traffic(ADT)!",
             "edt_adt=0"}});

        // K and D: the position, Q, the share from Q as written, q.
        zh({"K .079 is the bound",
            C::edt_K,
            {"edt_K=.079", "edt_adt=10000"},
            {"UD_K@8", "edt_flow=435", "edt_carrate=50", "edt_p15flow=483", "compute"}});
        // Out-of-range or over-long K texts beep, show the range, and reset both the text and the
        // up-down position to 0.08 and 8; a second decimal point resets without a box.
        zh({"K 0.16",
            C::edt_K,
            {"edt_K=0.16"},
            {"beep:exclamation", warn + "設計小時流量係數範圍:0.08 ～ 0.15", "edt_K=0.08",
             "UD_K@8"}});
        zh({"K too long: the message with a blank",
            C::edt_K,
            {"edt_K=0.100"},
            {"beep:exclamation", warn + "設計小時流量係數範圍:0.08 ～ 0.15 ", "edt_K=0.08",
             "UD_K@8"}});
        en({"K too long",
            C::edt_K,
            {"edt_K=0.100"},
            {"beep:exclamation", "box:Warning:K Factor(K) Range:0.08 ～ 0.15", "edt_K=0.08",
             "UD_K@8"}});
        zh({"K second point",
            C::edt_K,
            {"edt_K=.1."},
            {"beep:exclamation", "edt_K=0.08", "UD_K@8"}});
        // K 0.1 × ADT 20000 × 0.55 gives Q 1100, so the 3-lane share is 40; q 1222.2 is written
        // 1222.
        zh({"K: 3 lanes rewrite the share",
            C::edt_K,
            {"edt_K=0.1", "edt_adt=20000", "edt_lannum=3"},
            {"UD_K@10", "edt_flow=1100", "edt_carrate=40", "edt_p15flow=1222", "compute"}});
        // ADT 11386 × 0.044 gives Q 500.98, written 501, whose interpolated share is 30.02 and
        // whose q 556.6 is written 557.
        zh({"K: 3 lanes interpolated, 4 digits",
            C::edt_K,
            {"edt_K=0.08", "edt_adt=11386", "edt_lannum=3"},
            {"UD_K@8", "edt_flow=501", "edt_carrate=30.02", "edt_p15flow=557", "compute"}});
        const QString dq = QStringLiteral("ask:Warning:超過建議值域(0.55~0.65)，是否確定繼續?:");
        // D 0.54 is inside the allowed range but below the recommended one, so the question is
        // asked; "yes" keeps it and gives Q 10000 × 0.08 × 0.54 = 432 and q 480.
        zh({"D 0.54 yes",
            C::edt_D,
            {"edt_D=0.54", "edt_adt=10000"},
            {dq + "yes", "UD_D@54", "edt_flow=432", "edt_carrate=50", "edt_p15flow=480", "compute"},
            {"yes"}});
        // Answering no writes D 0.55 and sets the position twice, and the flows are then computed
        // with 0.55 (Q 440).
        zh({"D 0.54 no goes on with 0.55",
            C::edt_D,
            {"edt_D=0.54", "edt_adt=10000"},
            {dq + "no", "edt_D=0.55", "UD_D@55", "UD_D@55", "edt_flow=440", "edt_carrate=50",
             "edt_p15flow=489", "compute"},
            {"no"}});
        en({"D 0.54 no",
            C::edt_D,
            {"edt_D=0.54"},
            {"ask:Warning:Out of Recommandation(0.55~0.65),Continue?:no", "edt_D=0.55", "UD_D@55",
             "UD_D@55", "edt_flow=0", "edt_carrate=100", "edt_p15flow=0", "compute"},
            {"no"}});
        // With the default ADT every flow is written as 0, so only the position and the share are
        // seen here.
        zh({"D .549 asks nothing",
            C::edt_D,
            {"edt_D=.549"},
            {"UD_D@55", "edt_flow=0", "edt_carrate=50", "edt_p15flow=0", "compute"}});
        // D below 0.5 is out of the allowed range: a box instead of the question, then a reset to
        // 0.55.
        zh({"D 0.49",
            C::edt_D,
            {"edt_D=0.49"},
            {"beep:exclamation", warn + "流量方向分佈係數範圍:0.5 ～ 0.65(建議範圍:0.55 ～ 0.65)",
             "edt_D=0.55", "UD_D@55"}});

        // Q gives ADT back, then the share and q.
        zh({"flow 1000",
            C::edt_flow,
            {"edt_flow=1000"},
            {"edt_adt=22727", "edt_carrate=50", "edt_p15flow=1111", "compute"}});
        en({"flow 1000",
            C::edt_flow,
            {"edt_flow=1000"},
            {"edt_adt=22727.3", "edt_carrate=100", "edt_p15flow=1111.11", "compute"}});
        // Each flow commit writes the share with 4 digits, the lanes' commit with 3.
        zh({"flow: 3 lanes interpolated, 4 digits",
            C::edt_flow,
            {"edt_flow=501", "edt_lannum=3"},
            {"edt_adt=11386", "edt_carrate=30.02", "edt_p15flow=557", "compute"}});
        // An invalid Q resets Q alone, while an over-long one also shows the range box before the
        // reset.
        zh({"flow letter resets Q alone",
            C::edt_flow,
            {"edt_flow=1a"},
            {"beep:stop", "edt_flow=0"}});
        en({"flow too long",
            C::edt_flow,
            {"edt_flow=123456"},
            {"beep:stop",
             "box:Warning:Peak-Hour  Demand Flow Rate(Q) Range:0 ～ 99999(Recommanded:0 ～ "
             "30000)vph",
             "edt_flow=0"}});
        // Refusing a Q above the recommended 30000 clears both flows and ADT to 0 and every result
        // label to "-".
        zh({"flow 30001 no",
            C::edt_flow,
            {"edt_flow=30001"},
            {"ask:Warning:超過建議值域(0~30000)，是否確定繼續?:no", "edt_flow=0", "edt_adt=0",
             "edt_p15flow=0", "lab_frateshow=0", "lab_inner=0", "lab_avsshow=-", "lab_denshow=-",
             "lab_frashow=-", "lab_occshow=-", "lab_levshow=-", "lab_un=-"},
            {"no"}});

        // q gives Q, ADT from the held Q, the share from Q as written.
        zh({"q 900",
            C::edt_p15flow,
            {"edt_p15flow=900"},
            {"edt_flow=810", "edt_adt=18409", "edt_carrate=50", "compute"}});
        zh({"q: 3 lanes interpolated, 4 digits",
            C::edt_p15flow,
            {"edt_p15flow=501", "edt_PHF=1", "edt_lannum=3"},
            {"edt_flow=501", "edt_adt=11386", "edt_carrate=30.02", "compute"}});
        // q 1001 × 0.9 gives Q 900.9 and ADT 20475.
        en({"q 1001",
            C::edt_p15flow,
            {"edt_p15flow=1001"},
            {"edt_flow=900.9", "edt_adt=20475", "edt_carrate=100", "compute"}});
        // An empty q resets all the flows after its warning, while a q with a letter resets q
        // alone and shows no box.
        en({"q empty resets the flows",
            C::edt_p15flow,
            {"edt_p15flow="},
            QStringList{"beep:exclamation", "box:Warning:Enter Peak-15min Flow Rate(q)!"} + flows});
        zh({"q letter resets q alone",
            C::edt_p15flow,
            {"edt_p15flow=9x"},
            {"beep:exclamation", "edt_p15flow=0"}});
        // Refusing a q above 120000 clears the flows and the result labels, with lab_un left empty
        // instead of "-".
        zh({"q 120001 no",
            C::edt_p15flow,
            {"edt_p15flow=120001"},
            QStringList{"ask:Warning:超過建議值域(0~120000)，是否確定繼續?:no"} + flows +
                QStringList{"lab_lanN=-", "lab_langive=-", "lab_avsshow=-", "lab_denshow=-",
                            "lab_frashow=-", "lab_occshow=-", "lab_levshow=-", "lab_un="},
            {"no"}});

        // The common fields' differences.
        zh({"lanes 6, the top of the range",
            C::edt_lannum,
            {"edt_lannum=6"},
            {"edt_carrate=18", "compute"}});
        zh({"lanes 7",
            C::edt_lannum,
            {"edt_lannum=7"},
            {"beep:exclamation", warn + "車道數範圍:1 ～ 6", "edt_lannum=2", "UD_lannum@2"}});
        en({"lanes 7",
            C::edt_lannum,
            {"edt_lannum=7"},
            {"beep:exclamation", "box:Warning:No. of Lanes(N) Range:1 ～ 6", "edt_lannum=2",
             "UD_lannum@2"}});
        // pcu 1.55 is longer than its typing limit of 3, so it is reset to 1.5 with the position
        // 15.
        zh({"pcu 1.55 too long",
            C::edt_pcu,
            {"edt_pcu=1.55"},
            {"beep:exclamation", warn + "大車之小客車當量範圍:1.0 ～ 10.0", "edt_pcu=1.5",
             "UD_pcu@15"}});
        // Pt is limited to 0–20 on commit; a leading zero (007) is accepted as 7 and a fraction is
        // refused in English with its own message.
        zh({"heavy 25",
            C::edt_heavy,
            {"edt_heavy=25"},
            {"beep:exclamation", warn + "大車比例範圍:0 ～ 20(%)", "edt_heavy=0", "UD_heavy@0"}});
        zh({"heavy 20 with E 2",
            C::edt_heavy,
            {"edt_heavy=20", "edt_pcu=2"},
            {"UD_heavy@20", "edt_fhv=0.834", "compute"}});
        zh({"heavy 007",
            C::edt_heavy,
            {"edt_heavy=007"},
            {"UD_heavy@7", "edt_fhv=0.967", "compute"}});
        en({"heavy point",
            C::edt_heavy,
            {"edt_heavy=1.5"},
            {"beep:exclamation", "box:Warning:% of Heavy Vehicle(Pt) must be positive interger!",
             "edt_heavy=0", "UD_heavy@0"}});
        en({"heavy 21",
            C::edt_heavy,
            {"edt_heavy=21"},
            {"beep:exclamation", "box:Warning:% of Heavy Vehicle(Pt) Range:0 ～ 20(%)",
             "edt_heavy=0", "UD_heavy@0"}});
        // Empty PHF, fw and r texts are reset to their defaults; fw has no up-down, so no position
        // is written.
        en({"PHF empty",
            C::edt_PHF,
            {"edt_PHF="},
            {"beep:exclamation", "box:Warning:Enter Peak-Hour Factor!", "edt_PHF=0.9",
             "UD_PHF@90"}});
        en({"fw empty",
            C::edt_fwidth,
            {"edt_fwidth="},
            {"beep:exclamation", "box:Warning:Enter fw!", "edt_fwidth=1.00"}});
        zh({"r empty",
            C::edt_carrate,
            {"edt_carrate="},
            {"beep:exclamation", warn + "輸入車輛使用內車道比例", "edt_carrate=50",
             "UD_carrate@50"}});
        en({"r 101",
            C::edt_carrate,
            {"edt_carrate=101"},
            {"beep:exclamation", "box:Warning:% of Car in Inner Lane(r) Range:0 ～ 100(%)",
             "edt_carrate=50", "UD_carrate@50"}});
        zh({"shoulder letter",
            C::edt_shoulder,
            {"edt_shoulder=a"},
            {"beep:exclamation", warn + "路肩寬範圍:0 ～ 3.75(m)", "edt_shoulder=1.50",
             "UD_shoulder@150"}});
    }
    // Runs one commit: Enter on the control with the third argument true, in the row's edition and
    // mode.
    void commit() {
        QFETCH(bool, english);
        QFETCH(C, control);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, answers);
        QFETCH(bool, autoMode);
        QFETCH(QStringList, log);
        EditionScope scope(english ? Edition::English : Edition::Chinese);
        Answers script{answers};
        // The log always starts with "modified", which is prepended here rather than listed in
        // every row.
        QCOMPARE(keyDown(control, Key::Enter, true, form(texts, autoMode), script.ask()).log(),
                 QStringList{"modified"} + log);
        // Fails if any scripted answer was left unasked.
        QVERIFY(script.script.isEmpty());
    }

    void upDownClick_data() {
        addColumns();
        // Each helper copies the row so it can set the up-down position before adding it.
        auto zh = [](Row r, int position) {
            r.position = position;
            add(false, r);
        };
        auto en = [](Row r, int position) {
            r.position = position;
            add(true, r);
        };
        const QString dq = QStringLiteral("ask:Warning:超過建議值域(0.55~0.65)，是否確定繼續?:");
        // K position 9 with ADT 20000 gives K 0.09, Q 990 and q 1100; for K the text is written
        // before "modified", for D after it.
        zh({"K 9 with ADT 20000",
            C::UD_K,
            {"edt_adt=20000"},
            {"edt_K=0.09", "modified", "flag:edt_K", "edt_flow=990", "edt_carrate=50",
             "edt_p15flow=1100", "compute"}},
           9);
        zh({"K 10",
            C::UD_K,
            {},
            {"edt_K=0.1", "modified", "flag:edt_K", "edt_flow=0", "edt_carrate=50", "edt_p15flow=0",
             "compute"}},
           10);
        // ADT 1000 × 0.15 × 0.55 gives Q 82.5, written 83, below the table's first row of 500,
        // which writes a share of -100; manual mode writes no "compute".
        zh({"K 15 in manual mode",
            C::UD_K,
            {"edt_adt=1000", "edt_lannum=3"},
            {"edt_K=0.15", "modified", "flag:edt_K", "edt_flow=83", "edt_carrate=-100",
             "edt_p15flow=92"},
            {},
            false},
           15);
        en({"K 9 with a fraction",
            C::UD_K,
            {"edt_adt=10001"},
            {"edt_K=0.09", "modified", "flag:edt_K", "edt_flow=495.05", "edt_carrate=100",
             "edt_p15flow=550.056", "compute"}},
           9);
        zh({"D 65",
            C::UD_D,
            {},
            {"modified", "edt_D=0.65", "flag:edt_D", "edt_flow=0", "edt_carrate=50",
             "edt_p15flow=0", "compute"}},
           65);
        zh({"D 55 asks nothing",
            C::UD_D,
            {"edt_adt=10000"},
            {"modified", "edt_D=0.55", "flag:edt_D", "edt_flow=440", "edt_carrate=50",
             "edt_p15flow=489", "compute"}},
           55);
        zh({"D 54 yes",
            C::UD_D,
            {"edt_adt=10000"},
            {"modified", dq + "yes", "edt_D=0.54", "flag:edt_D", "edt_flow=432", "edt_carrate=50",
             "edt_p15flow=480", "compute"},
            {"yes"}},
           54);
        // Refusing D 0.54 resets the text and position to 0.55 and then writes 0.55 once more
        // before the flag and the flows.
        zh({"D 54 no",
            C::UD_D,
            {"edt_adt=10000"},
            {"modified", dq + "no", "edt_D=0.55", "UD_D@55", "edt_D=0.55", "flag:edt_D",
             "edt_flow=440", "edt_carrate=50", "edt_p15flow=489", "compute"},
            {"no"}},
           54);
        zh({"D 50",
            C::UD_D,
            {},
            {"modified", dq + "yes", "edt_D=0.5", "flag:edt_D", "edt_flow=0", "edt_carrate=50",
             "edt_p15flow=0", "compute"},
            {"yes"}},
           50);
        en({"D 51 no",
            C::UD_D,
            {},
            {"modified", "ask:Warning:Out of Recommandation(0.55~0.65),Continue?:no", "edt_D=0.55",
             "UD_D@55", "edt_D=0.55", "flag:edt_D", "edt_flow=0", "edt_carrate=100",
             "edt_p15flow=0", "compute"},
            {"no"}},
           51);
        // An ADT of "." fails at conversion after the flag, so no flow is written.
        zh({"K with ADT no number",
            C::UD_K,
            {"edt_adt=."},
            {"edt_K=0.09", "modified", "flag:edt_K",
             "error:'.' is not a valid floating point value"}},
           9);
        // With PHF 0 both up-downs write Q and the share before the division fails, as on commit.
        zh({"K with PHF 0",
            C::UD_K,
            {"edt_adt=20000", "edt_PHF=0"},
            {"edt_K=0.09", "modified", "flag:edt_K", "edt_flow=990", "edt_carrate=50",
             "error:Floating point division by zero"}},
           9);
        zh({"D 60 with PHF 0",
            C::UD_D,
            {"edt_adt=20000", "edt_PHF=0"},
            {"modified", "edt_D=0.6", "flag:edt_D", "edt_flow=960", "edt_carrate=50",
             "error:Floating point division by zero"}},
           60);
        // The common up-downs as in the operational window: Pt over 0 to 100.
        zh({"heavy 100 with E 2",
            C::UD_heavy,
            {"edt_heavy=100", "edt_pcu=2"},
            {"modified", "flag:edt_heavy", "edt_fhv=0.5", "compute"}},
           100);
        // PHF 0.74 is below the recommended 0.75; refusing resets it to 0.9, so q = 100 / 0.9 =
        // 111.111.
        en({"PHF 74 no",
            C::UD_PHF,
            {"edt_flow=100"},
            {"modified", "ask:Warning:Out of Recommandation(0.75~1.00),Continue?:no", "edt_PHF=0.9",
             "UD_PHF@90", "edt_PHF=0.9", "flag:edt_PHF", "edt_p15flow=111.111", "compute"},
            {"no"}},
           74);
    }
    // Runs one up-down click at the row's position; unlike commit(), nothing is prepended, so each
    // row lists "modified" where it occurs.
    void upDownClick() {
        QFETCH(bool, english);
        QFETCH(C, control);
        QFETCH(int, position);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, answers);
        QFETCH(bool, autoMode);
        QFETCH(QStringList, log);
        EditionScope scope(english ? Edition::English : Edition::Chinese);
        Answers script{answers};
        QCOMPARE(
            InputRules::upDownClick(control, position, form(texts, autoMode), script.ask()).log(),
            log);
        QVERIFY(script.script.isEmpty());
    }
};

// The tests need no widgets, so a GUI-less main suffices; the moc include is required because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPlanningInputRules)
#include "tst_planninginputrules.moc"
