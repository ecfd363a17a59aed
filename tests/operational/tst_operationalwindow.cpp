/*
 * GUI tests for the operational analysis child window inside the main window. Each test builds a
 * Frame, which opens a window through the analysis-type dialog's OK. It then drives fields, menus
 * and buttons and checks widget state, status panels, the main window's commands, and the report
 * file in the temp folder with the page the web view shows. The dialog and file doubles record
 * message boxes, beeps and save requests, and tests queue answers on them. Editions are switched
 * per test with EditionScope, and some tests set up disk trouble: a file-size limit, a full tmpfs,
 * or a FIFO or folder in a table's place.
 */
#include "analysis/AnalysisFormFilePanel.h"
#include "analysis/HtmlReport.h"
#include "analysis/operational/OperationalWindow.h"
#include "app/About.h"
#include "app/AnalysisTypeDialog.h"
#include "app/MainWindow.h"
#include "platform/Chart.h"
#include "platform/Dialogs.h"
#include "platform/DisplayMode.h"
#include "platform/Edit.h"
#include "platform/FileDialogs.h"
#include "platform/HtmlHelp.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "platform/UpDown.h"
#include "platform/WebBrowser.h"
#include "support/AppFrame.h"
#include "support/FailingWrites.h"
#include "support/PageContent.h"
#include "support/SpecialFiles.h"
#include "support/TestSupport.h"
#include "support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineHistory>
#include <QWebEngineView>
#include <QWheelEvent>

#include <cerrno>
#include <memory>

namespace {

// Wait limit in milliseconds for page loads in the web view.
constexpr int LoadTimeout = 60000;

// One running frame per test: sandbox, doubles, the main window and the two dialogs.
struct Frame : AppFrame {
    using AppFrame::AppFrame;

    // New, OK with the dialog's current choice.
    TChiForm *newWindow() {
        ChoForm->btn_okClick();
        // Null if the active child is not a TChiForm; tests check this with QVERIFY(w).
        return qobject_cast<TChiForm *>(main->ActiveMDIChild());
    }
};

QString panel1(const TChiForm *w) {
    // Status panel 1 carries the mode text.
    return w->child_SBarPanels[1]->text();
}

} // namespace

class TestOperationalWindow : public QObject {
    Q_OBJECT
private slots:
    void newWindowDefaults_data();
    void newWindowDefaults();
    void creationSwitchesMainCommands();
    void loadingIndicatorEndsAtFirstPaint();
    void reportWrittenAndShown();
    void reportOnScreenFollowsInputsInPlace_data();
    void reportOnScreenFollowsInputsInPlace();
    void chartHintGoesToStatusPanel();
    void reportAndChartWriteFailuresAreTold();
    void fullTempFolderToldOnceWhileTyping();
    void modeSwitchTwice();
    void computeButtonRewritesReportAndMarks();
    void missingTables();
    void tablesThatAreNoFiles();
    void closePrompt_data();
    void closePrompt();
    void closingLastWindowHidesDocumentCommands();
    void hideAndShowTops();
    void quickNavigation();
    void quickNavigationChineseNeedsSavedWindow();
    void wheelScrollsDataAreaWithFocus();
    void numbering();
    void newThenCancelCreatesNothing();
    void fileListAndHelpMenu();
    void aboutBox();
};

void TestOperationalWindow::newWindowDefaults_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("Chinese") << false;
    QTest::newRow("English") << true;
}

