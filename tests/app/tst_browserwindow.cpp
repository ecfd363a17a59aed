/*
 * Checks the browser window of the main window through Qt Test. Each test builds a Frame, which is
 * an AppFrame with its own helpers, and opens windows through the main window's own commands. It
 * then checks which tool buttons, menu actions and address-box entries the main window shows, and
 * where a navigation has ended. Navigation is asynchronous, so page loads are awaited with QTRY
 * macros against LoadTimeout. The last test reruns the restored-window test in a child process on
 * an X server of each screen size.
 */
#include "analysis/operational/OperationalWindow.h"
#include "app/About.h"
#include "app/AnalysisTypeDialog.h"
#include "app/BrowserWindow.h"
#include "app/MainWindow.h"
#include "platform/Dialogs.h"
#include "platform/DisplayMode.h"
#include "platform/Edit.h"
#include "platform/FileDialogs.h"
#include "platform/HtmlHelp.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "platform/WebBrowser.h"
#include "support/AppFrame.h"
#include "support/PageContent.h"
#include "support/TestSupport.h"
#include "support/UserInput.h"
#include "support/XServer.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

namespace {

// Milliseconds allowed for a page load or a window change; the X server run gets twice this for
// the whole child test.
constexpr int LoadTimeout = 60000;

// Opens windows as the main window's commands do and reads the states of command groups, on top of
// AppFrame's fakes (files, dialogs, shell, printing).
struct Frame : AppFrame {

    // Gives null when the active MDI child after the command is not a browser window.
    TWebshow *newBrowser() {
        main->ViewBrowserClick();
        return qobject_cast<TWebshow *>(main->ActiveMDIChild());
    }
    // Goes through the analysis-type dialog's OK handler; gives null when the active child is not
    // an analysis window.
    TChiForm *newAnalysis() {
        ChoForm->btn_okClick();
        return qobject_cast<TChiForm *>(main->ActiveMDIChild());
    }
    // A local page in the working folder, and the address the browser reports for it.
    QUrl page(const QString &name) const {
        // The page's only text is its name, so pageText can tell which file a browser really shows
        // (as with "c.htm" below).
        return QUrl::fromLocalFile(
            box.writeWorkFile(name, "<html><body><p>" + name.toLatin1() + "</p></body></html>"));
    }
    // The navigation has completed when its address reached the box and status panel 0.
    bool showsAddress(const QUrl &url) const {
        // Both texts are parsed as QUrl before comparing; a load still running fails the check, so
        // callers poll it with QTRY.
        return QUrl(main->cbo_url->currentText()) == url && QUrl(main->StatusText(0)) == url;
    }
    // The seven widgets the main window switches together with the active browser window.
    QList<QWidget *> browserCommands() const {
        return {main->sbtn_ff,    main->sbtn_bb,     main->sbtn_stop, main->sbtn_refresh,
                main->sbtn_uhome, main->sbtn_search, main->cbo_url};
    }
    // Each of the seven must be both enabled and visible; a half-switched group fails both this
    // and browserCommandsHidden.
    bool browserCommandsShown() const {
        for (QWidget *w : browserCommands())
            if (!w->isEnabled() || !w->isVisibleTo(main.get()))
                return false;
        return true;
    }
    // Each of the seven must be both disabled and hidden.
    bool browserCommandsHidden() const {
        for (QWidget *w : browserCommands())
            if (w->isEnabled() || w->isVisibleTo(main.get()))
                return false;
        return true;
    }
    // Document commands shown or hidden, print preview aside.
    bool documentCommands(bool shown) const {
        // Actions must match the wanted state in both enabled and visible.
        for (QAction *a :
             {main->FileSaveItem, main->FileSaveAsItem, main->FileClose, main->FilePrintItem,
              main->EditMenu->menuAction(), main->WindowMenu->menuAction()})
            if (a->isEnabled() != shown || a->isVisible() != shown)
                return false;
        // The tool buttons are checked for being enabled only.
        for (QToolButton *b : {main->sbtn_save, main->sbtn_print, main->sbtn_title,
                               main->sbtn_caste, main->sbtn_arrange})
            if (b->isEnabled() != shown)
                return false;
        return true;
    }
};

// Types into the address box as a user does: the box holds the focus, not its line edit.
void typeAddress(TMainForm &main, const QString &text) {
    // focusAsUser gives the widget that took the focus; it must be the combo box itself.
    QCOMPARE(focusAsUser(main.cbo_url), main.cbo_url);
    // Select all, then Delete, clears the previous address so the typed text replaces it; with
    // empty text the box is left empty.
    main.cbo_url->lineEdit()->selectAll();
    pressKey(Qt::Key_Delete);
    typeKeys(text);
    // Confirms the keys reached the box before Return submits it.
    QCOMPARE(main.cbo_url->currentText(), text);
    pressKey(Qt::Key_Return);
}

} // namespace

