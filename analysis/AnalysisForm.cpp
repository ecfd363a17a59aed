/*
 * Builds and runs one analysis window: a scrollable form above an embedded report browser, with a
 * local status bar under both. The form holds a file browser for project files, tabs with a
 * level-of-service table and a chart, and a data area of project fields, numeric input fields with
 * up-down buttons, result labels and a compute button. The main window drives it through the
 * creation steps (loading indicator, help path, document commands, report path, speed-flow and
 * rate tables) and through `Tag`, which marks unsaved changes for the save commands and the close
 * prompt. A loading thread posts steps to the user-interface thread that grow the main window's
 * progress bar, until this window's first paint stops every indicator and runs the bar to its end.
 * Closing removes the temporary report files, then may ask to save and stays open if the save does
 * not clear `Tag`.
 */
#include "analysis/AnalysisForm.h"

#include "analysis/AnalysisFormFilePanel.h"
#include "analysis/HtmlReport.h"
#include "app/About.h"
#include "app/MainWindow.h"
#include "app/ProjectDate.h"
#include "platform/Application.h"
#include "platform/Chart.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/Edit.h"
#include "platform/Edition.h"
#include "platform/HtmlHelp.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "platform/TempFolder.h"
#include "platform/UpDown.h"
#include "platform/WebBrowser.h"
#include "platform/WheelFocus.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Base of the fields marked Yellow in buildCommonFields, and the background of the quick-menu
// label and the quick navigation box, both with Maroon text.
const QColor LightYellow(255, 255, 128);
// Background of the section picked in QuickNavigationChange; the other sections go back to the
// button face.
const QColor SectionColour(192, 220, 192);
const QColor Maroon(128, 0, 0);
// Text colour of the value labels built with result set to true; the others keep the palette's
// text colour.
const QColor ResultText(0, 64, 128);

// Read from the application palette at each call, so it follows whatever palette is current at
// that moment.
QColor buttonFace() {
    return QApplication::palette().color(QPalette::Button);
}

// Sets the Base role, the background of an edit's text area, where setColour sets the Window role
// of a label or group.
void setBase(QWidget *widget, const QColor &colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Base, colour);
    widget->setPalette(pal);
}

// Runs the bar to its end, one step every 50 ms, then clears it and the loading text. A timer
// gives the steps: sleeping between them would hold the user-interface thread for up to half
// a second, and with it the new window's report, which the engine loads on that thread.
void runBarToEnd(QProgressBar *bar) {
    // The object name marks a running timer, so a second call finds it among the bar's direct
    // children.
    static const QString name = QStringLiteral("LoadingFill");
    // One run at a time: a paint of another window meanwhile joins the run that goes on.
    if (bar->findChild<QTimer *>(name, Qt::FindDirectChildrenOnly))
        return;
    // Parented to the bar, so the timer goes away with the bar if the bar is destroyed first.
    auto *timer = new QTimer(bar);
    timer->setObjectName(name);
    timer->setInterval(50);
    // Each tick adds one until the value equals the maximum; the tick after that clears. Example:
    // at 7 of 10, the call below gives 8 at once, the ticks give 9 and 10 after 50 and 100 ms, and
    // the tick at 150 ms stops and resets.
    const auto step = [bar, timer] {
        if (bar->value() != bar->maximum()) {
            bar->setValue(bar->value() + 1);
            return;
        }
        timer->stop();
        // The name is cleared before the deferred delete, so a call arriving meanwhile starts a
        // fresh run instead of joining a timer that has already stopped.
        timer->setObjectName(QString());
        timer->deleteLater();
        // Back to 0, which FormPaint reads as nothing left to fill.
        bar->setValue(0);
        if (MainForm)
            MainForm->SetStatusText(1, QString());
    };
    // With the bar as context, the connection ends if the bar is destroyed while the timer still
    // runs.
    QObject::connect(timer, &QTimer::timeout, bar, step);
    timer->start();
    // The first step is taken at once instead of after the first 50 ms.
    step();
}

} // namespace

// --- loading indicator ---

LoadingIndicatorThread::LoadingIndicatorThread() {
    // The thread deletes itself once run returns, so neither the form nor its creator deletes it;
    // they only stop it, and the destructor also waits for it.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    // Starts running as soon as it is built; the caller hands it to startLoadingIndicator
    // afterwards.
    start();
}

// stopped() is read once per loop, so a stop takes effect within one 100 ms sleep.
void LoadingIndicatorThread::run() {
    while (!stopped()) {
        // The step runs on the user-interface thread, where this object lives; the thread
        // never waits for it, so stopping and joining it can never deadlock.
        QMetaObject::invokeMethod(
            this, [this] { LoadingStep(); }, Qt::QueuedConnection);
        // One posted step every 100 ms, so the bar grows by one unit per tenth of a second while
        // loading.
        msleep(100);
    }
}

void LoadingIndicatorThread::LoadingStep() {
    // Checked again here because a step queued before the stop can still arrive after it.
    if (stopped() || !MainForm)
        return;
    // The loading text goes into panel 1 of the main window's status bar, which runBarToEnd clears
    // when the bar is full.
    MainForm->SetStatusText(1, AnalysisForm::tr("載入中..."));
    QProgressBar *bar = MainForm->ProgressBar;
    // Stops at the maximum instead of wrapping around; the rest of the fill is left to
    // runBarToEnd.
    if (bar && bar->value() < bar->maximum())
        bar->setValue(bar->value() + 1);
    // startLoadingIndicator connects this to update(), so each step asks the form for a paint.
    emit stepped();
}

// --- construction ---

AnalysisForm::AnalysisForm() : QMdiSubWindow(nullptr) {
    // Once a close is accepted, the form is deleted, and the destructor releases the report path
    // and joins the loading thread.
    setAttribute(Qt::WA_DeleteOnClose);
    // The English edition gets a slightly smaller window.
    if (Editions::isEnglish())
        resize(1028, 680);
    else
        resize(1036, 734);
    // buildFrame has to come first: it creates the widgets, and setModeText inside it needs the
    // status bar panels it has just made.
    buildFrame();
    buildMenu();
    applyImeModes();
    // One notch while scrolling the form must not change a value the user is not editing.
    WheelFocus::install(this);
}

AnalysisForm::~AnalysisForm() {
    // Gives back the path that makeReportPath claimed for this window.
    ReportFiles::release(this);
    // FormPaint sets the pointer to null after stopping the indicator, so this only waits for an
    // indicator that no paint has ended; the wait lasts at most one sleep of the loop.
    if (LoadingThread) {
        LoadingThread->stop();
        LoadingThread->wait();
    }
}