void TestOperationalWindow::newWindowDefaults() {
    QFETCH(bool, english);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    Frame f;
    TChiForm *w = f.newWindow();
    QVERIFY(w);

    // Each field's default text. None may count as modified, so a fresh window would close without
    // a prompt.
    const std::pair<Edit *, const char *> fields[] = {
        {w->edt_lannum, "1"},    {w->edt_width, "3.65"}, {w->edt_shoulder, "1.50"},
        {w->edt_fwidth, "1.00"}, {w->edt_pcu, "1.5"},    {w->edt_heavy, "0"},
        {w->edt_fhv, "1.00"},    {w->edt_flow, "0"},     {w->edt_PHF, "0.9"},
        {w->edt_p15flow, "0"},   {w->edt_carrate, "50"}};
    for (const auto &[field, text] : fields) {
        QCOMPARE(field->text(), QString::fromLatin1(text));
        QVERIFY(!field->Modified());
    }
    QCOMPARE(w->edt_flow->typingLimit(), 5);
    QCOMPARE(w->edt_p15flow->typingLimit(), 6);
    QCOMPARE(w->edt_lannum->typingLimit(), 1);
    QCOMPARE(w->lab_frateshow->text(), QStringLiteral("0"));
    QCOMPARE(w->lab_inner->text(), QStringLiteral("0"));
    QCOMPARE(w->lab_frashow->text(), QStringLiteral("0"));
    // The up-down positions are the defaults scaled to whole numbers: PHF 0.9 gives 90, PCE 1.5
    // gives 15, width 3.65 gives 365 and shoulder 1.50 gives 150.
    QCOMPARE(w->UD_PHF->Position(), 90);
    QCOMPARE(w->UD_pcu->Position(), 15);
    QCOMPARE(w->UD_width->Position(), 365);
    QCOMPARE(w->UD_shoulder->Position(), 150);
    QCOMPARE(w->UD_lannum->Position(), 1);
    QCOMPARE(w->UD_carrate->Position(), 50);

    QCOMPARE(w->Tag, 0);
    QCOMPARE(w->AutoMode, 1);
    QCOMPARE(w->ServiceFlow, 1600.0f);
    QVERIFY(w->M_Auto->isChecked());
    QVERIFY(!w->M_Manual->isChecked());
    QVERIFY(!w->btn_com->isEnabled());
    QVERIFY(w->btn_openfile->isHidden());
    QVERIFY(!w->panel_basdata->isHidden());
    QVERIFY(w->lab_overflow->isHidden());
    QCOMPARE(w->page_los->currentWidget(), w->tab_los);
    QVERIFY(w->isMaximized());
    QVERIFY(w->ProjectPath.isEmpty());

    // The level of service carries its unit word in the Chinese edition only.
    QCOMPARE(hasLabel(w->gbox_result, QStringLiteral("級")), !english);
    QCOMPARE(w->QuickNavigation->width(), english ? 145 : 185);
    // Item 5 is the top entry, named "Top" or "返回主頁" below, so a new window's box starts at the
    // top.
    QCOMPARE(w->QuickNavigation->currentIndex(), 5);
    if (english) {
        QCOMPARE(w->panel_title->text(), QStringLiteral("Vantora Operational Analysis"));
        QCOMPARE(w->QuickNavigation->itemText(2), QStringLiteral("PCE&& % of Vehicles"));
        QCOMPARE(w->QuickNavigation->itemText(5), QStringLiteral("Top"));
        QCOMPARE(w->child_SBarPanels[0]->text(),
                 QStringLiteral("Best viewed with 1024*768 resolution"));
        QCOMPARE(panel1(w), QStringLiteral("[Automatic Mode]"));
        QVERIFY(w->edt_anaman->toolTip().isEmpty());
        QCOMPARE(w->edt_flow->toolTip(),
                 QStringLiteral("Peak-Hour Flow Rate(Q) Range:0~99999(Recommanded:0~30000 vph)"));
    } else {
        QCOMPARE(w->panel_title->text(), QStringLiteral("Vantora運轉分析"));
        QCOMPARE(w->QuickNavigation->itemText(2), QStringLiteral("各車種小客車當量&&車種比例"));
        QCOMPARE(w->QuickNavigation->itemText(5), QStringLiteral("返回主頁"));
        QCOMPARE(
            panel1(w),
            QStringLiteral("目前為[自動模式]，欲改為[手動模式]，請執行[模式切換]-->[手動模式]"));
        QCOMPARE(w->edt_anaman->toolTip(), QStringLiteral("分析人員姓名"));
    }
}

void TestOperationalWindow::creationSwitchesMainCommands() {
    Frame f;
    TMainForm *m = f.main.get();
    QVERIFY(!m->FileSaveItem->isVisible());
    // Clipboard text is set and the browser commands are switched on first. Creating the window
    // must then enable Paste and hide those commands by itself.
    QApplication::clipboard()->setText(QStringLiteral("12"));
    m->SetBrowserCommands(true);
    TChiForm *w = f.newWindow();
    QVERIFY(m->FileSaveItem->isVisible() && m->FileSaveAsItem->isEnabled());
    QVERIFY(m->EditMenu->menuAction()->isVisible() && m->WindowMenu->menuAction()->isVisible());
    QVERIFY(m->sbtn_print->isEnabled() && m->sbtn_arrange->isEnabled());
    QVERIFY(!m->EditCutItem->isEnabled() && !m->sbtn_copy->isEnabled());
    QVERIFY(m->EditPasteItem->isEnabled() && m->sbtn_paste->isEnabled());
    // Then it becomes active: nothing to save yet, no browser commands.
    QVERIFY(!m->FileSaveItem->isEnabled() && !m->sbtn_save->isEnabled());
    QVERIFY(!m->cbo_url->isVisible() && !m->sbtn_ff->isEnabled());

    // Activation sets Save/Undo from the mark and hides the browser commands.
    m->SetBrowserCommands(true);
    w->FormActivate();
    QVERIFY(!m->FileSaveItem->isEnabled() && !m->sbtn_undo->isEnabled());
    QVERIFY(!m->cbo_url->isVisible() && !m->sbtn_ff->isEnabled());
    // MarkModified sets Tag to 1 and turns on Save and Undo in the main window.
    w->MarkModified();
    QCOMPARE(w->Tag, 1);
    QVERIFY(m->FileSaveItem->isEnabled() && m->sbtn_undo->isEnabled());
    // The window's menus stand in the menu bar while it is active.
    QVERIFY(m->menuBar()->actions().contains(w->HMenu->menuAction()));

    // With an empty clipboard, creating another window leaves Paste disabled.
    QApplication::clipboard()->clear();
    f.newWindow();
    QVERIFY(!m->EditPasteItem->isEnabled() && !m->sbtn_paste->isEnabled());
}