class TestBrowserWindow : public QObject {
    Q_OBJECT
private slots:
    void opensOnFileSystemRoot_data();
    void opensOnFileSystemRoot();
    void activationSwitchesBrowserCommands();
    void buttonsActOnActiveBrowserWindow();
    void addressBox();
    void documentCommandsDoNothing();
    void closing();
    void closingMainWindowClosesBrowserWindows();
    void onlyReportsTakeTheReportFace();
    void searchSaysWhenNothingOpensTheFolder_data();
    void searchSaysWhenNothingOpensTheFolder();
    void restoredWindowShowsItsPage_data();
    void restoredWindowShowsItsPage();
    // Same screen sizes as the in-process test, so the data tags match the rows the child runs.
    void restoredWindowShowsItsPageOnAnXServer_data() { restoredWindowShowsItsPage_data(); }
    void restoredWindowShowsItsPageOnAnXServer();
};

void TestBrowserWindow::opensOnFileSystemRoot_data() {
    // Picks which of the two entry points opens the browser window.
    QTest::addColumn<QString>("trigger");
    QTest::newRow("View menu") << "ViewBrowser";
    QTest::newRow("tool bar") << "sbtn_vbw";
}

void TestBrowserWindow::opensOnFileSystemRoot() {
    QFETCH(QString, trigger);
    Frame f;
    // With text on the clipboard and cut switched on beforehand, the checks after opening show
    // that the browser window turns off cut, undo and copy but keeps paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    f.main->SetCutCommand(true);
    QVERIFY(f.browserCommandsHidden());
    QVERIFY(!f.main->FilePreviewItem->isVisible());

    if (trigger == QLatin1String("ViewBrowser"))
        f.main->ViewBrowser->trigger();
    else
        f.main->sbtn_vbw->click();

    QCOMPARE(f.main->BrowserCount, 1);
    QCOMPARE(f.main->MDIChildCount(), 1);
    auto *w = qobject_cast<TWebshow *>(f.main->ActiveMDIChild());
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QDir::toNativeSeparators(Paths::fileSystemRoot()));
    QCOMPARE(w->Tag, 100);
    QVERIFY(w->isMaximized());
    QVERIFY(f.browserCommandsShown());
    QVERIFY(f.documentCommands(true));
    QVERIFY(!f.main->FilePreviewItem->isVisible());
    QVERIFY(!f.main->EditCutItem->isEnabled() && !f.main->sbtn_cut->isEnabled());
    QVERIFY(!f.main->EditUndoItem->isEnabled() && !f.main->EditCopyItem->isEnabled());
    QVERIFY(f.main->EditPasteItem->isEnabled() && f.main->sbtn_paste->isEnabled());
    // The home page loads asynchronously after the window is shown.
    QTRY_VERIFY_WITH_TIMEOUT(f.showsAddress(WebBrowser::homeUrl()), LoadTimeout);
}