// Text before the first '|' becomes the tooltip and text after it the status tip; with no '|' both
// get the whole text. Example: "a|b|c" gives tooltip "a" and status tip "b|c".
void AnalysisForm::setHint(QWidget *widget, const QString &hint) {
    const int bar = hint.indexOf(QLatin1Char('|'));
    widget->setToolTip(bar < 0 ? hint : hint.left(bar));
    widget->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

// Splits on spaces, cuts each part at its first '(' into the word and the bracketed rest, and
// returns the widest piece in pixels, rounded up. Example: "Flow rate(pcu/h)" is measured as
// "Flow", "rate" and "(pcu/h)".
int AnalysisForm::widestWord(const QFont &font, const QString &label) {
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString &part : label.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype bracket = part.indexOf(QLatin1Char('('));
        for (const QString &word : {part.left(bracket < 0 ? part.size() : bracket),
                                    bracket < 0 ? QString() : part.mid(bracket)})
            widest = std::max(widest, metrics.horizontalAdvance(word));
    }
    return int(std::ceil(widest));
}

// Only direct child labels that wrap are checked. A label that needs more height grows, and it
// moves up by half the growth, rounded up, so it stays centred. Example: 21 high, needing 34, it
// grows by 13 and moves up 7. Labels are never shrunk.
void AnalysisForm::fitWrappedLabels(QWidget *group) {
    for (QLabel *l : group->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (!l->wordWrap())
            continue;
        const int needed = l->heightForWidth(l->width());
        if (needed > l->height())
            l->setGeometry(l->x(), l->y() - (needed - l->height() + 1) / 2, l->width(), needed);
    }
}