void TestOperationalWindow::loadingIndicatorEndsAtFirstPaint() {
    Frame f;
    TChiForm *w = f.newWindow();
    // A QPointer becomes null once the thread object is deleted, which is how the later wait tells
    // the thread is gone.
    const QPointer<LoadingIndicatorThread> thread = w->LoadingThread;
    QVERIFY(thread);
    // The window clears its own pointer first. The bar and status text are checked once it has
    // done so.
    QTRY_VERIFY_WITH_TIMEOUT(!w->LoadingThread, 5000);
    QTRY_COMPARE(f.main->ProgressBar->value(), 0);
    QCOMPARE(f.main->StatusText(1), QString());
    // The thread ends and goes; the steps it queued before run first, and write nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!thread, 5000);
    QCOMPARE(f.main->StatusText(1), QString());
    QCOMPARE(f.main->ProgressBar->value(), 0);

    // A step that comes after the stop writes nothing, wherever it was queued.
    const QPointer<LoadingIndicatorThread> late = new LoadingIndicatorThread;
    late->stop();
    late->LoadingStep();
    QTRY_VERIFY_WITH_TIMEOUT(!late, 5000);
    QCOMPARE(f.main->StatusText(1), QString());
    QCOMPARE(f.main->ProgressBar->value(), 0);

    // The paint runs the bar to its end step by step without holding the interface: an event
    // posted by the paint is handled while the bar still fills (the new report loads then).
    QProgressBar *bar = f.main->ProgressBar;
    // Gives FormPaint an indicator to finish. The bar starts at 1, so any later value above 1
    // shows that it moved.
    w->LoadingThread = new TMyThread;
    bar->setValue(1);
    int seen = -1;
    w->FormPaint();
    // Queued after FormPaint returns, so it runs on a later turn of the event loop and samples the
    // bar while the fill is still going on.
    QTimer::singleShot(0, [&] { seen = bar->value(); });
    QVERIFY(!w->LoadingThread);
    QTRY_VERIFY(seen >= 0);
    // A value above 1 and within the maximum means the queued event ran while the bar was still
    // filling rather than after a blocking fill.
    QVERIFY2(seen > 1 && seen <= bar->maximum(), qPrintable(QString::number(seen)));
    QTRY_COMPARE(bar->value(), 0);
    QCOMPARE(f.main->StatusText(1), QString());
}

void TestOperationalWindow::reportWrittenAndShown() {
    Frame f;
    TChiForm *w = f.newWindow();
    // absolutePath() has no trailing slash while tempFolder() ends with one, so a slash is added
    // before comparing.
    QCOMPARE(QFileInfo(w->ReportPath).absolutePath() + QLatin1Char('/'), Paths::tempFolder());
    QVERIFY(w->ReportPath.endsWith(QStringLiteral(".htm")));
    QVERIFY(readFile(w->ReportPath).startsWith("<html>"));
    QTRY_COMPARE(QUrl(w->CppWeb->LocationURL()).toLocalFile(), w->ReportPath);
}

void TestOperationalWindow::reportOnScreenFollowsInputsInPlace_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("Chinese") << false;
    QTest::newRow("English") << true;
}

// A commit and a keystroke in the flow field rewrite the report file, and the page on screen
// shows the file's new values without a new load: same address, no history entry.
void TestOperationalWindow::reportOnScreenFollowsInputsInPlace() {
    QFETCH(bool, english);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    Frame f;
    TChiForm *w = f.newWindow();
    // Waits for the first page to finish showing before counting loads, so that load is not
    // counted.
    QSignalSpy shown(w->CppWeb, &WebBrowser::OnNavigateComplete2);
    QTRY_VERIFY_WITH_TIMEOUT(shown.count() > 0, LoadTimeout);
    QSignalSpy loads(w->CppWeb->view(), &QWebEngineView::loadStarted);

    // enterInto commits the text and typeInto sends keystrokes, matching the commit and keystroke
    // named above.
    enterInto(w->edt_anaman, QStringLiteral("Analyst Lin"));
    QTRY_VERIFY_WITH_TIMEOUT(pageText(*w->CppWeb).contains(QStringLiteral("Analyst Lin")),
                             LoadTimeout);
    typeInto(w->edt_flow, QStringLiteral("3210"));
    QTRY_VERIFY_WITH_TIMEOUT(pageText(*w->CppWeb).contains(QStringLiteral("3210")), LoadTimeout);
    QCOMPARE(loads.count(), 0);
    // One history entry means the page was updated in place, never navigated.
    QCOMPARE(w->CppWeb->view()->history()->count(), 1);
    QCOMPARE(QUrl(w->CppWeb->LocationURL()).toLocalFile(), w->ReportPath);

    // What the view shows is the file, as a load of it shows it.
    QCOMPARE(pageDocument(*w->CppWeb), loadedDocument(HtmlReport::address(w->ReportPath)));
}