void TestBrowserWindow::activationSwitchesBrowserCommands() {
    Frame f;
    TWebshow *browser = f.newBrowser();
    TChiForm *analysis = f.newAnalysis();
    QVERIFY(analysis);
    QVERIFY(f.browserCommandsHidden());
    // BrowserCount counts browser windows only; the analysis window leaves it at 1.
    QCOMPARE(f.main->BrowserCount, 1);

    f.main->mdiArea()->setActiveSubWindow(browser);
    QVERIFY(f.browserCommandsShown());
    f.main->mdiArea()->setActiveSubWindow(analysis);
    QVERIFY(f.browserCommandsHidden());
}

void TestBrowserWindow::buttonsActOnActiveBrowserWindow() {
    Frame f;
    const QUrl a = f.page(QStringLiteral("a.htm"));
    const QUrl b = f.page(QStringLiteral("b.htm"));
    TWebshow *w = f.newBrowser();
    QTRY_VERIFY_WITH_TIMEOUT(f.showsAddress(WebBrowser::homeUrl()), LoadTimeout);
    // Builds the history home, a, b.
    w->CWebbrow->Navigate(a.toString());
    QTRY_VERIFY_WITH_TIMEOUT(f.showsAddress(a), LoadTimeout);
    w->CWebbrow->Navigate(b.toString());
    QTRY_VERIFY_WITH_TIMEOUT(f.showsAddress(b), LoadTimeout);

    // Going by the addresses, sbtn_ff moves back in the history (b to a) and sbtn_bb moves forward
    // (a to b).
    f.main->sbtn_ff->click();
    QTRY_VERIFY_WITH_TIMEOUT(f.showsAddress(a), LoadTimeout);
    f.main->sbtn_bb->click();
    QTRY_VERIFY_WITH_TIMEOUT(f.showsAddress(b), LoadTimeout);
    // A refresh leaves the address unchanged, so the completion signal is the only sign that it
    // finished.
    QSignalSpy complete(w->CWebbrow, &WebBrowser::OnNavigateComplete2);
    f.main->sbtn_refresh->click();
    QTRY_VERIFY_WITH_TIMEOUT(complete.count() >= 1, LoadTimeout);
    QVERIFY(f.showsAddress(b));
    // Stop with nothing loading, followed by home, must still reach the home page.
    f.main->sbtn_stop->click();
    f.main->sbtn_uhome->click();
    QTRY_VERIFY_WITH_TIMEOUT(f.showsAddress(WebBrowser::homeUrl()), LoadTimeout);

    // The file search needs no browser control.
    f.main->sbtn_search->click();
    // The fake shell logs the search request; no browser navigation is involved.
    QCOMPARE(f.shell.calls, QStringList{QStringLiteral("find:")});

    // With an analysis window active the navigation handlers leave the browser alone: a load
    // still running in it ends on its own page, where any of them would have replaced it.
    f.main->sbtn_ff->click(); // a page to go forward to
    QTRY_VERIFY_WITH_TIMEOUT(f.showsAddress(b), LoadTimeout);
    f.newAnalysis();
    // Clears the spy so that only the load of c is counted.
    complete.clear();
    const QUrl c = f.page(QStringLiteral("c.htm"));
    w->CWebbrow->Navigate(c.toString());
    // The handlers are called directly, which bypasses the hidden buttons; any that acted on the
    // browser would change the final page away from c.
    f.main->sbtn_ffClick();
    f.main->sbtn_bbClick();
    f.main->sbtn_stopClick();
    f.main->sbtn_refreshClick();
    f.main->sbtn_uhomeClick();
    QTRY_VERIFY_WITH_TIMEOUT(complete.count() >= 1, LoadTimeout);
    QCOMPARE(QUrl(w->CWebbrow->LocationURL()), c);
    QCOMPARE(pageText(*w->CWebbrow), QStringLiteral("c.htm"));
}