// Without auto fill the Window colour would not be painted behind the widget.
void AnalysisForm::setColour(QWidget *widget, const QColor &colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

// Labels wrap by default; the table cells in buildTabs turn wrapping off again.
QLabel *AnalysisForm::addLabel(QWidget *parent, const QString &text, const QRect &geometry,
                               Qt::Alignment alignment) {
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    return label;
}

// The background takes the tooltip colour of the application palette; result labels add bold type
// and ResultText.
QLabel *AnalysisForm::valueLabel(QWidget *parent, const char *name, const QString &caption,
                                 const QRect &geometry, bool result) {
    auto *label = new QLabel(caption, parent);
    // Captions come back from project files: markup there is text, not formatting.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::ToolTipBase));
    if (result)
        pal.setColor(QPalette::WindowText, ResultText);
    label->setPalette(pal);
    label->setAutoFillBackground(true);
    if (result) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

// The label is 34 high, starting 6 above the 21-high field, so two wrapped lines stay centred on
// it. Example: labelWidth 100 and fieldWidth 50 put the field at x 112, the up-down at 162 to 178
// and the unit at 182.
void AnalysisForm::placeField(QWidget *group, int top, const QString &label, Edit *field,
                              UpDown *upDown, const QString &unit, int labelWidth, int fieldWidth) {
    addLabel(group, label, QRect(8, top - 6, labelWidth, 34));
    const int left = 8 + labelWidth + 4;
    // Reparenting hides a widget in Qt, so each moved widget is shown again after it is placed.
    field->setParent(group);
    field->setGeometry(left, top, fieldWidth, 21);
    field->show();
    int next = left + fieldWidth;
    if (upDown) {
        upDown->setParent(group);
        upDown->setGeometry(next, top, 16, 21);
        upDown->show();
        next += 16;
    }
    if (!unit.isEmpty())
        addLabel(group, unit, QRect(next + 4, top, 40, 21));
}

// The window's content is a vertical column: a splitter with the scrolling form above the report
// browser, then the local status bar.
void AnalysisForm::buildFrame() {
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    split_main = new QSplitter(Qt::Vertical, content);
    split_main->setObjectName(QStringLiteral("split_main"));
    split_main->setHandleWidth(8);
    // Neither pane can be dragged down to nothing.
    split_main->setChildrenCollapsible(false);
    column->addWidget(split_main, 1);

    sbox_main = new QScrollArea;
    sbox_main->setObjectName(QStringLiteral("sbox_main"));
    sbox_main->setFrameShape(QFrame::NoFrame);
    sbox_main->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *canvas = new QWidget;
    // Below 1000 by 540 the main scroll box shows scroll bars instead of squeezing the form.
    canvas->setMinimumSize(1000, 540);
    sbox_main->setWidgetResizable(true);
    sbox_main->setWidget(canvas);
    // The filter sees the canvas's resizes and keeps the data area on its right edge.
    canvas->installEventFilter(this);
    split_main->addWidget(sbox_main);

    CppWeb = new WebBrowser;
    CppWeb->setObjectName(QStringLiteral("CppWeb"));
    CppWeb->setFocusPolicy(Qt::NoFocus);
    CppWeb->useReportFace();
    split_main->addWidget(CppWeb);
    // Extra height from a resize goes to the report; 553 and 200 are only the starting split.
    split_main->setStretchFactor(1, 1);
    split_main->setSizes({553, 200});

    child_SBar = new QStatusBar(content);
    child_SBar->setObjectName(QStringLiteral("child_SBar"));
    child_SBar->setSizeGripEnabled(false);
    // Panel 0 stretches and is left-aligned; panel 1 is right-aligned and sized by setModeText.
    for (int i = 0; i < 2; ++i) {
        auto *panel = new QLabel(child_SBar);
        panel->setObjectName(QStringLiteral("child_SBar_panel%1").arg(i));
        if (i == 1)
            panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        child_SBar->addWidget(panel, i == 0 ? 1 : 0);
        child_SBarPanels[size_t(i)] = panel;
    }
    // Panel 0 is 600 pixels wide where the window has room, and yields down to its own text
    // to the mode text, which is shown whole.
    child_SBarPanels[0]->setText(tr("適用最佳解析度：1024*768"));
    // Its minimum is the width of the resolution text, so that text is never cut.
    child_SBarPanels[0]->setMinimumWidth(child_SBarPanels[0]->sizeHint().width());
    child_SBarPanels[0]->setMaximumWidth(600);
    setModeText(tr("目前為[自動模式]，欲改為[手動模式]，請執行[模式切換]-->[手動模式]"));
    column->addWidget(child_SBar);
    setWidget(content);

    lab_fast = new QLabel(tr("快速選單"), canvas);
    lab_fast->setObjectName(QStringLiteral("lab_fast"));
    lab_fast->setGeometry(8, 8, 81, 18);
    lab_fast->setAlignment(Qt::AlignCenter);
    QFont bold = lab_fast->font();
    bold.setBold(true);
    lab_fast->setFont(bold);
    QPalette pal = lab_fast->palette();
    pal.setColor(QPalette::WindowText, Maroon);
    pal.setColor(QPalette::Window, LightYellow);
    lab_fast->setPalette(pal);
    lab_fast->setAutoFillBackground(true);

    // The file panel and tabs go in first; the data area made after them sits on top at x 304.
    buildFilePanel(canvas);
    buildTabs(canvas);

    sbox_data = new QScrollArea(canvas);
    sbox_data->setObjectName(QStringLiteral("sbox_data"));
    // A starting place only: each resize of the canvas moves it to the right edge, dataAreaWidth_
    // wide and as tall as the canvas.
    sbox_data->setGeometry(304, 0, 720, 549);
    // The data canvas has a fixed size of 700 by 645, so this box scrolls only vertically.
    sbox_data->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // It takes focus only by a click, or through sbox_dataClick, and that focus decides whether
    // the wheel scrolls it in eventFilter.
    sbox_data->setFocusPolicy(Qt::ClickFocus);
    dataCanvas_ = new QWidget;
    dataCanvas_->setFixedSize(700, 645);
    sbox_data->setWidget(dataCanvas_);
    // Wheel events come through the viewport; left releases on the viewport or the canvas both
    // give the box focus.
    sbox_data->viewport()->installEventFilter(this);
    dataCanvas_->installEventFilter(this);
    buildDataArea();
}

void AnalysisForm::buildFilePanel(QWidget *canvas) {
    panel_file = new QFrame(canvas);
    panel_file->setObjectName(QStringLiteral("panel_file"));
    panel_file->setGeometry(10, 32, 263, 225);
    panel_file->setFrameShape(QFrame::StyledPanel);

    // The four widgets form a chain: the drive sets the directory, the directory sets the file
    // list, and the filter sets the file list's mask.
    DriveComboBox1 = new TDriveComboBox(panel_file);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1->setGeometry(11, 8, 241, 22);
    DirectoryListBox1 = new TDirectoryListBox(panel_file);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setGeometry(11, 34, 241, 80);
    FileListBox1 = new TFileListBox(panel_file);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setGeometry(11, 118, 241, 72);
    FilterComboBox1 = new TFilterComboBox(panel_file);
    FilterComboBox1->setObjectName(QStringLiteral("FilterComboBox1"));
    FilterComboBox1->setGeometry(11, 194, 241, 22);
    // Click focus only, so the Tab key passes these four by.
    for (QWidget *w : std::initializer_list<QWidget *>{DriveComboBox1, DirectoryListBox1,
                                                       FileListBox1, FilterComboBox1})
        w->setFocusPolicy(Qt::ClickFocus);

    setHint(DriveComboBox1, tr("磁碟選擇|磁碟選擇"));
    setHint(DirectoryListBox1, tr("文件夾陳列|文件夾陳列"));
    setHint(FileListBox1, tr("開啟文件夾檔案陳列|開啟文件夾檔案陳列"));
    setHint(FilterComboBox1, tr("載入檔案格式|載入檔案格式"));

    // The filter is given as description|pattern pairs; its maskChanged hands the chosen pattern
    // to the file list.
    FilterComboBox1->setFilter(
        QStringLiteral("Vazi Vaviroz Files (*.ZUZ)|*.zuz|All files (*.*)|*.*"));
    FileListBox1->setMask(QStringLiteral("*.zuz"));
    // Both lists start at the process's current directory.
    const QString start = QDir::currentPath();
    DirectoryListBox1->setDirectory(start);
    FileListBox1->setDirectory(start);

    // A new drive resets the directory list and the file list to that drive's root.
    connect(DriveComboBox1, &TDriveComboBox::driveChanged, this, [this](const QString &root) {
        DirectoryListBox1->setDirectory(root);
        FileListBox1->setDirectory(root);
    });
    connect(DirectoryListBox1, &TDirectoryListBox::directoryChanged, FileListBox1,
            &TFileListBox::setDirectory);
    connect(FilterComboBox1, &TFilterComboBox::maskChanged, FileListBox1, &TFileListBox::setMask);
    // A double-click runs through Application::guarded, like every other handler in this window.
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this,
            [this] { Application::guarded([this] { FileListBox1DblClick(); }); });
}

void AnalysisForm::buildTabs(QWidget *canvas) {
    page_los = new QTabWidget(canvas);
    page_los->setObjectName(QStringLiteral("page_los"));
    page_los->setGeometry(8, 264, 265, 281);

    tab_los = new QWidget;
    tab_los->setObjectName(QStringLiteral("tab_los"));
    page_los->addTab(tab_los, tr("服務水準對照表"));
    gbox_los = new QGroupBox(tab_los);
    gbox_los->setObjectName(QStringLiteral("gbox_los"));
    gbox_los->setGeometry(8, 4, 241, 216);
    setColour(gbox_los, QColor(255, 162, 208));

    const bool english = Editions::isEnglish();
    // Each cell is a fixed-colour, unwrapped label on the level-of-service group.
    auto cell = [this](const QString &text, const QRect &r, const QColor &colour) {
        QLabel *l = addLabel(gbox_los, text, r, Qt::AlignCenter);
        l->setWordWrap(false);
        setColour(l, colour);
        return l;
    };
    const QColor letterColour(255, 255, 91);
    const QColor rangeColour(172, 255, 89);
    QLabel *head = cell(QStringLiteral("LOS"), QRect(16, 16, 60, 22), letterColour);
    setHint(head, tr("服務水準"));
    cell(tr("密度(D)"), QRect(80, 16, 144, 22), rangeColour);
    struct Row {
        const char *letter;
        const char *range;
        const char *hint;
    };
    // The ranges carry leading spaces so their text lines up in the left-aligned cells.
    static const Row rows[] = {
        {"A", "       0＜D≦13", "自由車流"},
        {"B", "      13＜D≦20", "穩定車流(少許延滯)"},
        {"C", "      20＜D≦28", "穩定車流(延滯可容忍)"},
        {"D", "      28＜D≦38", "幾乎不穩定車流(延滯可容忍)"},
        {"E", "      38＜D≦50", "不穩定車流(延滯不可容忍)"},
        {"F", "          50＜D", "強迫車流(已阻塞)"},
    };
    // Six rows from y 42, 26 apart: the last begins at 172 and ends at 194, inside the group's
    // height of 216.
    int top = 42;
    for (const Row &row : rows) {
        QLabel *letter =
            cell(QString::fromLatin1(row.letter), QRect(16, top, 60, 22), letterColour);
        // The hints are Chinese text, so the English edition leaves them out.
        if (!english)
            setHint(letter, QString::fromUtf8(row.hint));
        QLabel *range = cell(QString::fromUtf8(row.range), QRect(80, top, 144, 22), rangeColour);
        range->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        top += 26;
    }
    addLabel(tab_los, tr("單位：pcupkmpl"), QRect(8, 224, 241, 18),
             Qt::AlignRight | Qt::AlignVCenter);

    tab_chart = new QWidget;
    tab_chart->setObjectName(QStringLiteral("tab_chart"));
    page_los->addTab(tab_chart, tr("流率-速率表"));
    Chart2 = new Chart(tab_chart);
    Chart2->setObjectName(QStringLiteral("Chart2"));
    // The chart and its overflow label are placed differently in each edition.
    Chart2->setGeometry(english ? 2 : 10, 8, 239, 237);
    // A child of the chart, red and small; it starts hidden, and nothing here shows it or sets its
    // text.
    lab_overflow = new QLabel(Chart2);
    lab_overflow->setObjectName(QStringLiteral("lab_overflow"));
    lab_overflow->setGeometry(112, 8, english ? 81 : 57, 13);
    QPalette red = lab_overflow->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lab_overflow->setPalette(red);
    QFont f = lab_overflow->font();
    f.setPixelSize(11);
    lab_overflow->setFont(f);
    lab_overflow->hide();
    // The table tab is the one shown at first.
    page_los->setCurrentWidget(tab_los);
}

void AnalysisForm::buildDataArea() {
    QWidget *canvas = dataCanvas_;
    // No geometry is set here for the title, the show button, the basic-data panel, the groups or
    // the compute button.
    panel_title = new QLabel(canvas);
    panel_title->setObjectName(QStringLiteral("panel_title"));
    panel_title->setTextFormat(Qt::PlainText);
    panel_title->setFrameShape(QFrame::Panel);
    panel_title->setFrameShadow(QFrame::Raised);
    panel_title->setAlignment(Qt::AlignCenter);
    QFont title = panel_title->font();
    title.setPixelSize(16);
    panel_title->setFont(title);

    btn_openfile = new QPushButton(tr("顯示基本資料"), canvas);
    btn_openfile->setObjectName(QStringLiteral("btn_openfile"));
    if (Editions::isEnglish())
        setHint(btn_openfile, QStringLiteral("Show Basic Data Form"));
    // Hidden while the basic-data panel shows; btn_hideClick and btn_openfileClick swap the two.
    btn_openfile->hide();
    connect(btn_openfile, &QPushButton::clicked, this,
            [this] { Application::guarded([this] { btn_openfileClick(); }); });

    panel_basdata = new QFrame(canvas);
    panel_basdata->setObjectName(QStringLiteral("panel_basdata"));
    panel_basdata->setFrameShape(QFrame::StyledPanel);
    // The panel and each group are filtered, so a left release on their bare background gives the
    // data area focus.
    panel_basdata->installEventFilter(this);

    auto group = [this, canvas](const char *name, const QString &caption) {
        auto *g = new QGroupBox(caption, canvas);
        g->setObjectName(QString::fromLatin1(name));
        g->installEventFilter(this);
        return g;
    };
    gbox_geo = group("gbox_geo", tr("幾何設計"));
    gbox_flow = group("gbox_flow", tr("需求流率"));
    // "&&" gives one literal ampersand, since a single & would mark a mnemonic.
    gbox_fhv = group("gbox_fhv", tr("各車種小客車當量&&車種比例"));
    gbox_result = group("gbox_result", tr("分析結果"));
    QFont bold = gbox_result->font();
    bold.setBold(true);
    gbox_result->setFont(bold);

    btn_com = new QPushButton(tr("執行計算"), canvas);
    btn_com->setObjectName(QStringLiteral("btn_com"));
    // Disabled at start because the window starts in automatic mode; M_AutoClick enables it only
    // in manual mode.
    btn_com->setEnabled(false);
    connect(btn_com, &QPushButton::clicked, this,
            [this] { Application::guarded([this] { btn_comClick(); }); });

    buildProjectData();
    buildCommonFields();
}

void AnalysisForm::buildProjectData() {
    const bool english = Editions::isEnglish();
    auto field = [this, english](const char *name, const QString &label, const QRect &labelRect,
                                 const QRect &fieldRect, const char *hint) {
        addLabel(panel_basdata, label, labelRect);
        auto *e = new Edit(panel_basdata);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(fieldRect);
        e->setCursor(Qt::IBeamCursor);
        if (!english)
            setHint(e, QString::fromUtf8(hint));
        return e;
    };
    // Each label on one line in the panel's font: a wrapped one loses its top and bottom.
    int lw = english ? 110 : 70;
    // The label width is at least 110 (English) or 70, widened to the widest translated label plus
    // 2. Example: a widest label of 84 pixels gives lw 86, fields at x 98 (214 wide) and x 410
    // (206 wide).
    for (const char *text : {"分析人員", "機關/公司", "業主", "分析時段", "路線/方向", "起／迄",
                             "時間", "分析年期", "計畫概述"})
        lw = std::max(lw, panel_basdata->fontMetrics().horizontalAdvance(tr(text)) + 2);
    // The right column keeps clear of the panel's border, the last row of the hide button.
    const int lx = 8, fx = lx + lw + 4, fw = 300 - lw;
    const int rx = 320, rfx = rx + lw + 4, rfw = 292 - lw;
    // Rows 25 apart from y 5: row 4, the description and hide button row, is at y 105.
    auto rowTop = [](int row) { return 5 + row * 25; };
    edt_anaman = field("edt_anaman", tr("分析人員"), QRect(lx, rowTop(0), lw, 22),
                       QRect(fx, rowTop(0), fw, 22), "分析人員姓名");
    edt_compan = field("edt_compan", tr("機關/公司"), QRect(lx, rowTop(1), lw, 22),
                       QRect(fx, rowTop(1), fw, 22), "機關/公司名稱");
    edt_jurisdict = field("edt_jurisdict", tr("業主"), QRect(lx, rowTop(2), lw, 22),
                          QRect(fx, rowTop(2), fw, 22), "專案業主姓名");
    edt_anatime = field("edt_anatime", tr("分析時段"), QRect(lx, rowTop(3), lw, 22),
                        QRect(fx, rowTop(3), fw, 22), "分析時段");
    edt_FD = field("edt_FD", tr("路線/方向"), QRect(rx, rowTop(0), lw, 22),
                   QRect(rfx, rowTop(0), rfw, 22), "分析路線與方向");
    edt_OD = field("edt_OD", tr("起／迄"), QRect(rx, rowTop(1), lw, 22),
                   QRect(rfx, rowTop(1), rfw, 22), "分析起、迄點");

    addLabel(panel_basdata, tr("時間"), QRect(rx, rowTop(2), lw, 22));
    DateTimePicker = new DatePicker(panel_basdata);
    DateTimePicker->setObjectName(QStringLiteral("DateTimePicker"));
    DateTimePicker->setCalendarPopup(true);
    // The date is shown in the short format of the system locale.
    DateTimePicker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    // Every date a project file can hold, so none is moved into the picker's range.
    DateTimePicker->setDateRange(ProjectFile::firstDate(), ProjectFile::lastDate());
    DateTimePicker->setGeometry(rfx, rowTop(2), rfw, 22);
    if (!english)
        setHint(DateTimePicker, QStringLiteral("分析時間"));

    edt_anayear = field("edt_anayear", tr("分析年期"), QRect(rx, rowTop(3), lw, 22),
                        QRect(rfx, rowTop(3), rfw, 22), "分析年期");
    // The description runs only to x 540, short of the hide button at 555.
    edt_prodescript = field("edt_prodescript", tr("計畫概述"), QRect(lx, rowTop(4), lw, 22),
                            QRect(fx, rowTop(4), 540 - fx, 22), "分析計畫概述");

    btn_hide = new QPushButton(tr("隱藏"), panel_basdata);
    btn_hide->setObjectName(QStringLiteral("btn_hide"));
    btn_hide->setGeometry(555, rowTop(4), 75, 23);
    setHint(btn_hide, tr("隱藏基本資料視窗"));
    connect(btn_hide, &QPushButton::clicked, this,
            [this] { Application::guarded([this] { btn_hideClick(); }); });

    // Tab order runs down the left column, then down the right column, then to the description and
    // the hide button.
    QWidget::setTabOrder(edt_anaman, edt_compan);
    QWidget::setTabOrder(edt_compan, edt_jurisdict);
    QWidget::setTabOrder(edt_jurisdict, edt_anatime);
    QWidget::setTabOrder(edt_anatime, edt_FD);
    QWidget::setTabOrder(edt_FD, edt_OD);
    QWidget::setTabOrder(edt_OD, DateTimePicker);
    QWidget::setTabOrder(DateTimePicker, edt_anayear);
    QWidget::setTabOrder(edt_anayear, edt_prodescript);
    QWidget::setTabOrder(edt_prodescript, btn_hide);
}

void AnalysisForm::buildCommonFields() {
    // Yellow fields get LightYellow as base, Face fields the button face, and Window fields keep
    // their palette.
    struct FieldRow {
        Edit **field;
        const char *name;
        const char *text;
        int limit;
        enum { Yellow, Window, Face } background;
    };
    const FieldRow fields[] = {
        {&edt_lannum, "edt_lannum", "1", 1, FieldRow::Yellow},
        {&edt_width, "edt_width", "3.65", 4, FieldRow::Window},
        {&edt_shoulder, "edt_shoulder", "1.50", 4, FieldRow::Window},
        {&edt_fwidth, "edt_fwidth", "1.00", 4, FieldRow::Face},
        {&edt_pcu, "edt_pcu", "1.5", 3, FieldRow::Yellow},
        {&edt_heavy, "edt_heavy", "0", 3, FieldRow::Yellow},
        {&edt_fhv, "edt_fhv", "1.00", 4, FieldRow::Face},
        {&edt_flow, "edt_flow", "0", 5, FieldRow::Yellow},
        {&edt_PHF, "edt_PHF", "0.9", 4, FieldRow::Yellow},
        {&edt_p15flow, "edt_p15flow", "0", 6, FieldRow::Window},
        {&edt_carrate, "edt_carrate", "50", 3, FieldRow::Yellow},
    };
    for (const FieldRow &row : fields) {
        auto *e = new Edit(dataCanvas_);
        e->setObjectName(QString::fromLatin1(row.name));
        e->setText(QString::fromLatin1(row.text));
        // The typing limit is set per field from the table, from 1 for the lane count to 6 for the
        // 15-minute flow.
        e->setTypingLimit(row.limit);
        if (row.background == FieldRow::Yellow)
            setBase(e, LightYellow);
        else if (row.background == FieldRow::Face)
            setBase(e, buttonFace());
        *row.field = e;
    }

    // Bound up-downs are linked to their field through setAssociate. The unbound ones hold numbers
    // that match the hint ranges scaled: width 350..375 against 3.50..3.75, PHF 25..100 against
    // 0.25..1.00, pcu 10..100 against 1.0..10.0.
    struct UpDownRow {
        UpDown **upDown;
        const char *name;
        Edit *field;
        bool bound;
        int min, max, position;
    };
    const UpDownRow upDowns[] = {
        {&UD_lannum, "UD_lannum", edt_lannum, true, 1, 6, 1},
        {&UD_width, "UD_width", edt_width, false, 350, 375, 365},
        {&UD_shoulder, "UD_shoulder", edt_shoulder, false, 0, 375, 150},
        {&UD_pcu, "UD_pcu", edt_pcu, false, 10, 100, 15},
        {&UD_heavy, "UD_heavy", edt_heavy, true, 0, 100, 0},
        {&UD_PHF, "UD_PHF", edt_PHF, false, 25, 100, 90},
        {&UD_carrate, "UD_carrate", edt_carrate, true, 0, 100, 50},
    };
    for (const UpDownRow &row : upDowns) {
        auto *u = new UpDown(dataCanvas_);
        u->setObjectName(QString::fromLatin1(row.name));
        u->setMin(row.min);
        u->setMax(row.max);
        u->setPosition(row.position);
        if (row.bound)
            u->setAssociate(row.field);
        *row.upDown = u;
    }

    const std::pair<Edit *, QString> hints[] = {
        {edt_lannum, tr("車道數範圍:1 ～ 6")},
        {edt_width, tr("車道寬範圍:3.50 ～ 3.75(m)")},
        {edt_shoulder, tr("路肩寬範圍：0~3.75(m)")},
        {edt_fwidth, tr("車道寬調整因子範圍:0.01 ～ 1.00")},
        {edt_pcu, tr("大車之小客車當量範圍:1.0 ～ 10.0")},
        {edt_heavy, tr("大車比例範圍:0 ～ 100(%)")},
        {edt_fhv, tr("重車調整因子範圍:0.01 ～ 2.00")},
        {edt_flow, tr("單方向尖峰小時需求流率範圍0 ～ 99999(建議範圍:0~30000)")},
        {edt_PHF, tr("尖峰小時係數範圍0.25 ～ 1.00(建議範圍:0.75~1.00)")},
        {edt_p15flow, tr("尖峰15分鐘流率範圍:0 ～ 399996(建議範圍:0~120000)")},
        {edt_carrate, tr("車輛使用內車道流率比例(r)範圍:0 ～ 100(%)")},
    };
    for (const auto &[field, hint] : hints)
        setHint(field, hint);
    // Has to run after the field hints above, because bound up-downs copy their field's tooltip.
    for (UpDown *u : {UD_lannum, UD_width, UD_shoulder, UD_pcu, UD_heavy, UD_PHF, UD_carrate})
        setHint(u, u->associate() ? u->associate()->toolTip() : QString());
    // The unbound up-downs get their field's hint here explicitly.
    setHint(UD_width, edt_width->toolTip());
    setHint(UD_shoulder, edt_shoulder->toolTip());
    setHint(UD_pcu, edt_pcu->toolTip());
    setHint(UD_PHF, edt_PHF->toolTip());

    // Built with an empty rectangle: nothing here sizes or places the value labels.
    lab_frateshow = valueLabel(dataCanvas_, "lab_frateshow", QStringLiteral("0"), {}, false);
    lab_inner = valueLabel(dataCanvas_, "lab_inner", QStringLiteral("0"), {}, false);
    if (!Editions::isEnglish()) {
        setHint(lab_frateshow, QStringLiteral("調整後流率|調整後流率"));
        setHint(lab_inner, QStringLiteral("調整後流率|調整後流率"));
    }
    lab_frashow = valueLabel(dataCanvas_, "lab_frashow", QStringLiteral("0"), {}, true);
    lab_denshow = valueLabel(dataCanvas_, "lab_denshow", QString(), {}, true);
    lab_levshow = valueLabel(dataCanvas_, "lab_levshow", QString(), {}, true);
    QFont f = lab_levshow->font();
    f.setPixelSize(13);
    lab_levshow->setFont(f);
    lab_avsshow = valueLabel(dataCanvas_, "lab_avsshow", QString(), {}, true);
    lab_occshow = valueLabel(dataCanvas_, "lab_occshow", QString(), {}, true);
}

void AnalysisForm::buildMenu() {
    // The menus hang from a hidden widget, so they never show inside this window itself.
    MainMenu1 = new QWidget(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->hide();
    MMenu = new QMenu(tr("模式切換"), MainMenu1);
    MMenu->setObjectName(QStringLiteral("MMenu"));
    M_Manual = MMenu->addAction(tr("手動模式"));
    M_Manual->setObjectName(QStringLiteral("M_Manual"));
    M_Auto = MMenu->addAction(tr("自動模式"));
    M_Auto->setObjectName(QStringLiteral("M_Auto"));
    // Both items share one handler, and M_AutoClick sets both ticks itself afterwards.
    for (QAction *a : {M_Manual, M_Auto}) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this,
                [this] { Application::guarded([this] { M_AutoClick(); }); });
    }
    // Automatic mode is ticked at start, matching the mode text set in buildFrame.
    M_Auto->setChecked(true);

    HMenu = new QMenu(tr("說明(&H)"), MainMenu1);
    HMenu->setObjectName(QStringLiteral("HMenu"));
    HContent = HMenu->addAction(tr("內容說明(&H)..."));
    HContent->setObjectName(QStringLiteral("HContent"));
    HContent->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    HIndex = HMenu->addAction(tr("&內容索引..."));
    HIndex->setObjectName(QStringLiteral("HIndex"));
    H_line1 = HMenu->addSeparator();
    H_line1->setObjectName(QStringLiteral("H_line1"));
    HAbout = HMenu->addAction(tr("關於(&A)..."));
    HAbout->setObjectName(QStringLiteral("HAbout"));
    connect(HContent, &QAction::triggered, this,
            [this] { Application::guarded([this] { HContentClick(); }); });
    connect(HIndex, &QAction::triggered, this,
            [this] { Application::guarded([this] { HIndexClick(); }); });
    connect(HAbout, &QAction::triggered, this,
            [this] { Application::guarded([this] { HAboutClick(); }); });
}

