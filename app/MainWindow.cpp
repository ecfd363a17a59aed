/*
 * Builds the main frame's menus, fixed tool bar and status line, and keeps their commands in step
 * with the child windows of the multiple-document area. Every command handler runs through
 * guarded, so an exception reaches the application's exception box. The constructor builds the
 * menus and the tool bar before connecting the browser commands, because those connections use
 * controls from both. Child windows register through AddChild and may lend menus through
 * SetChildMenus. Activating or destroying a child rebuilds the merged menu bar, and status tips
 * from any control end up in status line panel 0.
 */
#include "app/MainWindow.h"

#include "app/StatusLine.h"
#include "app/ToolBarPictures.h"
#include "platform/Application.h"
#include "platform/Edition.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

// Set by the constructor; the destructor clears it only while it still points at the window being
// destroyed.
TMainForm *MainForm = nullptr;

namespace {

// Handlers run guarded: an exception (a text that does not convert) goes to the exception
// box instead of through Qt's signal code.
template <typename F> auto guarded(F body) {
    // The body is copied into the returned lambda, so captured pointers such as this must outlive
    // the connection that holds it.
    return [body] { Application::guarded(body); };
}

// A hint "short|long" shows the short part as tool tip and the long part on the status
// line; a hint without "|" is used whole for both.
void applyHint(QWidget *widget, const QString &hint) {
    // Only the first "|" splits the hint: "存檔|儲存分析專案數值與結果" gives tool tip "存檔" and the rest as
    // status tip, while "|列印分析專案結果" (bar = 0) gives an empty tool tip and the whole remainder as
    // status tip.
    const int bar = hint.indexOf(QLatin1Char('|'));
    widget->setToolTip(bar < 0 ? hint : hint.left(bar));
    widget->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

// Same split as the widget overload, for menu actions.
void applyHint(QAction *action, const QString &hint) {
    const int bar = hint.indexOf(QLatin1Char('|'));
    action->setToolTip(bar < 0 ? hint : hint.left(bar));
    action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

} // namespace

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent), mdi_(new QMdiArea(this)) {
    MainForm = this;
    setObjectName(QStringLiteral("MainForm"));
    setCentralWidget(mdi_);
    setWindowTitle(tr("QRN-Vantora基本路段服務分析"));
    mdi_->setObjectName(QStringLiteral("ClientArea"));
    // Order matters: connectBrowserCommands reaches ViewBrowser from the menus and sbtn_vbw, the
    // navigation buttons and cbo_url from the tool bar, so both must exist first.
    buildMenus();
    buildToolBar();
    buildStatusLine();
    connectBrowserCommands();
    connectEditCommands();
    // Switching the active child swaps the child's lent menus in the menu bar.
    connect(mdi_, &QMdiArea::subWindowActivated, this, guarded([this] { updateChildMenus(); }));
}

TMainForm::~TMainForm() {
    // Child windows still alive must not call back into a half-destroyed frame.
    disconnect(mdi_, nullptr, this, nullptr);
    // Child windows are QObject children of the area and are destroyed only after this body, so
    // their destroyed signals would otherwise run AddChild's lambda against a frame already half
    // gone.
    for (QMdiSubWindow *child : mdi_->subWindowList())
        disconnect(child, nullptr, this, nullptr);
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::buildMenus() {
    // The English edition has no New and no Compare item (both stay null), and its File_line3 sits
    // before Exit instead of after it.
    const bool english = Editions::isEnglish();
    // An empty shortcut is left unset, so items without one get no key binding.
    auto action = [this](QMenu *menu, const char *name, const QString &caption,
                         const QKeySequence &shortcut = {}) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (!shortcut.isEmpty())
            a->setShortcut(shortcut);
        return a;
    };
    auto separator = [](QMenu *menu, const char *name) {
        QAction *a = menu->addSeparator();
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };

    FileMenu = menuBar()->addMenu(tr("檔案(&F)"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    if (!english) {
        FileNewItem =
            action(FileMenu, "FileNewItem", tr("開新檔案(&N)"), QKeySequence(Qt::CTRL | Qt::Key_N));
        connect(FileNewItem, &QAction::triggered, this, guarded([this] { FileNew(); }));
    }
    FileOpenItem =
        action(FileMenu, "FileOpenItem", tr("開啟舊檔(&O)"), QKeySequence(Qt::CTRL | Qt::Key_O));
    FileSaveItem =
        action(FileMenu, "FileSaveItem", tr("儲存檔案(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S));
    FileSaveAsItem = action(FileMenu, "FileSaveAsItem", tr("另存新檔(&A)"));
    FileClose = action(FileMenu, "FileClose", tr("關閉視窗(&C)"));
    applyHint(FileClose, tr("關閉以開啟的分析專案"));
    File_line1 = separator(FileMenu, "File_line1");
    FileOutItem = action(FileMenu, "FileOutItem", tr("輸出到檔案..."));
    FilePreviewItem = action(FileMenu, "FilePreviewItem", tr("預覽列印"));
    FilePrintItem =
        action(FileMenu, "FilePrintItem", tr("列印(&P)..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    applyHint(FilePrintItem, tr("|列印分析專案結果"));
    File_line2 = separator(FileMenu, "File_line2");
    // Ten hidden, captionless history slots named File_history1 to File_history10; the handler
    // receives the 1-based slot number, so slot index 0 calls File_historyClick(1).
    for (int i = 0; i < 10; ++i) {
        QAction *h = FileMenu->addAction(QString());
        h->setObjectName(QStringLiteral("File_history%1").arg(i + 1));
        h->setVisible(false);
        File_history[size_t(i)] = h;
        // i is captured by value, so each slot keeps its own number after the loop ends.
        connect(h, &QAction::triggered, this, guarded([this, i] { File_historyClick(i + 1); }));
    }
    if (english)
        File_line3 = separator(FileMenu, "File_line3");
    if (!english) {
        Compare = action(FileMenu, "Compare", tr("案例比較"));
        connect(Compare, &QAction::triggered, this, guarded([this] { CompareClick(); }));
    }
    FileExitItem =
        action(FileMenu, "FileExitItem", tr("離開(&E)"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The English hint has no "|", so "Exit" serves as both tool tip and status tip.
    applyHint(FileExitItem,
              english ? QStringLiteral("Exit") : QStringLiteral("|離開 Vantora 基本路段服務分析"));
    if (!english)
        File_line3 = separator(FileMenu, "File_line3");
    // File_line3 is assigned in both editions before this line, so it is never null here; it
    // starts hidden.
    File_line3->setVisible(false);

    connect(FileOpenItem, &QAction::triggered, this, guarded([this] { FileOpen(); }));
    connect(FileSaveItem, &QAction::triggered, this, guarded([this] { FileSave(); }));
    connect(FileSaveAsItem, &QAction::triggered, this, guarded([this] { FileSaveAs(); }));
    connect(FileClose, &QAction::triggered, this, guarded([this] { FileCloseClick(); }));
    connect(FileOutItem, &QAction::triggered, this, guarded([this] { FileOutItemClick(); }));
    connect(FilePreviewItem, &QAction::triggered, this,
            guarded([this] { FilePreviewItemClick(); }));
    connect(FilePrintItem, &QAction::triggered, this, guarded([this] { FilePrint(); }));
    connect(FileExitItem, &QAction::triggered, this, guarded([this] { FileExit(); }));

    EditMenu = menuBar()->addMenu(tr("編輯(&E)"));
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    EditUndoItem =
        action(EditMenu, "EditUndoItem", tr("復原(&U)"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    applyHint(EditUndoItem, tr("|復原修改內容"));
    // The separator is not stored, so nothing can hide it later.
    separator(EditMenu, "Edit_line1");
    EditCutItem =
        action(EditMenu, "EditCutItem", tr("剪下(&T)"), QKeySequence(Qt::CTRL | Qt::Key_X));
    applyHint(EditCutItem, tr("|剪下"));
    EditCopyItem =
        action(EditMenu, "EditCopyItem", tr("複製(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C));
    applyHint(EditCopyItem, tr("|複製"));
    EditPasteItem =
        action(EditMenu, "EditPasteItem", tr("貼上(&P)"), QKeySequence(Qt::CTRL | Qt::Key_V));
    applyHint(EditPasteItem, tr("|貼上"));

    ViewMenu = menuBar()->addMenu(tr("檢視(&V)"));
    ViewMenu->setObjectName(QStringLiteral("ViewMenu"));
    ViewToolbar = action(ViewMenu, "ViewToolbar", tr("&工具列"));
    ViewToolbar->setCheckable(true);
    // Both view toggles start checked to match the tool bar and status line, which are shown at
    // start.
    ViewToolbar->setChecked(true);
    ViewStatusbar = action(ViewMenu, "ViewStatusbar", tr("&狀態列"));
    ViewStatusbar->setCheckable(true);
    ViewStatusbar->setChecked(true);
    separator(ViewMenu, "View_line1");
    // Connected in connectBrowserCommands together with the tool bar's computer button.
    ViewBrowser =
        action(ViewMenu, "ViewBrowser", tr("檔案瀏覽視窗(&B)"), QKeySequence(Qt::CTRL | Qt::Key_B));

    WindowMenu = menuBar()->addMenu(tr("視窗(&W)"));
    WindowMenu->setObjectName(QStringLiteral("WindowMenu"));
    // A submenu: its hint has to go on the submenu's own menu action.
    WindowTileItem = WindowMenu->addMenu(tr("&依標題排列"));
    WindowTileItem->setObjectName(QStringLiteral("WindowTileItem"));
    if (!english)
        applyHint(WindowTileItem->menuAction(), QStringLiteral("|依標題排列所有視窗"));
    WindowTitleHor = action(WindowTileItem, "WindowTitleHor", tr("&水平排列"));
    WindowTitleVer = action(WindowTileItem, "WindowTitleVer", tr("&垂直排列"));
    WindowCascadeItem = action(WindowMenu, "WindowCascadeItem", tr("&排列顯示"));
    WindowArrangeItem = action(WindowMenu, "WindowArrangeItem", tr("&並列顯示"));
    if (!english) {
        applyHint(WindowCascadeItem, QStringLiteral("|分割顯示所有視窗"));
        applyHint(WindowArrangeItem, QStringLiteral("|陳列最小化視窗"));
        // The Chinese edition's window menu lists the open child windows.
        connect(WindowMenu, &QMenu::aboutToShow, this, [this] {
            // The list is rebuilt on every opening: entries tagged windowListEntry from the last
            // opening, the separator included, are removed first.
            for (QAction *a : WindowMenu->actions())
                if (a->property("windowListEntry").toBool())
                    WindowMenu->removeAction(a), a->deleteLater();
            const auto children = mdi_->subWindowList();
            // With no child windows nothing is added, not even the separator.
            if (children.isEmpty())
                return;
            QAction *sep = WindowMenu->addSeparator();
            sep->setProperty("windowListEntry", true);
            int n = 0;
            for (QMdiSubWindow *child : children) {
                // A path's "&" is no mnemonic.
                QString title = child->windowTitle();
                // A title "A&B" becomes "&1 A&&B", shown as "1 A&B" with 1 as its mnemonic.
                title.replace(QLatin1Char('&'), QStringLiteral("&&"));
                QAction *a = WindowMenu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(title));
                a->setProperty("windowListEntry", true);
                a->setCheckable(true);
                // Only the active child's entry carries a check mark.
                a->setChecked(child == mdi_->activeSubWindow());
                connect(a, &QAction::triggered, this,
                        [this, child] { mdi_->setActiveSubWindow(child); });
            }
        });
    }
}

void TMainForm::buildToolBar() {
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("SpeedBarTool"));
    bar->setMovable(false);
    bar->setFloatable(false);
    // Hiding the toggle action keeps the fixed bar out of the frame's context menu.
    bar->toggleViewAction()->setVisible(false);
    SpeedBar = new QWidget(bar);
    SpeedBar->setObjectName(QStringLiteral("SpeedBar"));
    SpeedBar->setFixedHeight(33);
    // 940 pixels hold the rightmost control, the address box, which ends at 544 + 385 = 929.
    SpeedBar->setMinimumWidth(940);
    bar->addWidget(SpeedBar);
    addToolBar(Qt::TopToolBarArea, bar);

    using ToolBarPictures::Picture;
    auto button = [this](const char *name, int left, const QString &hint, Picture picture) {
        auto *b = new QToolButton(SpeedBar);
        b->setObjectName(QString::fromLatin1(name));
        // Buttons sit at absolute positions, 25 pixels apart, with extra gaps between command
        // groups (for example 58 to 88 between save and cut).
        b->setGeometry(left, 4, 25, 25);
        b->setAutoRaise(true);
        b->setIcon(ToolBarPictures::icon(picture));
        b->setFocusPolicy(Qt::NoFocus);
        applyHint(b, hint);
        return b;
    };
    sbtn_new = button("sbtn_new", 8, tr("開新檔案|開啟一個新的分析專案"), Picture::New);
    sbtn_open = button("sbtn_open", 33, tr("開啟舊檔|開啟已存檔的分析專案"), Picture::Open);
    sbtn_save = button("sbtn_save", 58, tr("存檔|儲存分析專案數值與結果"), Picture::Save);
    sbtn_cut = button("sbtn_cut", 88, tr("剪下|剪下"), Picture::Cut);
    sbtn_copy = button("sbtn_copy", 113, tr("複製|複製"), Picture::Copy);
    sbtn_paste = button("sbtn_paste", 138, tr("貼上|貼上"), Picture::Paste);
    sbtn_title =
        button("sbtn_title", 168, tr("依標題排列|依標題垂直排列"), Picture::TileVertically);
    sbtn_caste = button("sbtn_caste", 193, tr("並排顯示|並排顯示"), Picture::Cascade);
    sbtn_arrange = button("sbtn_arrange", 218, tr("視窗陳列|視窗陳列"), Picture::ArrangeIcons);
    sbtn_print = button("sbtn_print", 248, tr("列印|列印分析報表"), Picture::Print);
    sbtn_vbw =
        button("sbtn_vbw", 273, tr("開啟我的電腦|瀏覽我的電腦或開啟網頁"), Picture::Computer);
    sbtn_undo = button("sbtn_undo", 298, tr("復原|復原"), Picture::Undo);
    sbtn_ff = button("sbtn_ff", 376, tr("前一頁|前一頁"), Picture::Back);
    sbtn_bb = button("sbtn_bb", 401, tr("後一頁|後一頁"), Picture::Forward);
    sbtn_stop = button("sbtn_stop", 426, tr("停止載入|停止載入"), Picture::Stop);
    sbtn_refresh = button("sbtn_refresh", 451, tr("重新整理|重新整理"), Picture::Refresh);
    sbtn_uhome = button("sbtn_uhome", 476, tr("IE首頁|IE首頁"), Picture::Home);
    sbtn_search = button("sbtn_search", 504, tr("搜尋|搜尋"), Picture::Search);
    cbo_url = new QComboBox(SpeedBar);
    cbo_url->setObjectName(QStringLiteral("cbo_url"));
    cbo_url->setEditable(true);
    cbo_url->setGeometry(544, 6, 385, 22);
    applyHint(cbo_url, tr("網址列|網址列"));
    // The browser commands are disabled and invisible at design.
    for (QWidget *w : std::initializer_list<QWidget *>{sbtn_ff, sbtn_bb, sbtn_stop, sbtn_refresh,
                                                       sbtn_uhome, sbtn_search, cbo_url}) {
        w->setEnabled(false);
        w->setVisible(false);
    }

    connect(sbtn_new, &QToolButton::clicked, this, guarded([this] { FileNew(); }));
    connect(sbtn_open, &QToolButton::clicked, this, guarded([this] { FileOpen(); }));
    connect(sbtn_save, &QToolButton::clicked, this, guarded([this] { FileSave(); }));
    connect(sbtn_print, &QToolButton::clicked, this, guarded([this] { FilePrint(); }));
}

void TMainForm::buildStatusLine() {
    StatusLine = new TStatusLine(this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    setStatusBar(StatusLine);
    // Each resize of the status line moves the progress bar back over panel 0.
    connect(StatusLine, &TStatusLine::resized, this, guarded([this] { StatusLineResize(); }));
}

void TMainForm::SetDocumentCommands(bool shown) {
    // Hiding the whole Edit and Window menus goes through their menu actions; the actions are both
    // disabled and hidden.
    for (QAction *a : {FileSaveItem, FileSaveAsItem, FileClose, FilePreviewItem, FilePrintItem,
                       EditMenu->menuAction(), WindowMenu->menuAction()}) {
        a->setEnabled(shown);
        a->setVisible(shown);
    }
    // Tool bar buttons are only disabled, never hidden, so the bar's layout does not change.
    for (QToolButton *b : {sbtn_save, sbtn_print, sbtn_title, sbtn_caste, sbtn_arrange})
        b->setEnabled(shown);
    // Edit buttons are switched off on hiding but not switched on on showing; SetCutCommand and
    // its siblings enable them one by one.
    if (!shown)
        for (QToolButton *b : {sbtn_undo, sbtn_cut, sbtn_copy, sbtn_paste})
            b->setEnabled(false);
}

void TMainForm::SetSaveUndoCommands(bool enabled) {
    FileSaveItem->setEnabled(enabled);
    sbtn_save->setEnabled(enabled);
    // Save and undo are enabled or disabled as a pair; undo alone goes through SetUndoCommand.
    SetUndoCommand(enabled);
}

void TMainForm::SetUndoCommand(bool enabled) {
    EditUndoItem->setEnabled(enabled);
    sbtn_undo->setEnabled(enabled);
}

void TMainForm::SetCutCommand(bool enabled) {
    EditCutItem->setEnabled(enabled);
    sbtn_cut->setEnabled(enabled);
}

void TMainForm::SetCopyCommand(bool enabled) {
    EditCopyItem->setEnabled(enabled);
    sbtn_copy->setEnabled(enabled);
}

void TMainForm::SetPasteCommand(bool enabled) {
    EditPasteItem->setEnabled(enabled);
    sbtn_paste->setEnabled(enabled);
}

void TMainForm::SetBrowserCommands(bool shown) {
    // The same seven controls that buildToolBar hides at start, shown and enabled together.
    for (QWidget *w : std::initializer_list<QWidget *>{sbtn_ff, sbtn_bb, sbtn_stop, sbtn_refresh,
                                                       sbtn_uhome, sbtn_search, cbo_url}) {
        w->setEnabled(shown);
        w->setVisible(shown);
    }
}

void TMainForm::SetStatusText(int panel, const QString &text) {
    StatusLine->setPanelText(panel, text);
}

QString TMainForm::StatusText(int panel) const {
    return StatusLine->panelText(panel);
}

int TMainForm::MDIChildCount() const {
    // The area's list size is a qsizetype and is narrowed to int.
    return int(mdi_->subWindowList().size());
}

QMdiSubWindow *TMainForm::ActiveMDIChild() const {
    return mdi_->activeSubWindow();
}

void TMainForm::AddChild(QMdiSubWindow *child) {
    mdi_->addSubWindow(child);
    // The child is only used as a hash key here; its menus are forgotten and the menu bar rebuilt
    // without them.
    connect(child, &QObject::destroyed, this, [this, child] {
        childMenus_.remove(child);
        updateChildMenus();
        emit childrenChanged();
    });
    child->show();
    // Emitted once the child is shown, so listeners see it in the area.
    emit childrenChanged();
}

void TMainForm::SetChildMenus(QMdiSubWindow *child, const QList<QMenu *> &menus) {
    // Replaces any menus given earlier for the same child.
    childMenus_[child] = menus;
    updateChildMenus();
}

void TMainForm::updateChildMenus() {
    // Menus merged for the previously active child are taken out first; removing their actions
    // leaves the menus themselves alive.
    for (QAction *a : std::as_const(mergedMenus_))
        menuBar()->removeAction(a);
    mergedMenus_.clear();
    QMdiSubWindow *active = mdi_->activeSubWindow();
    const auto it = childMenus_.constFind(active);
    // With no active child, or one that lent no menus, the bar keeps only the frame's own menus.
    if (!active || it == childMenus_.constEnd())
        return;
    for (QMenu *menu : *it) {
        // Each lent menu goes just before the Window menu, in list order: menus [A, B] give File,
        // Edit, View, A, B, Window.
        menuBar()->insertAction(WindowMenu->menuAction(), menu->menuAction());
        mergedMenus_ << menu->menuAction();
    }
}

void TMainForm::StatusLineResize() {
    if (!ProgressBar)
        return;
    // The bar takes panel 0's position and height but its width from panelWidth(0).
    const QRect r = StatusLine->panelRect(0);
    ProgressBar->setGeometry(r.left(), r.top(), StatusLine->panelWidth(0), r.height());
    // Raised so the panel's text does not draw over it.
    ProgressBar->raise();
}

void TMainForm::ShowHint(const QString &hint) {
    SetStatusText(0, hint);
}

bool TMainForm::event(QEvent *event) {
    // Hints reach the main window as status tips; they go to panel 0.
    if (event->type() == QEvent::StatusTip) {
        // Returning true keeps QMainWindow from showing the tip itself as a temporary status bar
        // message over the panels.
        ShowHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event) {
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // The start dialog comes up on the first paint, once the frame is on screen.
    if (StartShown == 0)
        QTimer::singleShot(0, this, guarded([this] { FormPaint(); }));
}