void TestBrowserWindow::addressBox() {
    Frame f;
    // The space in the file name makes the typed address differ in form from a plain path.
    const QUrl a = f.page(QStringLiteral("a b.htm"));
    TWebshow *w = f.newBrowser();
    QTRY_VERIFY_WITH_TIMEOUT(f.showsAddress(WebBrowser::homeUrl()), LoadTimeout);

    // Enter in an empty box does nothing.
    typeAddress(*f.main, QString());
    // Enter on an empty box adds no history entry.
    QCOMPARE(f.main->cbo_url->count(), 0);

    const QString typed = a.toString();
    typeAddress(*f.main, typed);
    // One Enter of an address adds two entries, with the typed text at index 0.
    QCOMPARE(f.main->cbo_url->count(), 2);
    QCOMPARE(f.main->cbo_url->itemText(0), typed);
    QTRY_VERIFY_WITH_TIMEOUT(f.showsAddress(a), LoadTimeout);
    QCOMPARE(QUrl(w->CWebbrow->LocationURL()), a);

    // The same address again adds two more entries.
    typeAddress(*f.main, typed);
    QCOMPARE(f.main->cbo_url->count(), 4);

    // Without an active browser window Enter does nothing.
    f.newAnalysis();
    // The analysis window hides and disables the box; forcing it back lets the keys reach it, to
    // prove that Enter itself is ignored.
    f.main->cbo_url->setEnabled(true);
    f.main->cbo_url->setVisible(true);
    typeAddress(*f.main, QStringLiteral("www.example.com"));
    QCOMPARE(f.main->cbo_url->count(), 4);
}

void TestBrowserWindow::documentCommandsDoNothing() {
    Frame f;
    TChiForm *analysis = f.newAnalysis();
    analysis->MarkModified();
    f.newBrowser();
    f.main->FileSave();
    f.main->FileSaveAs();
    f.main->FilePrint();
    f.main->FilePreviewItemClick();
    f.main->FileOutItemClick();
    // With the browser window active, no save or print handler asks for a file or prints, even
    // though the analysis window has unsaved changes.
    QVERIFY(f.files.requests().empty());
    QVERIFY(f.printing.calls.isEmpty());
    QCOMPARE(analysis->Tag, 1);
}

// The Chinese reports' Kai face is theirs: the pages of the browser window keep the engine's
// standard font.
void TestBrowserWindow::onlyReportsTakeTheReportFace() {
    Frame f;
    TChiForm *analysis = f.newAnalysis();
    QVERIFY(analysis);
    TWebshow *browser = f.newBrowser();
    QVERIFY(browser);
    const auto standardFont = [](WebBrowser *b) {
        return b->view()->settings()->fontFamily(QWebEngineSettings::StandardFont);
    };
    // Only the analysis window's report view takes the report face; the browser view keeps the
    // default profile's standard font.
    QCOMPARE(standardFont(analysis->CppWeb), WebBrowser::reportFace());
    QCOMPARE(standardFont(browser->CWebbrow),
             QWebEngineProfile::defaultProfile()->settings()->fontFamily(
                 QWebEngineSettings::StandardFont));
}

