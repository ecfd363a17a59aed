/*
 * Holds the operational analysis window TChiForm: it lays out its widgets at fixed pixel
 * positions, joins the main window's MDI area and runs its creation steps. ComputeAnalysis hands
 * five field texts and the loaded speed-flow table to BasicSegment::ComputeAnalysis. It writes the
 * returned texts into the result labels and redraws the chart. WriteHtmlReport copies the current
 * field and label texts into OperationalReportTexts and shows the page built by operationalReport.
 * FormCreate writes the first report before the rate table and speed-flow table are read, so that
 * page shows the default texts. DrawSpeedFlowChart does nothing until a table is loaded.
 */
#include "analysis/operational/OperationalWindow.h"

#include "analysis/BasicSegment.h"
#include "analysis/HtmlReport.h"
#include "analysis/SpeedFlowChart.h"
#include "analysis/operational/OperationalReport.h"
#include "app/MainWindow.h"
#include "platform/Application.h"
#include "platform/Chart.h"
#include "platform/Dialogs.h"
#include "platform/Edit.h"
#include "platform/Edition.h"
#include "platform/UpDown.h"
#include "platform/WebBrowser.h"

#include <QDateEdit>
#include <QDateTime>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalBlocker>

// Order: layout, field handlers, navigation targets, registration with the main window, creation
// steps, then focus on the first input field.
TChiForm::TChiForm() {
    setObjectName(QStringLiteral("ChiForm"));
    buildLayout();
    if (!Editions::isEnglish())
        setImeMode(edt_shoulder, ImeMode::Alpha);
    connectFieldHandlers();
    setNavigationTargets({panel_basdata, gbox_geo, gbox_fhv, gbox_flow, gbox_result});
    navigationActsAtTag_ = 0;

    MainForm->AddChild(this);
    MainForm->SetChildMenus(this, {MMenu, HMenu});
    // Only the activation of this window runs FormActivate. It goes through Application::guarded,
    // as the date picker's key handler does.
    connect(MainForm->mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *w) {
        if (w == this)
            Application::guarded([this] { FormActivate(); });
    });
    FormCreate();
    // The window became active while it was added, before its creation steps switched the
    // main window's commands: activation comes after them.
    if (MainForm->ActiveMDIChild() == this)
        FormActivate();
    focusFirstInputField();
}

