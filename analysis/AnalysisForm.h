#pragma once

#include "analysis/SpeedFlowTables.h"
#include "analysis/operational/InputRules.h"
#include "platform/FailureNotice.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QThread>

#include <array>
#include <atomic>
#include <exception>
#include <functional>
#include <vector>

class Chart;
class Edit;
class QAction;
class QComboBox;
class QDateEdit;
class QFont;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QWidget;
class UpDown;
class WebBrowser;
class TDriveComboBox;
class TDirectoryListBox;
class TFileListBox;
class TFilterComboBox;
namespace HtmlReport {
struct ProjectDataTexts;
}

// The loading indicator of an analysis window: every 100 ms it has the user-interface thread
// write the loading text and advance the main window's progress bar, until it is told to
// stop. It starts itself and frees itself when it ends.
class LoadingIndicatorThread : public QThread {
    Q_OBJECT
public:
    LoadingIndicatorThread();
    // Tells the thread to end (any thread). QThread's own interruption flag reads false again
    // once the thread has finished, so steps still queued then would run: hence our own flag.
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }
    // Runs on the user-interface thread; does nothing once the thread was told to stop.
    void LoadingStep();

signals:
    // After a step has advanced the bar (user-interface thread).
    void stepped();

protected:
    void run() override;

private:
    std::atomic<bool> stopped_{false};
};

// What both analysis windows share: the frame (data area, report view, status bar), the file
// panel, the level-of-service and chart tabs, the project data, the group boxes and their
// common fields, the window's menu, and the behaviour around them (creation steps, loading
// indicator, activation, the close protocol, section navigation, hiding the project data and
// the computing mode). Each window adds its own fields and computation.
class AnalysisForm : public QMdiSubWindow {
    Q_OBJECT
public:
    ~AnalysisForm() override;

    // --- members ---
    ::RateTable RateTable;
    QString HelpPath;
    QString ProjectPath;
    QString DocumentName;
    QString ReportPath;
    std::array<float, 35> TableFlow{};
    std::array<float, 35> TableSpeed2{};
    std::array<float, 35> TableSpeed3{};
    float ServiceFlow = 1600;
    unsigned char LevelChanged = 0;
    unsigned char TypeChanged = 0;
    unsigned char SaveAsCancelled = 0;
    QComboBox *QuickNavigation = nullptr;
    unsigned char AutoMode = 1;
    // The modified mark: 1 while the window holds unsaved changes.
    int Tag = 0;
    // This window's loading indicator while it runs.
    QPointer<LoadingIndicatorThread> LoadingThread;
    // True while the main window fills the fields from a project file: the fields' own
    // reactions then leave the report and the chart, which the open makes once it is done.
    bool fillingFromFile = false;

    // --- frame ---
    QScrollArea *sbox_main = nullptr;
    QSplitter *split_main = nullptr;
    WebBrowser *CppWeb = nullptr;
    QStatusBar *child_SBar = nullptr;
    std::array<QLabel *, 2> child_SBarPanels{};
    QLabel *lab_fast = nullptr;

    // --- file panel ---
    QFrame *panel_file = nullptr;
    TDriveComboBox *DriveComboBox1 = nullptr;
    TDirectoryListBox *DirectoryListBox1 = nullptr;
    TFileListBox *FileListBox1 = nullptr;
    TFilterComboBox *FilterComboBox1 = nullptr;

    // --- level-of-service and chart tabs ---
    QTabWidget *page_los = nullptr;
    QWidget *tab_los = nullptr;
    QGroupBox *gbox_los = nullptr;
    QWidget *tab_chart = nullptr;
    Chart *Chart2 = nullptr;
    QLabel *lab_overflow = nullptr;

    // --- data area ---
    QScrollArea *sbox_data = nullptr;
    QLabel *panel_title = nullptr;
    QPushButton *btn_openfile = nullptr;
    QFrame *panel_basdata = nullptr;
    QGroupBox *gbox_geo = nullptr;
    QGroupBox *gbox_fhv = nullptr;
    QGroupBox *gbox_flow = nullptr;
    QGroupBox *gbox_result = nullptr;
    QPushButton *btn_com = nullptr;