void TestOperationalWindow::chartHintGoesToStatusPanel() {
    Frame f;
    TChiForm *w = f.newWindow();
    w->page_los->setCurrentWidget(w->tab_chart);
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    // The mouse comes to rest on a visible part of the chart.
    QPoint at(-1, -1);
    // Scans a 10-pixel grid from (5, 5) for the first point whose top widget is the chart or its
    // child, since other windows may cover parts of it.
    for (int y = 5; y < w->Chart2->height() && at.x() < 0; y += 10)
        for (int x = 5; x < w->Chart2->width() && at.x() < 0; x += 10)
            if (QWidget *under = QApplication::widgetAt(w->Chart2->mapToGlobal(QPoint(x, y)));
                under && (under == w->Chart2 || w->Chart2->isAncestorOf(under)))
                at = QPoint(x, y);
    QVERIFY(at.x() >= 0);
    QTest::mouseMove(w->Chart2, at);
    // Resting on the chart puts its hint in main status panel 0. The same text is its tooltip.
    QTRY_COMPARE(f.main->StatusText(0), QStringLiteral("路段速率-流率關係與服務水準劃分圖"));
    QCOMPARE(w->Chart2->toolTip(), QStringLiteral("路段速率-流率關係與服務水準劃分圖"));
}

// The disk refuses the report and the chart bitmap (a file-size limit below their size):
// both keep what they held and say why; each failure is told once until that file is
// written again.
void TestOperationalWindow::reportAndChartWriteFailuresAreTold() {
    Frame f;
    TChiForm *w = f.newWindow();
    // The files as first written are kept, to show that failed writes leave them untouched.
    const QByteArray report = readFile(w->ReportPath);
    const QByteArray chart = readFile(Paths::chartBitmap());
    QVERIFY(!report.isEmpty() && !chart.isEmpty());
    // Counts the boxes that name the file and carry "File too large", the system's text for a
    // write over the file-size limit.
    const auto told = [&f](const QString &what) {
        int n = 0;
        for (const auto &box : f.dialogs.boxes())
            if (box.text.contains(what) && box.text.contains(QStringLiteral("File too large")))
                ++n;
        return n;
    };
    const QString chartText = QStringLiteral("檔案開啟發生錯誤！\n請關閉視窗後重新開啟！\n");
    f.dialogs.clear();
    {
        // A 100-byte limit for this scope. Two computes fail twice but must tell each file's
        // failure only once.
        FileSizeLimit limit(100);
        w->btn_comClick();
        w->btn_comClick();
    }
    QCOMPARE(told(w->ReportPath), 1);
    QCOMPARE(told(chartText), 1);
    QCOMPARE(readFile(w->ReportPath), report);
    QCOMPARE(readFile(Paths::chartBitmap()), chart);

    // A compute without the limit writes both files again, which re-arms the message, so the next
    // failure is told a second time.
    w->btn_comClick();
    {
        FileSizeLimit limit(100);
        w->btn_comClick();
    }
    QCOMPARE(told(w->ReportPath), 2);
    QCOMPARE(told(chartText), 2);
}

// A full temporary folder: every keystroke in the flow field redraws the chart and rewrites
// the report, and each failure is told once.
void TestOperationalWindow::fullTempFolderToldOnceWhileTyping() {
    TinyDisk disk;
    if (!disk.mounted())
        QSKIP("a tmpfs can only be mounted by root");
    // The setup step points XDG_RUNTIME_DIR at the tmpfs before the frame starts, and the next
    // check confirms the temp folder now lies on it.
    Frame f(
        [&disk](const Sandbox &) { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(disk.path())); });
    QVERIFY(Paths::tempFolder().startsWith(disk.path()));
    TChiForm *w = f.newWindow();
    // Filled only after the window exists, so its first report and chart are written normally.
    disk.fill();
    enterInto(w->edt_flow, QStringLiteral("3000"));
    // The typed value still reaches the field although every write behind it fails.
    QCOMPARE(w->edt_flow->text(), QStringLiteral("3000"));
    const auto told = [&f](const QString &what) {
        int n = 0;
        for (const auto &box : f.dialogs.boxes())
            if (box.text.contains(what) && box.text.contains(qt_error_string(ENOSPC)))
                ++n;
        return n;
    };
    QCOMPARE(told(QStringLiteral("檔案開啟發生錯誤！\n請關閉視窗後重新開啟！\n")), 1);
    QCOMPARE(told(w->ReportPath), 1);
    // Two boxes in all, one for the chart and one for the report, however many keystrokes failed.
    QCOMPARE(f.dialogs.boxes().size(), size_t(2));
}

