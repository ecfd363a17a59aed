/*
 * Builds and drives the comparison dialog: three path fields with browse buttons, two panels of
 * row check boxes (operational and planning, one shown at a time) and a web view for the report.
 * Browsing reads a project file into CaseType and CaseValues for its column. Comparing checks the
 * columns with CompareReport::check, collects the ticked rows of the chosen panel, writes the page
 * to the dialog's report file and shows it. Layout, captions and tab positions come from fixed
 * tables, and each button's handler runs through Application::guarded.
 */
#include "comparison/CompareDialog.h"

#include "analysis/HtmlReport.h"
#include "app/MainWindow.h"
#include "app/ProjectFile.h"
#include "app/RecentFiles.h"
#include "platform/Application.h"
#include "platform/DialogPlacement.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/WebBrowser.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using CompareReport::Panel;

// Points at the open comparison dialog, or nullptr; the destructor clears it when it still points
// at its own dialog.
TCompareForm *CompareForm = nullptr;

namespace {

// A row check box: its place on the panel, its captions and its tab position.
struct BoxLayout {
    const char *name;
    int left;
    int top;
    const char *caption;
    const char *planningCaption; // nullptr: the same
    int tab;
};

// The tab numbers here and in buttonTabs together hold each of 0 to 21 once, filling the RowCount
// + 4 slots the constructor orders; a repeated or missing number would leave a null slot in that
// order.
const BoxLayout boxLayouts[] = {
    {"chk_lannum", 13, 25, "單向車道數(N)", "設計單向車道數(N)", 0},
    {"chk_width", 13, 55, "車道寬", nullptr, 1},
    {"chk_shoulder", 13, 85, "路肩寬", nullptr, 2},
    {"chk_fwidth", 13, 115, "車道寬與路肩寬調整因素(fw)", nullptr, 3},
    {"chk_pcu", 13, 145, "大車之小客車當量(E)", nullptr, 11},
    {"chk_heavy", 13, 175, "大車比例(Pt)", nullptr, 12},
    {"chk_fhv", 222, 25, "重車調整因素(fhv)", nullptr, 13},
    {"chk_flow", 222, 55, "單向尖峰小時需求流率(Q)", nullptr, 4},
    {"chk_PHF", 222, 85, "尖峰小時係數(PHF)", nullptr, 5},
    {"chk_p15flow", 222, 115, "尖峰15分鐘流率(q)", "單向尖峰15分鐘流率(q)", 7},
    {"chk_carrate", 222, 145, "車輛使用內車道流率比例(r)", "車輛使用內車道之比例(r)", 6},
    {"chk_frateshow", 222, 175, "需求流率(q)", nullptr, 15},
    {"chk_inner", 425, 25, "基本狀況下內車道之對等需求流率(qb)", nullptr, 14},
    {"chk_frashow", 425, 55, "內車道需求流率(qb)", nullptr, 16},
    {"chk_denshow", 425, 85, "密度(D)", nullptr, 17},
    {"chk_avsshow", 425, 115, "平均行車速率(S)", nullptr, 18},
    {"chk_occshow", 425, 145, "佔有率(K)", nullptr, 21},
    {"chk_levshow", 425, 175, "服務水準(LOS)", nullptr, 19},
};

// Tab positions of the panel's buttons: select all, select none, compare, print.
constexpr int buttonTabs[] = {8, 9, 10, 20};

// The layout of report row r's check box.
const BoxLayout &layoutOf(int row) {
    // Every report row's check-box name must appear in boxLayouts, since the search result is
    // dereferenced without a check against the end.
    const QString name = CompareReport::rowCheckBox(row);
    return *std::find_if(std::begin(boxLayouts), std::end(boxLayouts),
                         [&](const BoxLayout &l) { return name == QLatin1String(l.name); });
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QRect &place) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(place);
    b->setAutoDefault(false);
    return b;
}

template <typename Handler> void onClick(QPushButton *b, TCompareForm *form, Handler handler) {
    // The dialog is the connection's context, so the connection ends with the dialog; guarded
    // wraps the member call the handler names.
    QObject::connect(b, &QPushButton::clicked, form, [form, handler] {
        Application::guarded([form, handler] { (form->*handler)(); });
    });
}

} // namespace