void TestBrowserWindow::closing() {
    Frame f;
    TChiForm *analysis = f.newAnalysis();
    TWebshow *first = f.newBrowser();
    TWebshow *second = f.newBrowser();
    QCOMPARE(f.main->BrowserCount, 2);
    // Starts from an arbitrary 5 so that each browser close can be seen to take off exactly one.
    f.main->ChildrenToClose = 5;

    // Closing one of two keeps the browser commands.
    second->close();
    QCOMPARE(f.main->BrowserCount, 1);
    QCOMPARE(f.main->ChildrenToClose, 4);
    // The MDI child count is polled because it need not drop at once after close().
    QTRY_COMPARE(f.main->MDIChildCount(), 2);
    QVERIFY(f.main->FileClose->isVisible() && f.main->WindowMenu->menuAction()->isVisible());
    f.main->mdiArea()->setActiveSubWindow(first);
    QVERIFY(f.browserCommandsShown());

    // The analysis window leaves the print preview item shown; closing the last child, a
    // browser window, hides the other document commands and the browser commands.
    analysis->close();
    QTRY_COMPARE(f.main->MDIChildCount(), 1);
    // Closing the analysis window leaves the print preview item shown even though a browser window
    // is still open.
    QVERIFY(f.main->FilePreviewItem->isVisible());
    f.main->mdiArea()->setActiveSubWindow(first);
    // Closing the last child through File Close takes every document command down with it.
    f.main->FileCloseClick();
    QCOMPARE(f.main->BrowserCount, 0);
    QTRY_COMPARE(f.main->MDIChildCount(), 0);
    QVERIFY(f.documentCommands(false));
    QVERIFY(!f.main->sbtn_undo->isEnabled() && !f.main->sbtn_cut->isEnabled());
    QVERIFY(!f.main->sbtn_copy->isEnabled() && !f.main->sbtn_paste->isEnabled());
    QVERIFY(f.main->FilePreviewItem->isVisible() && f.main->FilePreviewItem->isEnabled());
    QVERIFY(f.browserCommandsHidden());
}

void TestBrowserWindow::closingMainWindowClosesBrowserWindows() {
    Frame f;
    TChiForm *analysis = f.newAnalysis();
    // Typing marks the analysis window modified, so closing the main window asks the user, and the
    // fake dialog answers Cancel.
    Frame::type(analysis->edt_anaman, QStringLiteral("x"));
    f.newBrowser();
    f.newBrowser();

    // The analysis window's user cancels: the browser windows close all the same.
    f.dialogs.answer(Dialogs::Answer::Cancel);
    QVERIFY(!f.main->close());
    // The refused analysis window is the only child still counted to close.
    QCOMPARE(f.main->ChildrenToClose, 1);
    QCOMPARE(f.main->BrowserCount, 0);
    QTRY_COMPARE(f.main->MDIChildCount(), 1);
    QVERIFY(f.browserCommandsHidden());

    f.newBrowser();
    // Clearing the modified flag lets the second close go through without a question.
    analysis->edt_anaman->setModifiedFlag(false);
    QVERIFY(f.main->close());
    QCOMPARE(f.main->ChildrenToClose, 0);
    QCOMPARE(f.main->BrowserCount, 0);
}

void TestBrowserWindow::searchSaysWhenNothingOpensTheFolder_data() {
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("Chinese") << Edition::Chinese << QStringLiteral("警告訊息視窗")
                             << QStringLiteral(
                                    "無法開啟檔案搜尋：找不到可以開啟資料夾的檔案管理員。");
    QTest::newRow("English") << Edition::English << QStringLiteral("Warning")
                             << QStringLiteral("The file search cannot be opened: no file manager "
                                               "is installed to open the folder.");
}

void TestBrowserWindow::searchSaysWhenNothingOpensTheFolder() {
    QFETCH(Edition, edition);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    EditionScope scope(edition);
    Frame f;
    QTest::mouseClick(f.main->sbtn_vbw, Qt::LeftButton);
    // A desktop that opens the folder: nothing to say.
    QTest::mouseClick(f.main->sbtn_search, Qt::LeftButton);
    // A fake shell that succeeds shows no dialog at all.
    QCOMPARE(f.shell.calls, QStringList{QStringLiteral("find:")});
    QCOMPARE(f.dialogs.log(), QStringList());

    // The real shell with no program on the path that could open a folder.
    QTemporaryDir emptyFolder;
    // The real shell backend with PATH pointing at an empty folder finds no program to open the
    // folder; PATH and the fake shell are both restored before any check can fail.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(emptyFolder.path()));
    Shell::setBackend(nullptr);
    f.dialogs.answer(Dialogs::Answer::Ok);
    QTest::mouseClick(f.main->sbtn_search, Qt::LeftButton);
    Shell::setBackend(&f.shell);
    qputenv("PATH", path);
    // The warning beeps as every other warning does.
    QCOMPARE(f.dialogs.log(), QStringList({QStringLiteral("beep:exclamation"),
                                           QStringLiteral("box:%1:%2").arg(caption, text)}));
    // The first recorded box carries the exclamation icon, matching the beep.
    QCOMPARE(f.dialogs.boxes()[0].icon, Dialogs::Icon::Exclamation);
}