void TestOperationalWindow::modeSwitchTwice() {
    EditionScope edition(Edition::English);
    Frame f;
    TChiForm *w = f.newWindow();
    // From automatic, the manual item switches to manual mode.
    w->M_Manual->trigger();
    QCOMPARE(w->AutoMode, 0);
    QVERIFY(w->btn_com->isEnabled());
    QVERIFY(!w->M_Auto->isChecked() && w->M_Manual->isChecked());
    QCOMPARE(panel1(w), QStringLiteral("[Manual Mode]：Click [Calculate]button to calculate!"));
    // The same item again switches back: the state decides, not the item.
    w->M_Manual->trigger();
    QCOMPARE(w->AutoMode, 1);
    QVERIFY(!w->btn_com->isEnabled());
    QVERIFY(w->M_Auto->isChecked() && !w->M_Manual->isChecked());
    QCOMPARE(panel1(w), QStringLiteral("[AUTOMATIC]"));
    const auto boxes = f.dialogs.boxes();
    QCOMPARE(boxes.size(), size_t(2));
    QCOMPARE(boxes[0].text, QStringLiteral("Mode has been changed to MANUAL mode!"));
    QCOMPARE(boxes[1].text, QStringLiteral("Mode has been changed to AUTOMATIC mode!"));
    // The confirming box carries no icon.
    QCOMPARE(boxes[1].icon, Dialogs::Icon::None);
}

void TestOperationalWindow::computeButtonRewritesReportAndMarks() {
    Frame f;
    TChiForm *w = f.newWindow();
    // The state decides which way the switch goes, as modeSwitchTwice shows. From automatic this
    // goes to manual, which enables the compute button, so click() below acts.
    w->M_AutoClick();
    // setText alone neither commits nor computes, as the next check shows: the escaped name is not
    // in the file yet.
    w->edt_anaman->setText(QStringLiteral("A<&>B"));
    w->edt_p15flow->setText(QStringLiteral("1000"));
    QVERIFY(!readFile(w->ReportPath).contains("A&lt;&amp;&gt;B"));
    w->btn_com->click();
    // q 1000 with r 50 %, fHV and fw 1 gives qb 500 on the inner lane.
    QCOMPARE(w->lab_inner->text(), QStringLiteral("500"));
    QCOMPARE(w->lab_frashow->text(), QStringLiteral("500"));
    QCOMPARE(w->lab_frateshow->text(), QStringLiteral("1000"));
    QVERIFY(!w->lab_avsshow->text().isEmpty() && !w->lab_levshow->text().isEmpty());
    // The computed point is the first point of chart series 9, its x being the inner-lane flow.
    QCOMPARE(w->Chart2->point(9, 0).x(), 500.0);
    const QByteArray report = readFile(w->ReportPath);
    QVERIFY(report.contains("A&lt;&amp;&gt;B"));
    // The value is padded with spaces before its unit, as in the comparison page rows.
    QVERIFY(report.contains(">500          pcphpl"));
    QCOMPARE(w->Tag, 1);
    QVERIFY(f.main->FileSaveItem->isEnabled() && f.main->sbtn_undo->isEnabled());
}

void TestOperationalWindow::missingTables() {
    Frame f;
    // Both tables are removed before the window exists, so it meets them missing while it is
    // created.
    QFile::remove(f.main->FlowTablePath);
    QFile::remove(f.main->RateTablePath);
    TChiForm *w = f.newWindow();
    QVERIFY(w);
    // The share table's message comes without a beep; the speed table's after a stop beep.
    QCOMPARE(f.dialogs.log(),
             QStringList({QStringLiteral("box:錯誤訊息視窗:找不到Rate.ini檔"),
                          QStringLiteral("beep:stop"),
                          QStringLiteral("box:錯誤訊息視窗:找不到CVFflow.ini檔，無法計算速率！")}));
    // Without the speed table, series 9 gets no points.
    QCOMPARE(w->Chart2->pointCount(9), 0);
    // Each keystroke in Q computes: the window has said it once and says no more.
    f.dialogs.clear();
    typeInto(w->edt_flow, QStringLiteral("1234"));
    QCOMPARE(w->edt_flow->text(), QStringLiteral("1234"));
    QCOMPARE(f.dialogs.log(), QStringList());
    // Switches to manual, so the compute button is asked for directly. The log's first entry is
    // then the mode-change box, which is why mid(1, 2) skips it.
    w->M_AutoClick();
    w->btn_comClick(); // asked for: says again why nothing is computed
    QCOMPARE(f.dialogs.log().mid(1, 2),
             QStringList({QStringLiteral("beep:stop"),
                          QStringLiteral("box:錯誤訊息視窗:找不到CVFflow.ini檔，無法計算速率！")}));
    QCOMPARE(w->lab_avsshow->text(), QString());
}

// A FIFO put in the speed-flow table's place after start-up, and a folder in the share
// table's: the new window says what each is instead of waiting for a writer.
void TestOperationalWindow::tablesThatAreNoFiles() {
    Frame f;
    QVERIFY(QFile::remove(f.main->FlowTablePath));
    // The FIFO stands where the speed-flow table was. A folder stands in the share table's place.
    FifoGuard fifo(f.main->FlowTablePath);
    QVERIFY(fifo.made());
    QVERIFY(QFile::remove(f.main->RateTablePath));
    QVERIFY(QDir().mkdir(f.main->RateTablePath));

    TChiForm *w = f.newWindow();

    QVERIFY(w);
    // Fails if the guard had to release a reader left blocked on opening the FIFO.
    QVERIFY2(!fifo.released(), "the window waited in open()");
    QCOMPARE(f.dialogs.log(),
             QStringList({QStringLiteral("box:錯誤訊息視窗:ZUZRate.ini不是一般檔案（可能是資料夾、"
                                         "管道或裝置），3車道的內車道使用比例無法計算！"),
                          QStringLiteral("beep:stop"),
                          QStringLiteral("box:錯誤訊息視窗:CVFflow.ini不是一般檔案（可能是資料夾、"
                                         "管道或裝置），無法計算速率！")}));
}