// --- creation steps ---

void AnalysisForm::startLoadingIndicator(LoadingIndicatorThread *thread) {
    // One indicator per window, so that every window's first paint stops its own.
    if (LoadingThread)
        LoadingThread->stop();
    // The form keeps only a pointer: the thread deletes itself after run returns, so ending it
    // means stopping it.
    LoadingThread = thread;
    // A step asks for a paint, which stops the indicator once the window is on screen.
    connect(thread, &LoadingIndicatorThread::stepped, this, [this] { update(); });
}

void AnalysisForm::bindHelp() {
    // HContentClick and HIndexClick open help from this path.
    HelpPath = HtmlHelp::defaultHelpPath();
}

void AnalysisForm::enableDocumentCommands() {
    // Cut, undo and copy start off; paste is on only if the clipboard holds text at the moment of
    // the call.
    MainForm->SetDocumentCommands(true);
    MainForm->SetCutCommand(false);
    MainForm->SetUndoCommand(false);
    MainForm->SetCopyCommand(false);
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    MainForm->SetPasteCommand(clip && clip->hasText());
}

void AnalysisForm::makeReportPath() {
    // The claimed path is given back in the destructor.
    ReportPath = ReportFiles::claim(this);
}

void AnalysisForm::showReport(const QString &page) {
    QString error;
    // The browser navigates and the page is remembered even if the write fails; the error is only
    // passed to reportNotice_ afterwards.
    HtmlReport::write(ReportPath, page, &error);
    // Remembered so RestoreReportFile can write the same page again.
    reportPage_ = page;
    CppWeb->Navigate(HtmlReport::address(ReportPath));
    reportNotice_.report(error);
}