    // project data
    Edit *edt_anaman = nullptr;
    Edit *edt_compan = nullptr;
    Edit *edt_jurisdict = nullptr;
    Edit *edt_anatime = nullptr;
    Edit *edt_FD = nullptr;
    Edit *edt_OD = nullptr;
    QDateEdit *DateTimePicker = nullptr;
    Edit *edt_anayear = nullptr;
    Edit *edt_prodescript = nullptr;
    QPushButton *btn_hide = nullptr;

    // the common numeric fields, their up-downs and value labels
    Edit *edt_lannum = nullptr;
    Edit *edt_width = nullptr;
    Edit *edt_shoulder = nullptr;
    Edit *edt_fwidth = nullptr;
    Edit *edt_pcu = nullptr;
    Edit *edt_heavy = nullptr;
    Edit *edt_fhv = nullptr;
    Edit *edt_flow = nullptr;
    Edit *edt_PHF = nullptr;
    Edit *edt_p15flow = nullptr;
    Edit *edt_carrate = nullptr;
    UpDown *UD_lannum = nullptr;
    UpDown *UD_width = nullptr;
    UpDown *UD_shoulder = nullptr;
    UpDown *UD_pcu = nullptr;
    UpDown *UD_heavy = nullptr;
    UpDown *UD_PHF = nullptr;
    UpDown *UD_carrate = nullptr;
    QLabel *lab_frateshow = nullptr;
    QLabel *lab_inner = nullptr;
    QLabel *lab_frashow = nullptr;
    QLabel *lab_denshow = nullptr;
    QLabel *lab_levshow = nullptr;
    QLabel *lab_avsshow = nullptr;
    QLabel *lab_occshow = nullptr;

    // --- the window's menu, merged into the main window's menu bar while active ---
    QWidget *MainMenu1 = nullptr;
    QMenu *MMenu = nullptr;
    QAction *M_Manual = nullptr;
    QAction *M_Auto = nullptr;
    QMenu *HMenu = nullptr;
    QAction *HContent = nullptr;
    QAction *HIndex = nullptr;
    QAction *H_line1 = nullptr;
    QAction *HAbout = nullptr;

    // --- operations ---
    void MarkModified();
    void ResetFrameMenus();
    void CreateQuickNavigation();
    void QuickNavigationChange();
    void FormPaint();
    void FormActivate();
    void FileListBox1DblClick();
    void HContentClick();
    void HIndexClick();
    void HAboutClick();
    void sbox_dataClick();
    void M_AutoClick();
    void btn_comClick();
    void btn_hideClick();
    void btn_openfileClick();

    // --- the shared fields' handlers (each window adds those of its own fields) ---
    void edt_anamanClick();
    void edt_anamanMouseUp();
    void edt_anamanExit();
    void edt_anamanKeyDown(int key);
    void edt_companClick();
    void edt_companMouseUp();
    void edt_companExit();
    void edt_companKeyDown(int key);
    void edt_jurisdictClick();
    void edt_jurisdictMouseUp();
    void edt_jurisdictExit();
    void edt_jurisdictKeyDown(int key);
    void edt_anatimeClick();
    void edt_anatimeMouseUp();
    void edt_anatimeExit();
    void edt_anatimeKeyDown(int key);
    void edt_FDClick();
    void edt_FDMouseUp();
    void edt_FDExit();
    void edt_FDKeyDown(int key);
    void edt_ODClick();
    void edt_ODMouseUp();
    void edt_ODExit();
    void edt_ODKeyDown(int key);
    void edt_anayearClick();
    void edt_anayearMouseUp();
    void edt_anayearExit();
    void edt_anayearKeyDown(int key);
    void edt_prodescriptClick();
    void edt_prodescriptMouseUp();
    void edt_prodescriptExit();
    void edt_prodescriptKeyDown(int key);
    void edt_lannumClick();
    void edt_lannumMouseUp();
    void edt_lannumExit();
    void edt_lannumKeyDown(int key);
    void edt_widthClick();
    void edt_widthMouseUp();
    void edt_widthExit();
    void edt_widthKeyDown(int key);
    void edt_shoulderClick();
    void edt_shoulderMouseUp();
    void edt_shoulderExit();
    void edt_shoulderKeyDown(int key);
    void edt_fwidthClick();
    void edt_fwidthMouseUp();
    void edt_fwidthExit();
    void edt_fwidthKeyDown(int key);
    void edt_pcuClick();
    void edt_pcuMouseUp();
    void edt_pcuExit();
    void edt_pcuKeyDown(int key);
    void edt_heavyClick();
    void edt_heavyMouseUp();
    void edt_heavyExit();
    void edt_heavyKeyDown(int key);
    void edt_fhvClick();
    void edt_fhvMouseUp();
    void edt_fhvExit();
    void edt_fhvKeyDown(int key);
    void edt_flowClick();
    void edt_flowMouseUp();
    void edt_flowExit();
    void edt_flowKeyDown(int key);
    void edt_PHFClick();
    void edt_PHFMouseUp();
    void edt_PHFExit();
    void edt_PHFKeyDown(int key);
    void edt_p15flowClick();
    void edt_p15flowMouseUp();
    void edt_p15flowExit();
    void edt_p15flowKeyDown(int key);
    void edt_carrateClick();
    void edt_carrateMouseUp();
    void edt_carrateExit();
    void edt_carrateKeyDown(int key);
    void UD_lannumClick();
    void UD_widthClick();
    void UD_shoulderClick();
    void UD_pcuClick();
    void UD_heavyClick();
    void UD_PHFClick();
    void UD_carrateClick();
    void DateTimePickerChange();
    void DateTimePickerKeyDown(int key);