void TestOperationalWindow::closePrompt_data() {
    QTest::addColumn<QString>("edited"); // object name of the field typed into, or ""
    QTest::addColumn<QString>("text");   // what is typed: a value its commit takes
    QTest::addColumn<int>("answer");     // Dialogs::Answer, -1: no prompt expected
    QTest::addColumn<bool>("closes");
    QTest::newRow("nothing edited") << QString() << QString() << -1 << true;
    // Typing into edt_fhv leaves the window closing with no prompt.
    QTest::newRow("edt_fhv does not count")
        << QStringLiteral("edt_fhv") << QStringLiteral("2") << -1 << true;
    // Every field the prompt counts. No closes; Cancel keeps the window; Yes with a Save As
    // that is cancelled keeps the window and its changes.
    const struct {
        const char *field;
        const char *text;
        Dialogs::Answer answer;
    } fields[] = {
        {"edt_anaman", "A", Dialogs::Answer::Cancel},
        {"edt_compan", "A", Dialogs::Answer::Cancel},
        {"edt_anatime", "A", Dialogs::Answer::Cancel},
        {"edt_FD", "A", Dialogs::Answer::Cancel},
        {"edt_OD", "A", Dialogs::Answer::Cancel},
        {"edt_jurisdict", "A", Dialogs::Answer::Cancel},
        {"edt_anayear", "A", Dialogs::Answer::Cancel},
        {"edt_prodescript", "A", Dialogs::Answer::Cancel},
        {"edt_flow", "2", Dialogs::Answer::No},
        {"edt_PHF", "0.95", Dialogs::Answer::Cancel},
        {"edt_p15flow", "2", Dialogs::Answer::Cancel},
        {"edt_lannum", "2", Dialogs::Answer::Cancel},
        {"edt_width", "3.7", Dialogs::Answer::Cancel},
        {"edt_shoulder", "2", Dialogs::Answer::Cancel},
        {"edt_pcu", "2", Dialogs::Answer::Cancel},
        {"edt_heavy", "2", Dialogs::Answer::Cancel},
        {"edt_fwidth", "0.9", Dialogs::Answer::Cancel},
        {"edt_carrate", "2", Dialogs::Answer::Yes},
    };
    // Each counted field gets one row, and only a No answer lets the window close.
    for (const auto &f : fields) {
        const char *answer = f.answer == Dialogs::Answer::No    ? "No"
                             : f.answer == Dialogs::Answer::Yes ? "Yes, save cancelled"
                                                                : "Cancel";
        QTest::addRow("%s, %s", f.field, answer)
            << QString::fromLatin1(f.field) << QString::fromLatin1(f.text) << int(f.answer)
            << (f.answer == Dialogs::Answer::No);
    }
}

void TestOperationalWindow::closePrompt() {
    QFETCH(QString, edited);
    QFETCH(QString, text);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    Frame f;
    TChiForm *w = f.newWindow();
    // A second window, so the main window does not treat this close as closing its last one.
    f.newWindow(); // a second window, so the first is not the last one
    f.main->mdiArea()->setActiveSubWindow(w);
    const QString report = w->ReportPath;
    // Creates the chart bitmap, so its removal on close can be checked.
    QFile bitmap(Paths::chartBitmap());
    QVERIFY(bitmap.open(QIODevice::WriteOnly));
    bitmap.close();
    Edit *field = nullptr;
    if (!edited.isEmpty()) {
        field = w->findChild<Edit *>(edited);
        QVERIFY(field);
        typeInto(field, text);
        QCOMPARE(field->text(), text);
        QVERIFY(field->Modified());
    }
    // The answer is queued only when a prompt is expected.
    if (answer >= 0)
        f.dialogs.answer(Dialogs::Answer(answer));
    // An empty file name answers a Save As dialog, should one be shown, as cancelled.
    f.files.answer(QString()); // Save As cancelled, should it be asked
    // Expected to drop to 0 when the window closes and to stay at 1 when it is kept.
    f.main->ChildrenToClose = 1;
    const int tag = w->Tag;
    QPointer<TChiForm> alive(w);
    f.dialogs.clear();
    w->close();
    // Runs the pending deferred delete, so a closed window is really gone and the QPointer reads
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(alive.isNull(), closes);
    QCOMPARE(f.main->ChildrenToClose, closes ? 0 : 1);
    // The report and the chart bitmap go before any question.
    QVERIFY(!QFile::exists(report));
    QVERIFY(!QFile::exists(Paths::chartBitmap()));
    if (answer < 0) {
        QVERIFY(f.dialogs.log().isEmpty());
    } else {
        QCOMPARE(f.dialogs.log(),
                 QStringList({QStringLiteral("beep:exclamation"),
                              QStringLiteral("box:QRN RORURAR:您要將變更儲存到RORURAR1嗎？")}));
        QCOMPARE(f.dialogs.boxes().at(0).buttons, Dialogs::Buttons::YesNoCancel);
    }
    // Only Yes saves.
    QCOMPARE(f.files.requests().size(), answer == int(Dialogs::Answer::Yes) ? 1 : 0);
    if (!closes) {
        // Yes marks the window before its save; Cancel leaves the mark as it was. The
        // change stays in the field either way.
        QCOMPARE(w->Tag, answer == int(Dialogs::Answer::Yes) ? 1 : tag);
        if (field) {
            QCOMPARE(field->text(), text);
            QVERIFY(field->Modified());
        }
    }
}