void AnalysisForm::RestoreReportFile() {
    // Writes again only when a path and a page are known and the file is gone, for example after
    // FormClose removed it and the close was cancelled; an existing file is left as it is.
    if (ReportPath.isEmpty() || reportPage_.isEmpty() || QFileInfo::exists(ReportPath))
        return;
    QString error;
    HtmlReport::write(ReportPath, reportPage_, &error);
    reportNotice_.report(error);
}

bool AnalysisForm::readSpeedFlowTable() {
    // Read from the main window's path at each call, replacing any table held before.
    flowTable_ = ReadSpeedFlowTable(MainForm->FlowTablePath);
    // On failure it returns before copying, so TableFlow, TableSpeed2 and TableSpeed3 keep their
    // earlier values.
    if (!requireSpeedFlowTable())
        return false;
    TableFlow = flowTable_.table->TableFlow();
    TableSpeed2 = flowTable_.table->TableSpeed2();
    TableSpeed3 = flowTable_.table->TableSpeed3();
    return true;
}

bool AnalysisForm::requireSpeedFlowTable() {
    // A table counts only when the file reads as ok and the table pointer is set.
    if (flowTable_.ok() && flowTable_.table)
        return true;
    // Said once per window (and at each press of the compute button): in automatic mode
    // every keystroke in a flow field computes.
    if (flowTableReported_)
        return false;
    // Set before the message box, and cleared only by btn_comClick.
    flowTableReported_ = true;
    Dialogs::beep(Dialogs::Beep::Stop);
    Dialogs::messageBox(flowTable_.message(), flowTable_.caption(), Dialogs::Buttons::Ok,
                        Dialogs::Icon::Stop);
    return false;
}

