/*
 * Builds and drives the planning-and-design analysis window. The constructor sets up the edition's
 * geometry and creates this window's own widgets: the type group, the design level, the ADT, K and
 * D fields and the result labels. It then joins the main window's document area and runs
 * FormCreate. ComputeAnalysis copies field texts into PlanningModel fields, writes the recommended
 * lanes first, then writes the model's results and the chart. WriteHtmlReport copies field and
 * label texts into PlanningReportTexts and shows the planningReport page. Both read the
 * ServiceFlow member and the loaded speed-flow table, so FormCreate must have set them before the
 * first computation.
 */
#include "analysis/planning/PlanningWindow.h"

#include "analysis/BasicSegment.h"
#include "analysis/HtmlReport.h"
#include "analysis/SpeedFlowChart.h"
#include "analysis/planning/PlanningModel.h"
#include "analysis/planning/PlanningReport.h"
#include "app/MainWindow.h"
#include "platform/Application.h"
#include "platform/Chart.h"
#include "platform/Edit.h"
#include "platform/Edition.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"
#include "platform/WebBrowser.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>

namespace {

// LightYellow marks the design-level combo and Cream marks lab_msf; the last two colour the advice
// note lab_un.
const QColor LightYellow(255, 255, 128);
const QColor Cream(255, 251, 240);
const QColor NoteText(0, 91, 183);
const QColor NoteBackground(166, 202, 240);

// The form's own caption, which the title panel shows until a title is set: the English
// form has one, the Chinese form none.
QString formCaption() {
    return Editions::isEnglish() ? QStringLiteral("Vantora Planning and Design Analysis")
                                 : QString();
}

} // namespace

// The order matters: buildLayout creates the widgets that the handlers, input modes and navigation
// targets below refer to. AddChild runs before FormCreate, whose steps switch the main window's
// commands.
TChiForm1::TChiForm1() {
    setObjectName(QStringLiteral("ChiForm1"));
    const bool english = Editions::isEnglish();
    // The Chinese form starts marked, so that Save and Undo are offered at once.
    Tag = english ? 0 : 1;
    navigationActsAtTag_ = 1;
    // Twenty pixels wider than the data canvas that buildLayout sizes (720 against 700, 711
    // against 691).
    dataAreaWidth_ = english ? 720 : 711;
    if (english)
        resize(1007, 687);
    else
        resize(1008, 745);
    setWindowTitle(formCaption());
    buildLayout();
    // ADT, K and D are created by buildDemand, so their input mode can only be set after
    // buildLayout.
    for (Edit *field : {edt_adt, edt_K, edt_D})
        setImeMode(field, ImeMode::SAlpha);
    connectFieldHandlers();
    // Navigation targets are listed top to bottom as the sections stand on the form, with the
    // result group last.
    setNavigationTargets(
        {panel_basdata, radgro_type, gbox_geo, gbox_fhv, gbox_lev, gbox_flow, gbox_result});

    MainForm->AddChild(this);
    MainForm->SetChildMenus(this, {MMenu, HMenu});
    // Any subwindow activation arrives here; only this window's own activation runs FormActivate,
    // and an error inside it is caught by Application::guarded.
    connect(MainForm->mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *w) {
        if (w == this)
            Application::guarded([this] { FormActivate(); });
    });
    FormCreate();
    // The window became active while it was added, before its creation steps switched the
    // main window's commands: activation comes after them.
    if (MainForm->ActiveMDIChild() == this)
        FormActivate();
    // Focus is given last, after FormCreate has shown the window maximized.
    focusFirstInputField();
}