    // Each window's own computation and report.
    virtual void ComputeAnalysis() = 0;
    virtual void WriteHtmlReport() = 0;
    // Writes the report on screen into its file again when the file is gone (a start of the
    // other edition empties the report folder): export and print read the file.
    void RestoreReportFile();

    // Every input field of the window, in the order in which the Edit commands address them.
    virtual std::vector<Edit *> editFields() const;
    // The descriptive text fields of the project data; the other input fields take numbers.
    std::vector<Edit *> descriptiveFields() const;
    // A click or mouse-up in an input field sets the main window's Paste by the clipboard and
    // its Cut and Copy by the field's selection; typing and keyboard selection do not.
    void UpdateClipboardCommands(Edit *field);
    // A click: in the Chinese edition a descriptive field asks for Chinese input again first.
    void FieldClick(Edit *field);

    // The first input field of the window's tab order: it takes the focus, its text selected
    // as when tabbing into it, when the window is created or a project is opened into it.
    virtual Edit *firstInputField() const { return edt_anaman; }
    void focusFirstInputField();
    // Commits the input field that holds the focus as leaving it would, so that a save,
    // print or export takes what the user typed there.
    void CommitFocusedField();

    // The section targets of the navigation box, in item order.
    const std::vector<QWidget *> &navigationTargets() const { return navTargets_; }

protected:
    AnalysisForm();

    // The one rule behind the field handlers: the input rules' effects, replayed in order.
    // A write that sets off a computation (edt_flow's change) and fails stops the replay there.
    virtual InputRules::Window inputWindow() const = 0;
    InputRules::FormState formState() const;
    void commitKey(InputRules::Control field, int key);
    void projectDataKey(InputRules::Control field, int key);
    void clickUpDown(InputRules::Control upDown);
    void replay(const InputRules::Outcome &outcome);
    int replaying_ = 0;

    // Binds a field's click, mouse-up, exit and key-down, and an up-down's click, to the
    // window's named handlers; each runs guarded, and an exit commits only when the user
    // moves to another control.
    template <typename Form>
    void connectField(Edit *e, void (Form::*click)(), void (Form::*mouseUp)(), void (Form::*exit)(),
                      void (Form::*keyDown)(int)) {
        auto *form = static_cast<Form *>(this);
        connectField(
            e, [form, click] { (form->*click)(); }, [form, mouseUp] { (form->*mouseUp)(); },
            [form, exit] { (form->*exit)(); }, [form, keyDown](int key) { (form->*keyDown)(key); });
    }
    void connectField(Edit *e, std::function<void()> click, std::function<void()> mouseUp,
                      std::function<void()> exit, std::function<void(int)> keyDown);
    template <typename Form> void connectUpDown(UpDown *u, void (Form::*click)()) {
        auto *form = static_cast<Form *>(this);
        connectUpDown(u, [form, click] { (form->*click)(); });
    }
    void connectUpDown(UpDown *u, std::function<void()> click);
    // Binds the shared fields, up-downs and the date picker to the handlers above.
    void connectSharedFieldHandlers();
    std::exception_ptr flowChangeError_;
    // Each field's exit handler, for a commit that the main window's commands ask for.
    std::vector<std::pair<const Edit *, std::function<void()>>> exitHandlers_;
    // While the close protocol runs: a closing window commits nothing.
    bool closing_ = false;