void TestOperationalWindow::closingLastWindowHidesDocumentCommands() {
    EditionScope edition(Edition::English);
    Frame f;
    TChiForm *w = f.newWindow();
    // Marks a field modified without typing, so the close prompt appears.
    w->edt_anaman->setModifiedFlag(true);
    f.dialogs.answer(Dialogs::Answer::No);
    f.main->ChildrenToClose = 1;
    w->close();
    QCOMPARE(f.dialogs.boxes().at(0).text, QStringLiteral("The file has changed. Save Changes？"));
    // Closing the last window brings the count to 0 and hides or disables Save, and hides the Edit
    // menu.
    QCOMPARE(f.main->ChildrenToClose, 0);
    QVERIFY(!f.main->FileSaveItem->isVisible() && !f.main->sbtn_save->isEnabled());
    QVERIFY(!f.main->EditMenu->menuAction()->isVisible());
}

void TestOperationalWindow::hideAndShowTops() {
    Frame f;
    TChiForm *w = f.newWindow();
    auto tops = [w] {
        return QList<int>{w->gbox_geo->y(), w->gbox_flow->y(), w->gbox_fhv->y(), w->btn_com->y(),
                          w->gbox_result->y()};
    };
    // Hiding the basic-data panel moves the first four boxes up by 152 px and the results box by
    // 148 px. The tops after showing it again are pinned as well.
    QCOMPARE(tops(), QList<int>({195, 195, 356, 486, 512}));
    w->btn_hide->click();
    QVERIFY(w->panel_basdata->isHidden() && !w->btn_openfile->isHidden());
    QCOMPARE(tops(), QList<int>({43, 43, 204, 334, 364}));
    w->btn_openfile->click();
    QVERIFY(!w->panel_basdata->isHidden() && w->btn_openfile->isHidden());
    QCOMPARE(tops(), QList<int>({191, 191, 352, 482, 512}));
}

void TestOperationalWindow::quickNavigation() {
    EditionScope edition(Edition::English);
    Frame f;
    TChiForm *w = f.newWindow();
    w->MarkModified(); // the English edition's box acts whatever the mark
    QScrollBar *bar = w->sbox_data->verticalScrollBar();
    const QColor section(192, 220, 192);
    w->QuickNavigation->setCurrentIndex(1);
    w->QuickNavigationChange();
    // Scrolls to the group's top, capped at the bar's maximum.
    QCOMPARE(bar->value(), std::min(w->gbox_geo->y(), bar->maximum()));
    QVERIFY(bar->value() > 0);
    // The chosen section is tinted and the others are not.
    QCOMPARE(w->gbox_geo->palette().color(QPalette::Window), section);
    QVERIFY(w->gbox_flow->palette().color(QPalette::Window) != section);

    // Choosing the top entry scrolls back to 0 and clears every tint.
    w->QuickNavigation->setCurrentIndex(5);
    w->QuickNavigationChange();
    QCOMPARE(bar->value(), 0);
    for (QWidget *t : w->navigationTargets())
        QVERIFY(t->palette().color(QPalette::Window) != section);
}

void TestOperationalWindow::quickNavigationChineseNeedsSavedWindow() {
    Frame f;
    TChiForm *w = f.newWindow();
    QScrollBar *bar = w->sbox_data->verticalScrollBar();
    // With the mark set, the Chinese edition's box does nothing.
    w->MarkModified();
    w->QuickNavigation->setCurrentIndex(4);
    w->QuickNavigationChange();
    QCOMPARE(bar->value(), 0);
    QCOMPARE(w->QuickNavigation->currentIndex(), 4); // the box keeps the choice
    // Clearing the mark by hand lets the same choice act on the next call.
    w->Tag = 0;
    w->QuickNavigationChange();
    QCOMPARE(bar->value(), std::min(w->gbox_result->y(), bar->maximum()));
    QCOMPARE(w->gbox_result->palette().color(QPalette::Window), QColor(192, 220, 192));
}

