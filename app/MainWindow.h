#pragma once

#include <QHash>
#include <QMainWindow>
#include <QString>

#include "app/MdiTiling.h"
#include "app/RecentFiles.h"
#include "platform/FailureNotice.h"

#include <array>

class AnalysisForm;
class QAction;
class QComboBox;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QToolButton;
class SingleInstance;
class TStatusLine;

// The multiple-document main window: the shared state of the application frame. Child
// windows (analysis and browser windows) are QMdiSubWindow subclasses in mdiArea().
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // Runs the creation steps. False when another instance of this edition already runs:
    // the caller then ends the program without showing this window.
    bool FormCreate();

    // --- members read and written by the other forms ---
    unsigned char OpenedFromFile = 0;
    unsigned char AnalysisType = 0;
    QString FlowTablePath;
    QString WatermarkPath;
    QString RateTablePath;
    QString LogoPath;
    int ChildrenToClose = 0;
    int BrowserCount = 0;
    unsigned char StartShown = 0;
    QProgressBar *ProgressBar = nullptr;
    // The recent project files with the path of their list file ("CVFfile.ini"; empty when
    // it was not in the working folder at start-up).
    RecentFileList RecentFiles;
    QString RecentListPath() const { return RecentFiles.listPath(); }

    // --- components ---
    QMdiArea *mdiArea() const { return mdi_; }
    TStatusLine *StatusLine = nullptr;
    QWidget *SpeedBar = nullptr;

    QMenu *FileMenu = nullptr;
    QAction *FileNewItem = nullptr; // Chinese edition only (null in English)
    QAction *FileOpenItem = nullptr;
    QAction *FileSaveItem = nullptr;
    QAction *FileSaveAsItem = nullptr;
    QAction *FileClose = nullptr;
    QAction *File_line1 = nullptr;
    QAction *FileOutItem = nullptr;
    QAction *FilePreviewItem = nullptr;
    QAction *FilePrintItem = nullptr;
    QAction *File_line2 = nullptr;
    std::array<QAction *, 10> File_history{};
    QAction *Compare = nullptr; // Chinese edition only (null in English)
    QAction *FileExitItem = nullptr;
    QAction *File_line3 = nullptr;

    QMenu *EditMenu = nullptr;
    QAction *EditUndoItem = nullptr;
    QAction *EditCutItem = nullptr;
    QAction *EditCopyItem = nullptr;
    QAction *EditPasteItem = nullptr;

    QMenu *ViewMenu = nullptr;
    QAction *ViewToolbar = nullptr;
    QAction *ViewStatusbar = nullptr;
    QAction *ViewBrowser = nullptr;

    QMenu *WindowMenu = nullptr;
    QMenu *WindowTileItem = nullptr;
    QAction *WindowTitleHor = nullptr;
    QAction *WindowTitleVer = nullptr;
    QAction *WindowCascadeItem = nullptr;
    QAction *WindowArrangeItem = nullptr;

    QToolButton *sbtn_new = nullptr;
    QToolButton *sbtn_open = nullptr;
    QToolButton *sbtn_save = nullptr;
    QToolButton *sbtn_cut = nullptr;
    QToolButton *sbtn_copy = nullptr;
    QToolButton *sbtn_paste = nullptr;
    QToolButton *sbtn_title = nullptr;
    QToolButton *sbtn_caste = nullptr;
    QToolButton *sbtn_arrange = nullptr;
    QToolButton *sbtn_print = nullptr;
    QToolButton *sbtn_vbw = nullptr;
    QToolButton *sbtn_undo = nullptr;
    QToolButton *sbtn_ff = nullptr;
    QToolButton *sbtn_bb = nullptr;
    QToolButton *sbtn_stop = nullptr;
    QToolButton *sbtn_refresh = nullptr;
    QToolButton *sbtn_uhome = nullptr;
    QToolButton *sbtn_search = nullptr;
    QComboBox *cbo_url = nullptr;

    // --- command groups ---
    void SetDocumentCommands(bool shown);
    void SetSaveUndoCommands(bool enabled);
    void SetUndoCommand(bool enabled);
    void SetCutCommand(bool enabled);
    void SetCopyCommand(bool enabled);
    void SetPasteCommand(bool enabled);
    void SetBrowserCommands(bool shown);

    // Status line panels (0: hints and addresses, 1: loading text).
    void SetStatusText(int panel, const QString &text);
    QString StatusText(int panel) const;

    // Child windows.
    int MDIChildCount() const;
    QMdiSubWindow *ActiveMDIChild() const;
    // Adds a child window to the frame and shows it.
    void AddChild(QMdiSubWindow *child);
    // Menus a child window puts into the menu bar while it is the active child.
    void SetChildMenus(QMdiSubWindow *child, const QList<QMenu *> &menus);

    // --- commands ---
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    void FileCloseClick();
    void FilePreviewItemClick();
    void FilePrint();
    void FileOutItemClick();
    void FileExit();
    void AddRecentFile(const QString &path);
    void FillRecentFilesMenu();
    void RebuildRecentFilesMenu();
    void File_historyClick(int n); // n = 1..10
    void CompareClick();
    // Opens a project file in a new child window; false when it was not opened.
    bool OpenProjectFile(QObject *sender, const QString &path);

    // Browser commands (app/MainWindowBrowser.cpp).
    void ViewBrowserClick();
    void sbtn_ffClick();
    void sbtn_bbClick();
    void sbtn_stopClick();
    void sbtn_refreshClick();
    void sbtn_uhomeClick();
    void sbtn_searchClick();
    void cbo_urlKeyPress(QChar key);

    // Edit, window and view commands (app/MainWindowEdit.cpp).
    void EditUndo();
    void EditCut();
    void EditCopy();
    void EditPaste();
    void WindowTitleHorClick();
    void WindowTitleVerClick();
    void WindowCascade();
    void WindowArrange();
    void ViewToolbarClick();
    void ViewStatusbarClick();
    MdiTiling::TileMode TileMode = MdiTiling::TileMode::Vertical;

    void FormPaint();
    void StatusLineResize();
    void ShowHint(const QString &hint);

signals:
    // After a child window was added or removed.
    void childrenChanged();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusLine();
    void connectBrowserCommands();
    void connectEditCommands();
    void tileChildren();
    void updateChildMenus();
    void showRecentFilesMenu(const RecentList::HistoryMenu &menu);
    RecentList::HistoryMenu historyMenu_;
    // Exit writes the list, then closing writes it again: one failure is told once.
    FailureNotice recentListNotice_;
    bool FormClose();
    // Writes the window's project file to its ProjectPath; false (with the reason shown)
    // when nothing was written.
    bool saveWindow(AnalysisForm *window);
    // Asks for a file name and saves the window there.
    void saveWindowAs(AnalysisForm *window);

    QMdiArea *mdi_ = nullptr;
    SingleInstance *instance_ = nullptr;
    QList<QAction *> mergedMenus_;
    QHash<QMdiSubWindow *, QList<QMenu *>> childMenus_;
};

extern TMainForm *MainForm;