TCompareForm::TCompareForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CompareForm"));
    setWindowTitle(QStringLiteral("CompareForm"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setGeometry(438, 233, 950, 680);
    DialogPlacement::keepOnScreen(this, QPoint(438, 233));

    gbox_select_file = new QGroupBox(tr("STEP 1：選擇檔案"), this);
    gbox_select_file->setObjectName(QStringLiteral("gbox_select_file"));
    gbox_select_file->setGeometry(8, 8, 793, 89);
    // The fields are references to the member pointers, so creating a widget through column.label,
    // column.edit or column.browse fills Label1 to btn_browser3 directly.
    const struct {
        QLabel *&label;
        QLineEdit *&edit;
        QPushButton *&browse;
        const char *caption;
        QColor colour;
        int labelLeft;
        int editLeft;
        int browseLeft;
        void (TCompareForm::*handler)();
    } columns[] = {
        {Label1, edt_File1, btn_browser1, "案例一", QColor(0x80, 0, 0), 64, 32, 152,
         &TCompareForm::btn_browser1Click},
        {Label2, edt_File2, btn_browser2, "案例二", QColor(0, 128, 192), 336, 312, 432,
         &TCompareForm::btn_browser2Click},
        {Label3, edt_File3, btn_browser3, "案例三", QColor(0, 0x80, 0), 624, 592, 712,
         &TCompareForm::btn_browser3Click},
    };
    QFont labelFont = font();
    labelFont.setPixelSize(13);
    labelFont.setBold(true);
    for (int c = 0; c < 3; ++c) {
        const auto &column = columns[c];
        const QString n = QString::number(c + 1);
        column.label = new QLabel(tr(column.caption), gbox_select_file);
        column.label->setObjectName(QStringLiteral("Label") + n);
        column.label->setFont(labelFont);
        QPalette palette = column.label->palette();
        palette.setColor(QPalette::WindowText, column.colour);
        column.label->setPalette(palette);
        column.label->move(column.labelLeft, 24);
        column.label->adjustSize();

        column.edit = new QLineEdit(gbox_select_file);
        column.edit->setObjectName(QStringLiteral("edt_File") + n);
        column.edit->setGeometry(column.editLeft, 48, 113, 21);
        // Paths may hold Chinese names: the edit takes the Chinese input method.
        column.edit->setAttribute(Qt::WA_InputMethodEnabled, true);
        column.edit->setInputMethodHints(Qt::ImhNone);

        column.browse = new QPushButton(tr("瀏覽"), gbox_select_file);
        column.browse->setObjectName(QStringLiteral("btn_browser") + n);
        column.browse->setGeometry(column.browseLeft, 48, 49, 21);
        column.browse->setAutoDefault(false);
        onClick(column.browse, this, column.handler);
    }

    // createPanel fills the four button members through its reference parameters and boxes_ with
    // the row check boxes.
    gbox_select_parameter =
        createPanel(Panel::Operational, btn_selectall, btn_selectnone, btn_compare, btn_Print);
    gbox_select_parameter->setObjectName(QStringLiteral("gbox_select_parameter"));
    gbox_select_parameter->setGeometry(8, 104, 793, 209);
    // Made before the planning panel, so that it comes first in the tab order.
    gbox_result = new QGroupBox(tr("STEP3：比較結果"), this);
    gbox_result->setObjectName(QStringLiteral("gbox_result"));
    gbox_result->setGeometry(8, 324, 793, 313);
    auto *resultLayout = new QVBoxLayout(gbox_result);
    CppWeb = new WebBrowser(gbox_result);
    CppWeb->setObjectName(QStringLiteral("CppWeb"));
    CppWeb->useReportFace();
    resultLayout->addWidget(CppWeb);

    gbox_select_parameter1 =
        createPanel(Panel::Planning, btn_selectall1, btn_selectnone1, btn_compare1, btn_Print1);
    gbox_select_parameter1->setObjectName(QStringLiteral("gbox_select_parameter1"));
    // The planning panel starts hidden, placed over the result group; browsing column 1 moves
    // whichever panel it shows to y 104.
    gbox_select_parameter1->setGeometry(8, 325, 793, 209);
    gbox_select_parameter1->hide();
    // The panel buttons are connected only here, after both createPanel calls have set their
    // member pointers.
    onClick(btn_selectall, this, &TCompareForm::btn_selectallClick);
    onClick(btn_selectnone, this, &TCompareForm::btn_selectnoneClick);
    onClick(btn_compare, this, &TCompareForm::btn_compareClick);
    onClick(btn_Print, this, &TCompareForm::btn_PrintClick);
    onClick(btn_selectall1, this, &TCompareForm::btn_selectall1Click);
    onClick(btn_selectnone1, this, &TCompareForm::btn_selectnone1Click);
    onClick(btn_compare1, this, &TCompareForm::btn_compare1Click);
    onClick(btn_Print1, this, &TCompareForm::btn_Print1Click);

    // Inside each group; the groups follow their creation.
    const QList<QWidget *> files = {edt_File1,    edt_File2, btn_browser1,
                                    btn_browser2, edt_File3, btn_browser3};
    // Slot t of byTab receives the widget whose tab position is t, e.g. chk_pcu (tab 11) follows
    // btn_compare (tab 10); the list then runs in tab order.
    const auto panelOrder = [](const RowBoxes &boxes, std::array<QPushButton *, 4> buttons) {
        std::array<QWidget *, CompareReport::RowCount + 4> byTab{};
        for (int r = 0; r < CompareReport::RowCount; ++r)
            byTab[layoutOf(r).tab] = boxes[r];
        for (int i = 0; i < 4; ++i)
            byTab[buttonTabs[i]] = buttons[i];
        return QList<QWidget *>(byTab.begin(), byTab.end());
    };
    for (const QList<QWidget *> &order :
         {files, panelOrder(boxes_, {btn_selectall, btn_selectnone, btn_compare, btn_Print}),
          panelOrder(boxes1_, {btn_selectall1, btn_selectnone1, btn_compare1, btn_Print1})}) {
        for (qsizetype i = 1; i < order.size(); ++i)
            QWidget::setTabOrder(order.at(i - 1), order.at(i));
    }
}

TCompareForm::~TCompareForm() {
    // Releases what ReportFiles holds for this dialog, the counterpart of claim() in compare().
    ReportFiles::release(this);
    if (CompareForm == this)
        CompareForm = nullptr;
}

QGroupBox *TCompareForm::createPanel(Panel panel, QPushButton *&selectAll, QPushButton *&selectNone,
                                     QPushButton *&compare, QPushButton *&print) {
    const bool planning = panel == Panel::Planning;
    auto *box = new QGroupBox(tr("STEP2：選擇顯示參數"), this);
    // The same function builds both panels; only the check-box array, captions and object-name
    // suffix differ.
    RowBoxes &boxes = planning ? boxes1_ : boxes_;
    for (int r = 0; r < CompareReport::RowCount; ++r) {
        const QString name = CompareReport::rowCheckBox(r);
        const BoxLayout &layout = layoutOf(r);
        auto *check = new QCheckBox(
            tr(planning && layout.planningCaption ? layout.planningCaption : layout.caption), box);
        // Planning names get a '1', e.g. chk_lannum1, matching the planning buttons' suffix below.
        check->setObjectName(planning ? name + QLatin1Char('1') : name);
        check->move(layout.left, layout.top);
        check->adjustSize();
        boxes[r] = check;
    }
    const char *suffix = planning ? "1" : "";
    selectAll = button(box, (QByteArray("btn_selectall") + suffix).constData(), tr("全選"),
                       QRect(695, 24, 81, 25));
    selectNone = button(box, (QByteArray("btn_selectnone") + suffix).constData(), tr("全不選"),
                        QRect(695, 56, 81, 25));
    compare = button(box, (QByteArray("btn_compare") + suffix).constData(), tr("進行比較"),
                     QRect(695, 88, 81, 25));
    print = button(box, (QByteArray("btn_Print") + suffix).constData(), tr("列印"),
                   QRect(695, 122, 81, 25));
    return box;
}

const TCompareForm::RowBoxes &TCompareForm::rowBoxes(Panel panel) const {
    return panel == Panel::Planning ? boxes1_ : boxes_;
}

// Any column other than 1 or 2 gives the third field.
QLineEdit *TCompareForm::pathField(int column) const {
    return column == 1 ? edt_File1 : column == 2 ? edt_File2 : edt_File3;
}

bool TCompareForm::present(int column) const {
    return !pathField(column)->text().isEmpty();
}

void TCompareForm::btn_browser1Click() {
    browse(1);
}
void TCompareForm::btn_browser2Click() {
    browse(2);
}
void TCompareForm::btn_browser3Click() {
    browse(3);
}

void TCompareForm::browse(int column) {
    FileDialogs::Request request;
    request.filter = FileDialogs::projectFilter();
    request.defaultExt = QStringLiteral("ZUZ");
    const QString path = FileDialogs::getOpenFileName(this, request);
    // A cancelled dialog returns an empty path: the field and the column's case stay as they were.
    if (!path.isEmpty()) {
        pathField(column)->setText(path);
        // A path that is not a project path only sets the field: present() now counts the column,
        // but CaseType and CaseValues keep what the column held before (type 0 and empty values if
        // nothing was read).
        if (RecentList::isProjectPath(path))
            LoadCase(column, path);
    }
    // Column 1 decides which panel of rows is offered, confirmed or not.
    if (column == 1) {
        // Type 0 shows the operational panel, any other type the planning panel; with a cancelled
        // dialog the choice still follows the type of the last file read into column 1.
        QGroupBox *shown = CaseType[0] == 0 ? gbox_select_parameter : gbox_select_parameter1;
        QGroupBox *hidden =
            shown == gbox_select_parameter ? gbox_select_parameter1 : gbox_select_parameter;
        hidden->hide();
        // Only the y position changes: the shown panel goes to 104, and the result group goes back
        // to 324, under it.
        shown->move(shown->x(), 104);
        shown->show();
        gbox_result->move(gbox_result->x(), 324);
    }
    // Checks only the pairs that include the browsed column; each mismatched pair warns, so one
    // browse can raise two warnings, e.g. column 2 against both 1 and 3.
    switch (column) {
    case 1:
        warnMixedTypes({{1, 2}, {1, 3}});
        break;
    case 2:
        warnMixedTypes({{1, 2}, {2, 3}});
        break;
    default:
        warnMixedTypes({{1, 3}, {2, 3}});
    }
}

void TCompareForm::warn(const QString &text) {
    Dialogs::beep(Dialogs::Beep::Exclamation);
    Dialogs::messageBox(text, tr("警告訊息視窗"), Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation);
}

void TCompareForm::warnMixedTypes(std::initializer_list<std::pair<int, int>> pairs) {
    for (const auto &[a, b] : pairs) {
        // A column counts as present by its path text alone, so a column whose file could not be
        // read is compared by its earlier type.
        if (present(a) && present(b) && CaseType[a - 1] != CaseType[b - 1])
            warn(tr("請選擇相同分析型態"));
    }
}

void TCompareForm::LoadCase(int column, const QString &path) {
    const ProjectFile::LoadResult loaded = ProjectFile::load(path);
    // On a failed load the column keeps its earlier type and values, although its path field
    // already shows the new path; an empty message gets a fixed text.
    if (loaded.status != ProjectFile::LoadResult::Status::Ok) {
        Dialogs::beep(Dialogs::Beep::Stop);
        Dialogs::messageBox(loaded.message.isEmpty() ? tr("檔案不存在，無法開啟") : loaded.message,
                            tr("錯誤訊息視窗"), Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
        return;
    }
    // The loaded bytes are parsed with CaseFile's default code page; the values stay unconverted
    // strings, one per CaseFile value.
    const CaseFile::Case read = CaseFile::read(loaded.bytes);
    CaseType[column - 1] = read.type;
    CaseValues[column - 1] = read.values;
}

void TCompareForm::setTicks(Panel panel, bool ticked) {
    for (QCheckBox *box : rowBoxes(panel))
        box->setChecked(ticked);
}

void TCompareForm::btn_selectallClick() {
    setTicks(Panel::Operational, true);
}
void TCompareForm::btn_selectall1Click() {
    setTicks(Panel::Planning, true);
}
void TCompareForm::btn_selectnoneClick() {
    setTicks(Panel::Operational, false);
}
void TCompareForm::btn_selectnone1Click() {
    setTicks(Panel::Planning, false);
}

void TCompareForm::btn_compareClick() {
    compare(Panel::Operational);
}
void TCompareForm::btn_compare1Click() {
    compare(Panel::Planning);
}

void TCompareForm::compare(Panel panel) {
    // Every comparison, refused or not, makes its file.
    ReportPath = ReportFiles::claim(this);
    CompareReport::Columns columns;
    for (int c = 0; c < CompareReport::ColumnCount; ++c)
        columns[c] = {present(c + 1), CaseType[c], CaseValues[c]};
    // Mixed types outrank an empty selection: when types differ between any two present columns,
    // the mixed-types warning comes first.
    switch (CompareReport::check(columns)) {
    case CompareReport::Check::MixedTypes:
        warn(tr("請選擇相同分析型態"));
        return;
    case CompareReport::Check::NoCase:
        warn(tr("請選擇檔案"));
        return;
    case CompareReport::Check::Passed:
        break;
    }
    // Bit r follows report row r, not the on-panel order; rowBoxes is indexed by report row, so
    // the two agree.
    std::bitset<CompareReport::RowCount> ticked;
    const RowBoxes &boxes = rowBoxes(panel);
    for (int r = 0; r < CompareReport::RowCount; ++r)
        ticked.set(r, boxes[r]->isChecked());
    // Without a main window the page is built with empty watermark and logo paths.
    const QString watermark = MainForm ? MainForm->WatermarkPath : QString();
    const QString logo = MainForm ? MainForm->LogoPath : QString();
    // A file that cannot be written keeps what it held; the view shows it all the same.
    QString error;
    HtmlReport::write(ReportPath, CompareReport::page(columns, ticked, panel, watermark, logo),
                      &error);
    CppWeb->Navigate(HtmlReport::address(ReportPath));
    // error starts empty and holds whatever write() put in it.
    reportNotice_.report(error);
}

void TCompareForm::btn_PrintClick() {
    print();
}
void TCompareForm::btn_Print1Click() {
    print();
}

void TCompareForm::print() {
    // Both print buttons print whatever the view currently shows, whichever panel is visible,
    // after prompting the user.
    CppWeb->ExecWB(WebBrowser::Print, WebBrowser::PromptUser);
}