void TestOperationalWindow::wheelScrollsDataAreaWithFocus() {
    Frame f;
    TChiForm *w = f.newWindow();
    f.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
    QScrollBar *bar = w->sbox_data->verticalScrollBar();
    QWidget *viewport = w->sbox_data->viewport();
    auto wheel = [viewport](int delta) {
        // An angle delta of -120 is one notch down. The event goes straight to the scroll area's
        // viewport.
        QWheelEvent e(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &e);
    };
    w->edt_flow->setFocus();
    // With an edit field focused, the wheel does not scroll the data area.
    wheel(-120);
    QCOMPARE(bar->value(), 0);
    // Clicking a group box moves the focus to the scroll area itself.
    QTest::mouseClick(w->gbox_geo, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(w->sbox_data->hasFocus());
    wheel(-120); // one notch down scrolls 120 pixels
    QCOMPARE(bar->value(), std::min(120, bar->maximum()));
    QVERIFY(bar->value() > 0);
}

void TestOperationalWindow::numbering() {
    Frame f;
    TChiForm *first = f.newWindow();
    TChiForm *second = f.newWindow();
    QCOMPARE(first->windowTitle(), QStringLiteral("RORURAR1"));
    QCOMPARE(first->DocumentName, QStringLiteral("RORURAR1"));
    QCOMPARE(second->DocumentName, QStringLiteral("RORURAR2"));
    f.main->ChildrenToClose = 1;
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f.main->MDIChildCount(), 1);
    // The new window repeats the second window's name. The number is therefore neither a running
    // counter nor the lowest free one; it matches the number of open windows plus one.
    QCOMPARE(f.newWindow()->DocumentName, QStringLiteral("RORURAR2"));
}

void TestOperationalWindow::newThenCancelCreatesNothing() {
    Frame f;
    // The dialog opens on the operational analysis whatever was chosen before.
    ChoForm->setItemIndex(1);
    // Choosing an item in the dialog sets the main window's AnalysisType at once.
    QCOMPARE(f.main->AnalysisType, 1);
    // Runs once the modal dialog's own event loop is turning. It checks the reset choice and then
    // cancels.
    QTimer::singleShot(0, ChoForm, [] {
        QCOMPARE(ChoForm->ItemIndex(), 0);
        ChoForm->btn_cancel->click();
    });
    f.main->FileNew();
    QCOMPARE(f.main->MDIChildCount(), 0);
    // The reset to the operational type holds even after Cancel.
    QCOMPARE(f.main->AnalysisType, 0);

    // The toolbar New button takes the same dialog path, and OK creates the first numbered window.
    QTimer::singleShot(0, ChoForm, [] { ChoForm->btn_ok->click(); });
    f.main->sbtn_new->click();
    QCOMPARE(f.main->MDIChildCount(), 1);
    QCOMPARE(f.main->ActiveMDIChild()->windowTitle(), QStringLiteral("RORURAR1"));
}

void TestOperationalWindow::fileListAndHelpMenu() {
    Frame f;
    // Both files lie in the work folder that the list box shows.
    f.box.writeWorkFile(QStringLiteral("a.zuz"), "0\r\n");
    f.box.writeWorkFile(QStringLiteral("B.ZUZ"), "0\r\n");
    TChiForm *w = f.newWindow();
    TFileListBox *list = w->FileListBox1;
    QCOMPARE(list->count(), 2); // the mask matches without regard to case
    w->FileListBox1DblClick();  // nothing selected
    QVERIFY(f.shell.calls.isEmpty());
    QVERIFY(list->selectFile(QStringLiteral("a.zuz")));
    // Opens the selected .zuz file through the shell, with its full path in the work folder.
    w->FileListBox1DblClick();
    QCOMPARE(f.shell.calls,
             QStringList(QStringLiteral("open:") + f.box.work() + QStringLiteral("/a.zuz")));
    QVERIFY(list->selectFile(QStringLiteral("B.ZUZ")));
    w->FileListBox1DblClick(); // a project: not the shell
    QCOMPARE(f.shell.calls.size(), 1);

    w->HContent->trigger();
    w->HIndex->trigger();
    // Each help item calls the help double once, in the order triggered.
    QCOMPARE(f.help.calls, QStringList({QStringLiteral("toc"), QStringLiteral("index")}));
    QCOMPARE(w->HContent->shortcut(), QKeySequence(QStringLiteral("Ctrl+H")));
}

void TestOperationalWindow::aboutBox() {
    Frame f;
    QVERIFY(AboutBox->Img_hide->isHidden());
    // Each double-click toggles the hidden image, shown at (368, 8).
    AboutBox->Memo_updateDblClick();
    QVERIFY(!AboutBox->Img_hide->isHidden());
    QCOMPARE(AboutBox->Img_hide->pos(), QPoint(368, 8));
    AboutBox->Memo_updateDblClick();
    QVERIFY(AboutBox->Img_hide->isHidden());
    // Opens the address shown in the label through the shell.
    AboutBox->CommentsClick();
    QCOMPARE(f.shell.calls, QStringList(QStringLiteral("open:https://vantora.example.org/")));
    QCOMPARE(AboutBox->Comments->text(), QStringLiteral("https://vantora.example.org/"));
}

VANTORA_TEST_MAIN(TestOperationalWindow)
#include "tst_operationalwindow.moc"