void TChiForm1::buildLayout() {
    const bool english = Editions::isEnglish();
    panel_file->resize(panel_file->width(), 217);
    page_los->move(8, 256);
    // The canvas ends 10 pixels below gbox_result: 622 + 180 = 802 against 812 in English, and 622
    // + 166 = 788 against 798 in Chinese.
    dataCanvas()->setFixedSize(english ? 700 : 691, english ? 812 : 798);

    panel_title->setText(formCaption());
    if (english) {
        panel_title->setGeometry(11, 7, 630, 33);
        btn_openfile->setGeometry(537, 13, 97, 25);
        panel_basdata->setGeometry(10, 49, 631, 137);
    } else {
        panel_title->setGeometry(11, 7, 625, 33);
        btn_openfile->setGeometry(529, 13, 97, 25);
        panel_basdata->setGeometry(10, 49, 625, 137);
    }
    btn_hide->setGeometry(560, 104, 57, 25);

    // Must run before the setGeometry calls below, which place the radgro_type and gbox_lev
    // widgets that it creates.
    buildTypeAndLevel();
    if (english) {
        radgro_type->setGeometry(10, 194, 271, 41);
        gbox_geo->setGeometry(10, 236, 271, 158);
        gbox_fhv->setGeometry(10, 396, 271, 113);
        gbox_lev->setGeometry(10, 512, 271, 80);
        gbox_flow->setGeometry(291, 194, 353, 398);
        gbox_result->setGeometry(10, 622, 631, 180);
    } else {
        radgro_type->setGeometry(8, 194, 265, 41);
        gbox_geo->setGeometry(8, 241, 265, 148);
        gbox_fhv->setGeometry(8, 392, 265, 117);
        gbox_lev->setGeometry(8, 512, 265, 80);
        gbox_flow->setGeometry(283, 194, 353, 398);
        gbox_result->setGeometry(10, 622, 625, 166);
    }
    // Set 5 pixels below gbox_lev (512 + 80 = 592, then 597). gbox_result follows straight under
    // the 25-pixel button, at 622.
    btn_com->setGeometry(504, 597, 131, 25);

    // Geometry and heavy vehicles: label, field, up-down, unit. The label column holds the
    // longest word of its labels, so that a label breaks between words only.
    const QString geo[] = {tr("設計單向車道數(N)"), tr("車道寬"), tr("路肩寬"),
                           tr("車道寬與路肩寬調整因素(fw)")};
    const QString fhv[] = {tr("大車之小客車當量(E)"), tr("大車比例(Pt)"), tr("重車調整因素(fhv)")};
    // Starts at 150 (English) or 130 pixels and only grows, to the widest single word in either
    // group's labels, so both groups share one label column.
    int lw = english ? 150 : 130;
    for (const QString &label : geo)
        lw = std::max(lw, widestWord(gbox_geo->font(), label));
    for (const QString &label : fhv)
        lw = std::max(lw, widestWord(gbox_fhv->font(), label));
    // Row spacing of gbox_geo; the heavy-vehicle rows use fixed spacing (20, 50, 80).
    const int step = english ? 34 : 32;
    placeField(gbox_geo, 20, geo[0], edt_lannum, UD_lannum, {}, lw, 40);
    placeField(gbox_geo, 20 + step, geo[1], edt_width, UD_width, QStringLiteral("m"), lw, 40);
    placeField(gbox_geo, 20 + 2 * step, geo[2], edt_shoulder, UD_shoulder, QStringLiteral("m"), lw,
               40);
    // fw, like fHV below, gets no up-down.
    placeField(gbox_geo, 20 + 3 * step, geo[3], edt_fwidth, nullptr, {}, lw, 40);
    placeField(gbox_fhv, 20, fhv[0], edt_pcu, UD_pcu, {}, lw, 40);
    placeField(gbox_fhv, 50, fhv[1], edt_heavy, UD_heavy, QStringLiteral("%"), lw, 40);
    placeField(gbox_fhv, 80, fhv[2], edt_fhv, nullptr, {}, lw, 40);

    // The lanes field starts at two lanes in the Chinese edition.
    UD_lannum->setPosition(english ? 1 : 2);
    edt_lannum->setText(english ? QStringLiteral("1") : QStringLiteral("2"));

    buildDemand();
    buildResults();
    setHints();
    buildTabOrder();
    // Run once every group has its labels, so the wrapped labels are fitted to their final texts
    // and widths.
    for (QWidget *group : {static_cast<QWidget *>(gbox_geo), static_cast<QWidget *>(gbox_fhv),
                           static_cast<QWidget *>(gbox_lev), static_cast<QWidget *>(gbox_flow),
                           static_cast<QWidget *>(gbox_result)})
        fitWrappedLabels(group);

    // The chart is set up last, after every field and label of the layout exists.
    SpeedFlowChart::SetUpSpeedFlowChart(*Chart2, *lab_overflow, SpeedFlowChart::Window::Planning);
}