void AnalysisForm::loadRateTable() {
    const RateTableFile file = LoadRateTable(MainForm->RateTablePath);
    // The table is taken even when the file fails; unlike the flow table, this message shows at
    // every call.
    RateTable = file.table;
    if (!file.ok())
        Dialogs::messageBox(file.message(), file.caption(), Dialogs::Buttons::Ok,
                            Dialogs::Icon::Stop);
}

// --- commands ---

void AnalysisForm::MarkModified() {
    // Tag 1 means unsaved changes: FormActivate sets the save commands from it, and FormClose
    // reads a non-zero Tag after FileSave as a file not written.
    Tag = 1;
    if (MainForm)
        MainForm->SetSaveUndoCommands(true);
}

void AnalysisForm::ResetFrameMenus() {
    // Document commands go off only when this is the last child; FormClose calls this while the
    // window is still counted.
    if (!MainForm || MainForm->MDIChildCount() > 1)
        return;
    MainForm->SetDocumentCommands(false);
}

void AnalysisForm::CreateQuickNavigation() {
    QWidget *canvas = sbox_main->widget();
    QuickNavigation = new QComboBox(canvas);
    QuickNavigation->setObjectName(QStringLiteral("QuickNavigation"));
    QuickNavigation->setGeometry(100, 4, Editions::isEnglish() ? 145 : 185, 25);
    QPalette pal = QuickNavigation->palette();
    for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        pal.setColor(role, Maroon);
    for (auto role : {QPalette::Base, QPalette::Button, QPalette::Window})
        pal.setColor(role, LightYellow);
    QuickNavigation->setPalette(pal);
    QuickNavigation->addItem(tr("基本資料設定"));
    // Item 0 gets fixed text instead of a group title; items from 1 take the titles of navTargets_
    // from 1 on, and a target that is not a group gets empty text.
    for (size_t i = 1; i < navTargets_.size(); ++i) {
        const auto *g = qobject_cast<const QGroupBox *>(navTargets_[i]);
        QuickNavigation->addItem(g ? g->title() : QString());
    }
    // The last item has an index one past navTargets_, so choosing it finds no target: the data
    // area scrolls to 0 and no section is highlighted. Example: 5 targets give items 0..4 and the
    // return item 5.
    QuickNavigation->addItem(tr("返回主頁"));
    QuickNavigation->setCurrentIndex(QuickNavigation->count() - 1);
    QuickNavigation->show();
    // activated fires only when the user chooses an item, not on the setCurrentIndex above.
    connect(QuickNavigation, &QComboBox::activated, this,
            [this] { Application::guarded([this] { QuickNavigationChange(); }); });
}