    // The input method a field asks for when it has the focus. Qt offers hints only, with no
    // language and no width: Chinese is "no restriction", both alphanumeric modes prefer
    // Latin input.
    enum class ImeMode { DontCare, Chinese, SAlpha, Alpha };
    void setImeMode(Edit *field, ImeMode mode);

    // Creation steps that both windows share.
    void startLoadingIndicator(LoadingIndicatorThread *thread);
    void bindHelp();
    void enableDocumentCommands();
    // Claims the report file name (created empty) in the temporary folder.
    void makeReportPath();
    // Rewrites the report file with the page and shows it; a file that cannot be written
    // keeps what it held, and the user is told once.
    void showReport(const QString &page);
    // The project data as the report shows them.
    void fillProjectData(HtmlReport::ProjectDataTexts &texts) const;
    FailureNotice reportNotice_;
    QString reportPage_;
    // The chart bitmap is rewritten at every redraw: a failure is told once, like the report's.
    FailureNotice chartNotice_;
    // Reads the speed–flow table into TableFlow, TableSpeed2, TableSpeed3; false (with its
    // message shown) when the table cannot be used.
    bool readSpeedFlowTable();
    // The speed–flow table as read; without it nothing is computed or drawn.
    SpeedFlowTableFile flowTable_;
    // True with a usable speed–flow table; else shows why there is none (the first time
    // only) and returns false.
    bool requireSpeedFlowTable();
    bool flowTableReported_ = false;
    // RateTable := LoadRateTable; a missing table shows its message and creation goes on.
    void loadRateTable();

    // The input fields whose modified flag makes the close prompt ask, in test order.
    virtual std::vector<Edit *> promptFields() const;
    // The groups stacked below the project data by hide and show.
    virtual void stackSections(int anchorBottom) = 0;

    // Section navigation: targets (items 0..n-1) and the Tag value at which the Chinese
    // edition's box acts.
    void setNavigationTargets(std::vector<QWidget *> targets) { navTargets_ = std::move(targets); }
    int navigationActsAtTag_ = 0;
    // Width of the data area, which stands at the right of the main scroll box.
    int dataAreaWidth_ = 720;

    // Layout helpers for the subclasses.
    QLabel *addLabel(QWidget *parent, const QString &text, const QRect &geometry,
                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    QLabel *valueLabel(QWidget *parent, const char *name, const QString &caption,
                       const QRect &geometry, bool result);
    // Places a numeric field with its label, optional up-down and unit in a group row.
    void placeField(QWidget *group, int top, const QString &label, Edit *field, UpDown *upDown,
                    const QString &unit, int labelWidth, int fieldWidth);
    static void setHint(QWidget *widget, const QString &hint);
    // The width of a label's longest word: words part at blanks, and a name ends before its
    // symbol in brackets ("車道寬與路肩寬調整因素(fw)" has two).
    static int widestWord(const QFont &font, const QString &label);
    // A caption that wraps to more lines than its label holds grows around its middle, so
    // that long captions stay whole in any font.
    static void fitWrappedLabels(QWidget *group);
    static void setColour(QWidget *widget, const QColor &colour);
    QWidget *dataCanvas() const { return dataCanvas_; }

    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // A change of the window's state or place (restore, maximise, tiling, switching windows)
    // hides and shows the window; the focus stays meanwhile in the field that has it.
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFrame();
    void buildFilePanel(QWidget *canvas);
    void buildTabs(QWidget *canvas);
    void buildDataArea();
    void buildProjectData();
    void buildCommonFields();
    void buildMenu();
    // The input methods of the common fields (a window changes its own afterwards).
    void applyImeModes();
    void setSectionColours(QWidget *target);
    // The mode text in panel 1 of child_SBar.
    void setModeText(const QString &text);
    bool FormClose();

    QWidget *dataCanvas_ = nullptr;
    std::vector<QWidget *> navTargets_;
    bool paintQueued_ = false;
};