void TChiForm1::buildTypeAndLevel() {
    const bool english = Editions::isEnglish();
    radgro_type = new RadioGroup(dataCanvas());
    radgro_type->setObjectName(QStringLiteral("radgro_type"));
    radgro_type->setTitle(tr("選擇型態"));
    radgro_type->setItems({tr("規劃分析"), tr("設計分析")}, 2);
    // Index 0 is planning, so a new window starts in planning mode.
    radgro_type->setItemIndex(0);

    gbox_lev = new QGroupBox(tr("設計目標"), dataCanvas());
    gbox_lev->setObjectName(QStringLiteral("gbox_lev"));
    // eventFilter acts on key presses of DateTimePicker and cbo_lev only; events from gbox_lev go
    // straight on to AnalysisForm::eventFilter.
    gbox_lev->installEventFilter(this);
    const int lw = english ? 150 : 130;
    addLabel(gbox_lev, tr("設計服務水準"), QRect(8, 16, lw, 28));
    cbo_lev = new QComboBox(gbox_lev);
    cbo_lev->setObjectName(QStringLiteral("cbo_lev"));
    cbo_lev->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                       QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")});
    // Index 2 is "C", which matches the report's default cbo_lev of 2 and the 1600 that lab_msf
    // and ServiceFlow start with.
    cbo_lev->setCurrentIndex(2);
    cbo_lev->setGeometry(8 + lw + 4, 20, 50, 21);
    QPalette yellow = cbo_lev->palette();
    yellow.setColor(QPalette::Base, LightYellow);
    yellow.setColor(QPalette::Button, LightYellow);
    cbo_lev->setPalette(yellow);
    // The grade word follows the combo only in the Chinese edition.
    if (!english)
        addLabel(gbox_lev, QStringLiteral("級"), QRect(8 + lw + 58, 20, 30, 21));

    addLabel(gbox_lev, tr("內車道建議服務流率"), QRect(8, 44, lw, 32));
    // Starts at "1600", the service flow of "C", in step with ServiceFlow = 1600 in FormCreate.
    lab_msf = valueLabel(gbox_lev, "lab_msf", QStringLiteral("1600"), QRect(8 + lw + 4, 50, 50, 21),
                         false);
    setColour(lab_msf, Cream);
    addLabel(gbox_lev, QStringLiteral("pcphpl"), QRect(8 + lw + 58, 50, 50, 21));
}