void AnalysisForm::QuickNavigationChange() {
    // The English edition skips this check and always acts.
    if (!Editions::isEnglish()) {
        // The Chinese edition's box acts only at one value of the active window's mark.
        const auto *active =
            MainForm ? qobject_cast<AnalysisForm *>(MainForm->ActiveMDIChild()) : nullptr;
        // The mark read is the active analysis window's Tag, or this window's when the active
        // child is not an analysis window.
        if ((active ? active->Tag : Tag) != navigationActsAtTag_)
            return;
    }
    const int item = QuickNavigation->currentIndex();
    QWidget *target =
        item >= 0 && size_t(item) < navTargets_.size() ? navTargets_[size_t(item)] : nullptr;
    // The chosen section's top goes to the top of the data area; the scroll bar holds the value
    // inside its range.
    sbox_data->verticalScrollBar()->setValue(target ? target->y() : 0);
    setSectionColours(target);
}

void AnalysisForm::setSectionColours(QWidget *target) {
    // The chosen section gets SectionColour and every other target the button face; a null target
    // clears them all.
    for (QWidget *w : navTargets_)
        setColour(w, w == target ? SectionColour : buttonFace());
}

void AnalysisForm::paintEvent(QPaintEvent *event) {
    QMdiSubWindow::paintEvent(event);
    // Runs after the paint: it fills the main window's bar, which must not repaint inside
    // this window's paint.
    if (!paintQueued_ && LoadingThread) {
        paintQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            paintQueued_ = false;
            FormPaint();
        });
    }
}

void AnalysisForm::FormPaint() {
    if (!MainForm || !MainForm->ProgressBar)
        return;
    QProgressBar *bar = MainForm->ProgressBar;
    // A bar still at 0 means no step has come yet, so a paint before the first step leaves the
    // indicator running.
    if (!LoadingThread || bar->value() <= 0)
        return;
    // There is one bar: the paint that fills it ends every window's indicator, also that of
    // an earlier window covered by this one before it was ever painted.
    for (QMdiSubWindow *child : MainForm->mdiArea()->subWindowList()) {
        auto *form = qobject_cast<AnalysisForm *>(child);
        if (form && form->LoadingThread) {
            form->LoadingThread->stop();
            form->LoadingThread = nullptr;
        }
    }
    if (LoadingThread) {
        LoadingThread->stop();
        LoadingThread = nullptr;
    }
    // The rest of the bar is filled by the timer, and the loading text is cleared at the end.
    runBarToEnd(bar);
}

void AnalysisForm::FormActivate() {
    if (!MainForm)
        return;
    // Save and undo follow this window's mark each time it becomes active.
    MainForm->SetSaveUndoCommands(Tag == 1);
    MainForm->SetBrowserCommands(false);
}

std::vector<Edit *> AnalysisForm::promptFields() const {
    // The fields whose Modified flag makes FormClose ask to save; edt_fhv and the date picker are
    // not among them.
    return {edt_anaman,  edt_compan,      edt_anatime, edt_FD,    edt_OD,      edt_jurisdict,
            edt_anayear, edt_prodescript, edt_flow,    edt_PHF,   edt_p15flow, edt_lannum,
            edt_width,   edt_shoulder,    edt_pcu,     edt_heavy, edt_fwidth,  edt_carrate};
}

void AnalysisForm::closeEvent(QCloseEvent *event) {
    // close stays false unless FormClose returns true, and in that case the event is ignored and
    // the window stays open.
    bool close = false;
    Application::guarded([&] { close = FormClose(); });
    if (close)
        QMdiSubWindow::closeEvent(event);
    else
        event->ignore();
}