// All positions are fixed pixels. The English edition widens the geometry and heavy-vehicle label
// column from 150 to 170.
void TChiForm::buildLayout() {
    const bool english = Editions::isEnglish();
    panel_title->setGeometry(11, 8, 638, 33);
    btn_openfile->setGeometry(545, 13, 97, 25);
    panel_basdata->setGeometry(10, 49, 641, 137);
    gbox_geo->setGeometry(10, 195, 289, 158);
    gbox_flow->setGeometry(307, 195, 345, 287);
    gbox_fhv->setGeometry(10, 356, 289, 125);
    btn_com->setGeometry(520, 486, 131, 25);
    gbox_result->setGeometry(10, 512, 641, 125);

    // Geometry and heavy vehicles: label, field, up-down, unit.
    const int lw = english ? 170 : 150;
    // Arguments: top y, label, field, up-down, unit, label width, field width. The derived fields
    // fw and fhv pass nullptr for the up-down, and a missing unit is passed as an empty string.
    placeField(gbox_geo, 22, tr("單向車道數(N)"), edt_lannum, UD_lannum, {}, lw, 40);
    placeField(gbox_geo, 56, tr("車道寬"), edt_width, UD_width, QStringLiteral("m"), lw, 40);
    placeField(gbox_geo, 90, tr("路肩寬"), edt_shoulder, UD_shoulder, QStringLiteral("m"), lw, 40);
    placeField(gbox_geo, 124, tr("車道寬與路肩寬調整因素(fw)"), edt_fwidth, nullptr, {}, lw, 40);
    placeField(gbox_fhv, 22, tr("大車之小客車當量(E)"), edt_pcu, UD_pcu, {}, lw, 40);
    placeField(gbox_fhv, 56, tr("大車比例(Pt)"), edt_heavy, UD_heavy, QStringLiteral("%"), lw, 40);
    placeField(gbox_fhv, 90, tr("重車調整因素(fhv)"), edt_fhv, nullptr, {}, lw, 40);

    // Demand: rows 4 and 6 are derived values.
    const int fw = 190;
    placeField(gbox_flow, 22, tr("單向尖峰小時需求流率(Q)"), edt_flow, nullptr,
               QStringLiteral("vph"), fw, 60);
    placeField(gbox_flow, 65, tr("尖峰小時係數(PHF)"), edt_PHF, UD_PHF, {}, fw, 60);
    placeField(gbox_flow, 108, tr("尖峰15分鐘流率(q)"), edt_p15flow, nullptr, QStringLiteral("vph"),
               fw, 60);
    // The derived demand values are labels placed by hand in the field column. With fw 190, the
    // value goes at x 202 and its unit at x 282.
    addLabel(gbox_flow, tr("需求流率(q)"), QRect(8, 145, fw, 34));
    lab_frateshow->setParent(gbox_flow);
    lab_frateshow->setGeometry(8 + fw + 4, 151, 76, 21);
    addLabel(gbox_flow, QStringLiteral("pcphpl"), QRect(8 + fw + 84, 151, 50, 21));
    placeField(gbox_flow, 194, tr("車輛使用內車道流率比例(r)"), edt_carrate, UD_carrate,
               QStringLiteral("%"), fw, 60);
    addLabel(gbox_flow, tr("基本狀況下內車道之當量需求流率(qb)"), QRect(8, 226, fw, 54));
    lab_inner->setParent(gbox_flow);
    lab_inner->setGeometry(8 + fw + 4, 237, 76, 21);
    addLabel(gbox_flow, QStringLiteral("pcphpl"), QRect(8 + fw + 84, 237, 50, 21));

    // Results in two columns.
    auto result = [this](int column, int row, const QString &label, QLabel *value,
                         const QString &unit) {
        // Column 0 starts at x 10 and column 1 at x 330. Row tops are 26 + 32·row, so row 2 is at
        // 90. The label sits 4 px above the value, the value starts at x+155 and the unit at
        // x+260.
        const int x = column == 0 ? 10 : 330;
        const int top = 26 + row * 32;
        addLabel(gbox_result, label, QRect(x, top - 4, 150, 30));
        value->setParent(gbox_result);
        value->setGeometry(x + 155, top, 100, 22);
        if (!unit.isEmpty())
            addLabel(gbox_result, unit, QRect(x + 260, top, 50, 22));
    };
    result(0, 0, tr("內車道需求流率(qb)"), lab_frashow, QStringLiteral("pcphpl"));
    result(0, 1, tr("密度(D)"), lab_denshow, QStringLiteral("pcpkpl"));
    // The English edition passes an empty unit, so no unit label is made for LOS.
    result(0, 2, tr("服務水準(LOS)"), lab_levshow, english ? QString() : QStringLiteral("級"));
    result(1, 0, tr("平均行車速率(S)"), lab_avsshow, QStringLiteral("kph"));
    result(1, 1, tr("佔有率(K)"), lab_occshow, QStringLiteral("%"));
    // A widget given a new parent with setParent is hidden, so each moved result label must be
    // shown again.
    for (QLabel *l : {lab_frateshow, lab_inner, lab_frashow, lab_denshow, lab_levshow, lab_avsshow,
                      lab_occshow})
        l->show();
    // Runs after every label of the group exists.
    for (QWidget *group :
         std::initializer_list<QWidget *>{gbox_geo, gbox_fhv, gbox_flow, gbox_result})
        fitWrappedLabels(group);

    SpeedFlowChart::SetUpSpeedFlowChart(*Chart2, *lab_overflow,
                                        SpeedFlowChart::Window::Operational);

    // Tab order: project data, geometry, heavy vehicles, demand, compute, show.
    QWidget *order[] = {btn_hide,    edt_lannum,  edt_width, edt_shoulder, edt_fwidth,
                        edt_pcu,     edt_heavy,   edt_fhv,   edt_flow,     edt_PHF,
                        edt_p15flow, edt_carrate, btn_com,   btn_openfile};
    // Links each widget to the next: 14 widgets give 13 links. The last link runs from btn_com to
    // btn_openfile.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void TChiForm::FormCreate() {
    // 1.-3.
    startLoadingIndicator(new TMyThread);
    bindHelp();
    enableDocumentCommands();
    // 4.
    edt_pcu->setText(QStringLiteral("1.5"));
    lab_frateshow->setText(QStringLiteral("0"));
    // 5. A date written by the program is no change of the user's.
    {
        // The blocker silences the picker's signals only inside this scope, so the date written
        // here is not handled as a change.
        const QSignalBlocker quiet(DateTimePicker);
        DateTimePicker->setDateTime(QDateTime::currentDateTime());
    }
    LevelChanged = 0;
    TypeChanged = 0;
    // 6.-8.
    makeReportPath();
    panel_title->setText(tr("Vantora運轉分析"));
    // This first report is written before the rate table and speed-flow table are loaded.
    WriteHtmlReport();
    // 9.-11.
    loadRateTable();
    CreateQuickNavigation();
    AutoMode = 1;
    ServiceFlow = 1600;
    // 12.-14.
    readSpeedFlowTable();
    // The lane count is truncated to an integer before it becomes a float, so "2.7" gives 2.
    // Nothing is drawn when no speed-flow table was read.
    DrawSpeedFlowChart(float(BasicSegment::TextToFloat(lab_inner->text())),
                       float(int(BasicSegment::TextToFloat(edt_lannum->text()))));
    showMaximized();
}