void TChiForm1::buildDemand() {
    auto newField = [this](const char *name, const char *text, int limit) {
        auto *e = new Edit(dataCanvas());
        e->setObjectName(QString::fromLatin1(name));
        e->setText(QString::fromLatin1(text));
        e->setTypingLimit(limit);
        return e;
    };
    // The typing limits fit the hinted ranges: six characters reach ADT 999999, and four hold
    // "0.08" or "0.65".
    edt_adt = newField("edt_adt", "0", 6);
    edt_K = newField("edt_K", "0.08", 4);
    edt_D = newField("edt_D", "0.55", 4);
    // Not bound to their fields: they hold K and D times 100.
    auto newUpDown = [this](const char *name, int min, int max, int position) {
        auto *u = new UpDown(dataCanvas());
        u->setObjectName(QString::fromLatin1(name));
        u->setMin(min);
        u->setMax(max);
        u->setPosition(position);
        return u;
    };
    // The ranges 8 to 15 and 50 to 65 are the hinted K of 0.08 to 0.15 and D of 0.50 to 0.65,
    // times 100.
    UD_K = newUpDown("UD_K", 8, 15, 8);
    UD_D = newUpDown("UD_D", 50, 65, 55);

    const int fw = 190;
    // Each row is 42 pixels below the last, giving nine rows from 20 to 20 + 8 × 42 = 356 in a
    // group 398 high.
    int top = 20;
    const int step = 42;
    placeField(gbox_flow, top, tr("雙向年平均日流量(ADT)"), edt_adt, nullptr, QStringLiteral("vpd"),
               fw, 60);
    placeField(gbox_flow, top += step, tr("設計小時流量係數(K)"), edt_K, UD_K, {}, fw, 60);
    placeField(gbox_flow, top += step, tr("流量方向分佈係數(D)"), edt_D, UD_D, {}, fw, 60);
    placeField(gbox_flow, top += step, tr("單向尖峰小時需求流率(Q)"), edt_flow, nullptr,
               QStringLiteral("vph"), fw, 60);
    placeField(gbox_flow, top += step, tr("尖峰小時係數(PHF)"), edt_PHF, UD_PHF, {}, fw, 60);
    placeField(gbox_flow, top += step, tr("單向尖峰15分鐘流率(q)"), edt_p15flow, nullptr, {}, fw,
               60);
    // A label taller than the 21-pixel value row is centred on it: a 44-pixel label starts (44 -
    // 21) / 2 = 11 pixels above, and a 34-pixel label starts 6 pixels above.
    auto valueRow = [this, fw](int rowTop, const QString &label, QLabel *value, int labelHeight) {
        addLabel(gbox_flow, label, QRect(8, rowTop - (labelHeight - 21) / 2, fw, labelHeight));
        // These labels were created elsewhere. A widget given a new parent is hidden until it is
        // shown again, so show() must follow setParent.
        value->setParent(gbox_flow);
        value->setGeometry(8 + fw + 4, rowTop, 76, 21);
        value->show();
        addLabel(gbox_flow, QStringLiteral("pcphpl"), QRect(8 + fw + 84, rowTop, 50, 21));
    };
    valueRow(top += step, tr("需求流率(q)"), lab_frateshow, 34);
    placeField(gbox_flow, top += step, tr("車輛使用內車道之比例(r)"), edt_carrate, UD_carrate,
               QStringLiteral("%"), fw, 60);
    valueRow(top += step, tr("基本狀況下內車道之當量需求流率(qb)"), lab_inner, 44);
}

void TChiForm1::buildResults() {
    const bool english = Editions::isEnglish();
    // Only these two labels are created here; the other result labels are moved in from elsewhere
    // by `result`.
    lab_lanN = valueLabel(gbox_result, "lab_lanN", QStringLiteral("0"), {}, true);
    lab_langive = valueLabel(gbox_result, "lab_langive", QString(), {}, true);
    auto result = [this, english](int column, int row, const QString &label, QLabel *value,
                                  const QString &unit) {
        const int x = column == 0 ? 10 : 320;
        // Rows are 32 (English) or 30 pixels apart, so row 3 stands at 118 or 112 and lab_un is
        // placed below it at 144 or 138.
        const int top = 22 + row * (english ? 32 : 30);
        addLabel(gbox_result, label, QRect(x, top - 4, 150, 30));
        value->setParent(gbox_result);
        value->setGeometry(x + 155, top, 100, 22);
        value->show();
        if (!unit.isEmpty())
            addLabel(gbox_result, unit, QRect(x + 260, top, 50, 22));
    };
    result(0, 0, tr("設計車道數(N)"), lab_lanN, {});
    result(1, 0, tr("建議車道數(N)"), lab_langive, {});
    result(0, 1, tr("內車道需求流率(qb)"), lab_frashow, QStringLiteral("pcphpl"));
    result(1, 1, tr("平均行車速率(S)"), lab_avsshow, QStringLiteral("kph"));
    result(0, 2, tr("密度(D)"), lab_denshow, QStringLiteral("pcpkpl"));
    result(1, 2, tr("佔有率(K)"), lab_occshow, QStringLiteral("%"));
    result(0, 3, tr("服務水準(LOS)"), lab_levshow, english ? QString() : QStringLiteral("級"));

    // Hidden until the first ComputeAnalysis fills and shows it. Plain text format keeps the note
    // from being read as rich text.
    lab_un = new QLabel(tr("測試"), gbox_result);
    lab_un->setObjectName(QStringLiteral("lab_un"));
    lab_un->setTextFormat(Qt::PlainText);
    // Reads gbox_result's width, so buildResults must run after buildLayout has sized that group.
    const int width = gbox_result->width() - 20;
    lab_un->setGeometry(english ? QRect(10, 144, width, 32) : QRect(10, 138, width, 22));
    // Only the English note wraps, into a box 32 pixels high instead of 22.
    lab_un->setWordWrap(english);
    QPalette note = lab_un->palette();
    note.setColor(QPalette::WindowText, NoteText);
    note.setColor(QPalette::Window, NoteBackground);
    lab_un->setPalette(note);
    lab_un->setAutoFillBackground(true);
    QFont bold = lab_un->font();
    bold.setBold(true);
    lab_un->setFont(bold);
    lab_un->hide();
}