bool AnalysisForm::focusNextPrevChild(bool next) {
    // Hiding a window passes the focus on to the next field: the field the user typed in
    // would commit, and the next keys would land in the field after it. A window that hides
    // only to change its state or place keeps the focus where it is, for when it shows again.
    // A window that closes hides its contents first, while it is still in sight, so the focus
    // leaves them as usual and goes back to the window that remains.
    if (!isVisible())
        return true;
    return QMdiSubWindow::focusNextPrevChild(next);
}

bool AnalysisForm::FormClose() {
    // The report and chart files are removed before any question, so a cancelled close leaves the
    // report missing until RestoreReportFile writes it again.
    TempFolder::remove(ReportPath);
    TempFolder::remove(Paths::chartBitmap());
    TempFolder::remove(Paths::tempFolder() + QStringLiteral("fwsgtmp.bmp"));

    // A change of type or level, or any modified prompt field, is enough to ask.
    bool ask = TypeChanged == 1 || LevelChanged == 1;
    for (const Edit *e : promptFields())
        ask = ask || e->Modified();
    if (ask) {
        Dialogs::beep(Dialogs::Beep::Exclamation);
        const QString text =
            Editions::isEnglish()
                ? QStringLiteral("The file has changed. Save Changes？")
                : QStringLiteral("您要將變更儲存到") + DocumentName + QStringLiteral("嗎？");
        const auto answer =
            Dialogs::messageBox(text, QStringLiteral("QRN RORURAR"), Dialogs::Buttons::YesNoCancel);
        // Cancel keeps the window open; No closes it without saving.
        if (answer == Dialogs::Answer::Cancel)
            return false;
        if (answer == Dialogs::Answer::Yes) {
            // The mark tells afterwards whether the file was written: set it now, since a
            // field's first key changes the text before the window is marked.
            Tag = 1;
            // The window is made active before FileSave is called.
            if (MainForm->mdiArea()->activeSubWindow() != this)
                MainForm->mdiArea()->setActiveSubWindow(this);
            // Closing leaves the field uncommitted, as closing without a save does: its
            // report is gone already.
            const QScopedValueRollback closing(closing_, true);
            MainForm->FileSave();
            // A Tag still non-zero means the save did not happen, so the window stays open.
            if (Tag != 0)
                return false;
        }
    }
    // Each accepted close lowers the main window's count of children still to close by one.
    --MainForm->ChildrenToClose;
    ResetFrameMenus();
    return true;
}

void AnalysisForm::FileListBox1DblClick() {
    const QString path = FileListBox1->FileName();
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();
    // The extension runs from the last dot, dot included, and is matched exactly against ".ZUZ".
    // Example: "a.b.ZUZ" opens as a project; "README" has no extension and goes to the shell.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    if (extension == QLatin1String(".ZUZ"))
        MainForm->OpenProjectFile(this, path);
    else
        Shell::open(path);
}

void AnalysisForm::HContentClick() {
    HtmlHelp::displayContents(HelpPath);
}

void AnalysisForm::HIndexClick() {
    HtmlHelp::displayIndex(HelpPath);
}

void AnalysisForm::HAboutClick() {
    // AboutBox may be null; the click then does nothing.
    if (AboutBox)
        AboutBox->exec();
}

void AnalysisForm::sbox_dataClick() {
    // With focus, the wheel scrolls the data area (see eventFilter).
    sbox_data->setFocus(Qt::MouseFocusReason);
}

bool AnalysisForm::eventFilter(QObject *watched, QEvent *event) {
    // The data area is aligned to the right of the main scroll box, over its whole height.
    if (event->type() == QEvent::Resize && watched == sbox_main->widget() && sbox_data) {
        const QWidget *canvas = sbox_main->widget();
        sbox_data->setGeometry(canvas->width() - dataAreaWidth_, 0, dataAreaWidth_,
                               canvas->height());
    }
    // A wheel event over the data area is always consumed. With focus it moves the scroll bar by
    // the wheel delta, so one notch of 120 moves it 120 up; without focus nothing scrolls.
    if (event->type() == QEvent::Wheel && watched == sbox_data->viewport()) {
        if (sbox_data->hasFocus()) {
            QScrollBar *bar = sbox_data->verticalScrollBar();
            bar->setValue(bar->value() - static_cast<QWheelEvent *>(event)->angleDelta().y());
        }
        return true;
    }
    // Only a left release inside the watched widget counts; a press dragged off it and released
    // outside does nothing.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        QWidget *w = qobject_cast<QWidget *>(watched);
        if (w &&
            (w == sbox_data->viewport() || w == dataCanvas_ || w == panel_basdata ||
             qobject_cast<QGroupBox *>(w)) &&
            w->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
            Application::guarded([this] { sbox_dataClick(); });
    }
    // Every event, handled or not, except the consumed wheel, still goes on to the base class.
    return QMdiSubWindow::eventFilter(watched, event);
}

void AnalysisForm::M_AutoClick() {
    // AutoMode mirrors the tick of M_Auto (the menu toggles an item's tick before this runs).
    const QString caption = QCoreApplication::applicationName();
    // AutoMode 1 switches to manual and enables the compute button; any other value switches to
    // automatic and disables it.
    if (AutoMode == 1) {
        Dialogs::messageBox(tr("本檔案已改為手動模式!"), caption);
        setModeText(tr("[手動模式]：請按[執行計算]鈕進行計算"));
        M_Auto->setChecked(false);
        M_Manual->setChecked(true);
        btn_com->setEnabled(true);
        AutoMode = 0;
    } else {
        Dialogs::messageBox(tr("本檔案已改為自動模式!"), caption);
        setModeText(tr("[自動模式]"));
        M_Auto->setChecked(true);
        M_Manual->setChecked(false);
        btn_com->setEnabled(false);
        AutoMode = 1;
    }
}

void AnalysisForm::setModeText(const QString &text) {
    // 200 pixels, or as wide as a longer text needs.
    QLabel *panel = child_SBarPanels[1];
    panel->setText(text);
    // At least 200 pixels, wider if the text needs it, so the mode text is never cut.
    panel->setFixedWidth(std::max(200, panel->sizeHint().width()));
}

void AnalysisForm::btn_comClick() {
    // Asked for in so many words: say again why nothing is computed.
    flowTableReported_ = false;
    // Compute, then write the report, then mark the window as changed.
    ComputeAnalysis();
    WriteHtmlReport();
    MarkModified();
}

void AnalysisForm::btn_hideClick() {
    btn_openfile->show();
    panel_basdata->hide();
    // The sections are stacked again 5 pixels below the show button.
    stackSections(btn_openfile->y() + btn_openfile->height() + 5);
}

void AnalysisForm::btn_openfileClick() {
    btn_openfile->hide();
    panel_basdata->show();
    // The sections are stacked again 5 pixels below the basic-data panel.
    stackSections(panel_basdata->y() + panel_basdata->height() + 5);
}