void TestBrowserWindow::restoredWindowShowsItsPage_data() {
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1024x768") << QSize(1024, 768);
    QTest::newRow("800x600") << QSize(800, 600);
}

// The browser window opens maximised; restored through its system menu it keeps a size that
// shows its page, inside the main window's client area.
void TestBrowserWindow::restoredWindowShowsItsPage() {
    QFETCH(QSize, screen);
    Frame f;
    // The main window over the whole screen (no narrower than its tool bar).
    f.main->setGeometry(QRect(QPoint(0, 0), screen));
    QTRY_COMPARE_WITH_TIMEOUT(f.main->height(), screen.height(), LoadTimeout);
    TWebshow *w = f.newBrowser();
    QVERIFY(w);
    QVERIFY(w->isMaximized());
    QTRY_VERIFY_WITH_TIMEOUT(f.showsAddress(WebBrowser::homeUrl()), LoadTimeout);

    QAction *restore = nullptr;
    // The Restore action is found by Qt's own translated text in the subwindow's system menu.
    for (QAction *a : w->systemMenu()->actions())
        if (a->text() == QMdiSubWindow::tr("&Restore"))
            restore = a;
    QVERIFY(restore);
    restore->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!w->isMaximized(), LoadTimeout);

    // The MDI viewport in the main window's coordinates is the client area the restored window
    // must fit inside.
    const QRect area = f.main->mdiArea()->viewport()->rect();
    QVERIFY2(area.contains(w->geometry()),
             qPrintable(QStringLiteral("window %1,%2 %3x%4 in area %5x%6")
                            .arg(w->x())
                            .arg(w->y())
                            .arg(w->width())
                            .arg(w->height())
                            .arg(area.width())
                            .arg(area.height())));
    const QSize page = w->CWebbrow->size();
    // Integer halves of the area: for example, an area 1000x601 needs a page of at least 500x300.
    QVERIFY2(page.width() >= area.width() / 2 && page.height() >= area.height() / 2,
             qPrintable(QStringLiteral("page %1x%2 in area %3x%4")
                            .arg(page.width())
                            .arg(page.height())
                            .arg(area.width())
                            .arg(area.height())));
    // It shows the same page, and maximises again to the whole area.
    QVERIFY(f.showsAddress(WebBrowser::homeUrl()));
    w->showMaximized();
    // Maximised again, the window must cover exactly the viewport rectangle.
    QTRY_COMPARE_WITH_TIMEOUT(w->geometry(), area, LoadTimeout);
}

// The same on a real screen of each size.
void TestBrowserWindow::restoredWindowShowsItsPageOnAnXServer() {
    QFETCH(QSize, screen);
    // The child reruns the in-process test itself, so this wrapper stops there and does not spawn
    // another server.
    if (XServer::inChild())
        QSKIP("runs in the child only through the test above");
    // The server spec is width, height and depth, such as "800x600x24".
    XServer server(QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()));
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    // Runs the named function with this row's tag, such as "restoredWindowShowsItsPage:800x600",
    // in the child; empty output means it passed.
    const QByteArray failed =
        server.runTestFunction(QStringLiteral("restoredWindowShowsItsPage:") +
                                   QString::fromLatin1(QTest::currentDataTag()),
                               LoadTimeout * 2);
    QVERIFY2(failed.isEmpty(), failed.constData());
}

VANTORA_TEST_MAIN(TestBrowserWindow)
#include "tst_browserwindow.moc"