void TChiForm1::setHints() {
    const bool english = Editions::isEnglish();
    setHint(edt_adt, tr("雙向年平均日流量範圍:0 ～ 999999(vpd)"));
    setHint(edt_K, tr("設計小時流量係數範圍:0.08 ～ 0.15"));
    // Copies the field's tooltip as it stands after the line above, so each field's hint must be
    // set before its up-down's.
    setHint(UD_K, edt_K->toolTip());
    setHint(edt_D, tr("流量方向分佈係數範圍:0.5 ～ 0.65(建議範圍:0.55 ～ 0.65)"));
    setHint(UD_D, tr("流量方向分佈係數範圍0.5 ～ 0.65(建議範圍:0.55 ～ 0.65)"));
    setHint(edt_flow, tr("單方向尖峰小時需求流率範圍0 ～ 99999(建議範圍:0 ～ 30000)"));
    // The Chinese form's PHF up-down has no hint; the English one keeps its field's.
    if (!english)
        setHint(UD_PHF, QString());
    setHint(edt_carrate, tr("車輛使用內車道比例範圍:0 ～ 100(%)"));
    setHint(UD_carrate, edt_carrate->toolTip());
    setHint(edt_heavy, tr("大車比例範圍:0 ～ 20(%)"));
    setHint(UD_heavy, edt_heavy->toolTip());
}

// Each widget is chained to the one before it across all the sections, so the whole form forms one
// tab path. The first widget gets no predecessor.
void TChiForm1::buildTabOrder() {
    // Field by field, in the order in which the editions' forms visit their sections.
    const std::vector<QWidget *> projectData{
        edt_anaman, edt_compan,     edt_jurisdict, edt_anatime,     edt_FD,
        edt_OD,     DateTimePicker, edt_anayear,   edt_prodescript, btn_hide};
    const std::vector<QWidget *> type{radgro_type->item(0), radgro_type->item(1)};
    const std::vector<QWidget *> geometry{edt_lannum, edt_width, edt_shoulder, edt_fwidth};
    const std::vector<QWidget *> heavy{edt_pcu, edt_heavy, edt_fhv};
    const std::vector<QWidget *> level{cbo_lev};
    const std::vector<QWidget *> demand{edt_adt, edt_K,       edt_D,      edt_flow,
                                        edt_PHF, edt_p15flow, edt_carrate};
    const std::vector<QWidget *> buttons{btn_com, btn_openfile};
    const std::vector<const std::vector<QWidget *> *> sections =
        Editions::isEnglish()
            ? std::vector<const std::vector<QWidget *> *>{&projectData, &type,   &geometry, &heavy,
                                                          &level,       &demand, &buttons}
            : std::vector<const std::vector<QWidget *> *>{&geometry, &level, &demand, &projectData,
                                                          &type,     &heavy, &buttons};
    QWidget *previous = nullptr;
    for (const auto *section : sections)
        for (QWidget *w : *section) {
            if (previous)
                QWidget::setTabOrder(previous, w);
            previous = w;
        }
}