// Each move reads the position set by the move before it, so the order matters. With anchorBottom
// 195 and the layout heights, fhv lands at 356, btn_com at 486 and gbox_result at 516.
void TChiForm::stackSections(int anchorBottom) {
    gbox_geo->move(gbox_geo->x(), anchorBottom);
    gbox_flow->move(gbox_flow->x(), gbox_geo->y());
    gbox_fhv->move(gbox_fhv->x(), gbox_geo->y() + gbox_geo->height() + 3);
    btn_com->move(btn_com->x(), gbox_fhv->y() + gbox_fhv->height() + 5);
    gbox_result->move(gbox_result->x(), btn_com->y() + btn_com->height() + 5);
}

// Key presses on the date picker go to DateTimePickerKeyDown first. Only Enter and Return are
// consumed there; every other key goes on to AnalysisForm's filter.
bool TChiForm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == DateTimePicker && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        Application::guarded([this, key] { DateTimePickerKeyDown(key); });
        // The date edit announces its unchanged date again on Enter; that is no change.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return AnalysisForm::eventFilter(watched, event);
}

// The report always reflects the widgets' current texts, so a call made before ComputeAnalysis
// shows the old results.
void TChiForm::WriteHtmlReport() {
    OperationalReportTexts t;
    fillProjectData(t);
    t.edt_lannum = edt_lannum->text();
    t.edt_width = edt_width->text();
    t.edt_shoulder = edt_shoulder->text();
    t.edt_fwidth = edt_fwidth->text();
    t.edt_pcu = edt_pcu->text();
    t.edt_heavy = edt_heavy->text();
    t.edt_fhv = edt_fhv->text();
    t.edt_flow = edt_flow->text();
    t.edt_PHF = edt_PHF->text();
    t.edt_p15flow = edt_p15flow->text();
    t.lab_frateshow = lab_frateshow->text();
    t.edt_carrate = edt_carrate->text();
    t.lab_inner = lab_inner->text();
    t.lab_frashow = lab_frashow->text();
    t.lab_avsshow = lab_avsshow->text();
    t.lab_denshow = lab_denshow->text();
    t.lab_occshow = lab_occshow->text();
    t.lab_levshow = lab_levshow->text();
    showReport(operationalReport(t, MainForm->WatermarkPath, MainForm->LogoPath));
}

void TChiForm::ComputeAnalysis() {
    // Nothing can be computed without the table: say so rather than show old results.
    if (!requireSpeedFlowTable())
        return;
    // Only p15flow, lannum, carrate, fwidth and fhv enter the computation. The flow and PHF fields
    // act only through the p15flow text they leave.
    const BasicSegment::AnalysisFields fields{edt_p15flow->text(), edt_lannum->text(),
                                              edt_carrate->text(), edt_fwidth->text(),
                                              edt_fhv->text()};
    const BasicSegment::AnalysisResult r =
        BasicSegment::ComputeAnalysis(fields, *flowTable_.table, BasicSegment::Window::Operational);
    // The chart is drawn from the result's chartFlow and chartLanes before lab_frateshow and
    // lab_frashow are written.
    lab_inner->setText(r.lab_inner);
    lab_avsshow->setText(r.lab_avsshow);
    lab_denshow->setText(r.lab_denshow);
    lab_levshow->setText(r.lab_levshow);
    lab_occshow->setText(r.lab_occshow);
    DrawSpeedFlowChart(r.chartFlow, r.chartLanes);
    lab_frateshow->setText(r.lab_frateshow);
    lab_frashow->setText(r.lab_frashow);
}

void TChiForm::DrawSpeedFlowChart(float qb, float lanes) {
    // flowTable_.table stays empty until readSpeedFlowTable loads a table. Until then the chart
    // keeps whatever SetUpSpeedFlowChart prepared.
    if (!flowTable_.table)
        return;
    SpeedFlowChart::DrawSpeedFlowChart(*Chart2, *lab_overflow, SpeedFlowChart::Window::Operational,
                                       TableFlow, TableSpeed2, TableSpeed3, qb, lanes,
                                       chartNotice_);
}