void TChiForm1::FormCreate() {
    // 1.-4.
    startLoadingIndicator(new TMyThread1);
    bindHelp();
    enableDocumentCommands();
    // 5.-7. A date written by the program is no change of the user's.
    CreateQuickNavigation();
    AutoMode = 1;
    {
        // The blocker lasts only for this block, so later changes to the date signal again.
        const QSignalBlocker quiet(DateTimePicker);
        DateTimePicker->setDateTime(QDateTime::currentDateTime());
    }
    LevelChanged = 0;
    TypeChanged = 0;
    // 8.-10. A window opened from a file keeps the form's caption until the file's title
    // is filled in.
    makeReportPath();
    if (MainForm->OpenedFromFile == 0 && MainForm->AnalysisType == 1)
        panel_title->setText(tr("Vantora規劃與設計分析"));
    // This first report shows the fields' starting texts and empty results, before any
    // computation.
    WriteHtmlReport();
    // 11.-15.
    loadRateTable();
    // 1600 is the service flow of the starting level "C".
    ServiceFlow = 1600;
    readSpeedFlowTable();
    // Runs after readSpeedFlowTable, since DrawSpeedFlowChart draws nothing without a table. The
    // lanes text is cut to a whole number, so "2.7" draws 2 lanes.
    DrawSpeedFlowChart(float(BasicSegment::TextToFloat(lab_inner->text())),
                       float(int(BasicSegment::TextToFloat(edt_lannum->text()))));
    showMaximized();
}

std::vector<Edit *> TChiForm1::promptFields() const {
    std::vector<Edit *> fields = AnalysisForm::promptFields();
    // ADT, K and D are appended after the base fields, so they come last in the list.
    fields.insert(fields.end(), {edt_adt, edt_K, edt_D});
    return fields;
}

std::vector<Edit *> TChiForm1::editFields() const {
    std::vector<Edit *> fields = AnalysisForm::editFields();
    fields.insert(fields.end(), {edt_adt, edt_K, edt_D});
    return fields;
}

// Matches the start of the tab order: English starts at the project data, Chinese at the geometry.
Edit *TChiForm1::firstInputField() const {
    return Editions::isEnglish() ? edt_anaman : edt_lannum;
}

// gbox_flow keeps to radgro_type's top as the right column. The left column stacks 5, 3 and 3
// pixels apart, then btn_com and gbox_result follow, each 5 below the widget above it.
void TChiForm1::stackSections(int anchorBottom) {
    radgro_type->move(radgro_type->x(), anchorBottom);
    gbox_geo->move(gbox_geo->x(), radgro_type->y() + radgro_type->height() + 5);
    gbox_flow->move(gbox_flow->x(), radgro_type->y());
    gbox_fhv->move(gbox_fhv->x(), gbox_geo->y() + gbox_geo->height() + 3);
    gbox_lev->move(gbox_lev->x(), gbox_fhv->y() + gbox_fhv->height() + 3);
    btn_com->move(btn_com->x(), gbox_lev->y() + gbox_lev->height() + 5);
    gbox_result->move(gbox_result->x(), btn_com->y() + btn_com->height() + 5);
}

bool TChiForm1::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == DateTimePicker) {
            // The key handler runs before the Enter check, so Enter still reaches
            // DateTimePickerKeyDown even though the event is then consumed.
            Application::guarded([this, key] { DateTimePickerKeyDown(key); });
            // The date edit announces its unchanged date again on Enter; that is no change.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        } else if (watched == cbo_lev) {
            Application::guarded([this, key] { cbo_levKeyDown(key); });
        }
    }
    // Every other event, and every key other than Enter on the date, goes on to AnalysisForm.
    return AnalysisForm::eventFilter(watched, event);
}

void TChiForm1::WriteHtmlReport() {
    PlanningReportTexts t;
    fillProjectData(t);
    // The type and level are passed as item indexes, not texts; planningReport turns them into
    // words and a letter.
    t.radgro_type = radgro_type->ItemIndex();
    t.edt_lannum = edt_lannum->text();
    t.edt_width = edt_width->text();
    t.edt_shoulder = edt_shoulder->text();
    t.edt_fwidth = edt_fwidth->text();
    t.edt_pcu = edt_pcu->text();
    t.edt_heavy = edt_heavy->text();
    t.edt_fhv = edt_fhv->text();
    t.cbo_lev = cbo_lev->currentIndex();
    t.lab_msf = lab_msf->text();
    t.edt_adt = edt_adt->text();
    t.edt_K = edt_K->text();
    t.edt_D = edt_D->text();
    t.edt_flow = edt_flow->text();
    t.edt_PHF = edt_PHF->text();
    t.edt_p15flow = edt_p15flow->text();
    t.lab_frateshow = lab_frateshow->text();
    t.edt_carrate = edt_carrate->text();
    t.lab_inner = lab_inner->text();
    // The report shows the labels as they currently stand, so it shows results only once
    // ComputeAnalysis has written them.
    t.lab_lanN = lab_lanN->text();
    t.lab_langive = lab_langive->text();
    t.lab_avsshow = lab_avsshow->text();
    t.lab_denshow = lab_denshow->text();
    t.lab_frashow = lab_frashow->text();
    t.lab_occshow = lab_occshow->text();
    t.lab_levshow = lab_levshow->text();
    t.lab_un = lab_un->text();
    showReport(planningReport(t, MainForm->WatermarkPath, MainForm->LogoPath));
}

void TChiForm1::ComputeAnalysis() {
    // Nothing can be computed without the table: say so rather than show old results.
    if (!requireSpeedFlowTable())
        return;
    PlanningModel::PlanningFields fields;
    fields.edt_p15flow = edt_p15flow->text();
    fields.edt_lannum = edt_lannum->text();
    fields.edt_carrate = edt_carrate->text();
    fields.edt_fwidth = edt_fwidth->text();
    fields.edt_fhv = edt_fhv->text();
    // The level's text ("A" ... "F") is what CompareLos ranks; the report uses the index instead.
    fields.cbo_lev = cbo_lev->currentText();
    // The recommended lanes stand even when a later input does not convert.
    lab_langive->setText(PlanningModel::RecommendedLanes(fields, ServiceFlow));
    const PlanningModel::PlanningResult r =
        PlanningModel::ComputeAnalysis(fields, *flowTable_.table, ServiceFlow);
    // Labels are written in the order PlanningResult lists; all of this runs only once the whole
    // result has been computed.
    lab_inner->setText(r.lab_inner);
    lab_avsshow->setText(r.lab_avsshow);
    lab_denshow->setText(r.lab_denshow);
    lab_levshow->setText(r.lab_levshow);
    lab_occshow->setText(r.lab_occshow);
    DrawSpeedFlowChart(r.chartFlow, r.chartLanes);
    lab_lanN->setText(r.lab_lanN);
    lab_un->setText(r.lab_un);
    // Shown on every computation, since buildResults leaves the note hidden.
    lab_un->show();
    lab_frateshow->setText(r.lab_frateshow);
    lab_frashow->setText(r.lab_frashow);
}

void TChiForm1::DrawSpeedFlowChart(float qb, float lanes) {
    // Without a loaded table the chart stays as it was; FormCreate calls this before any
    // computation.
    if (!flowTable_.table)
        return;
    SpeedFlowChart::DrawSpeedFlowChart(*Chart2, *lab_overflow, SpeedFlowChart::Window::Planning,
                                       TableFlow, TableSpeed2, TableSpeed3, qb, lanes,
                                       chartNotice_);
}
