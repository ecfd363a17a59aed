// Reports of analysis windows under a maximised one: the web engine is told they are not
// visible, and each shows its page again when its window comes into sight.
#include "analysis/AnalysisForm.h"
#include "app/MainWindow.h"
#include "platform/WebBrowser.h"
#include "support/AppFrame.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

constexpr int Timeout = 30000;

bool engineSeesPage(AnalysisForm *w) {
    return w->CppWeb->view()->page()->isVisible();
}

QImage pixels(WebBrowser *browser) {
    return browser->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What a fresh report view of the same size shows of the same address, once settled.
QImage freshPixels(WebBrowser *shown) {
    WebBrowser fresh;
    fresh.useReportFace();
    fresh.resize(shown->size());
    fresh.show();
    QSignalSpy complete(&fresh, &WebBrowser::OnNavigateComplete2);
    fresh.Navigate(shown->LocationURL());
    if (!complete.wait(Timeout) && complete.isEmpty())
        return {};
    QImage last = pixels(&fresh);
    for (int same = 0; same < 3;) {
        QTest::qWait(300);
        const QImage now = pixels(&fresh);
        same = now == last ? same + 1 : 0;
        last = now;
    }
    return last;
}

// The report view of the window shows its page as a fresh view does.
bool showsItsPage(AnalysisForm *w) {
    // A new window's address comes with its first load.
    if (!QTest::qWaitFor([w] { return !w->CppWeb->LocationURL().isEmpty(); }, Timeout))
        return false;
    const QImage expected = freshPixels(w->CppWeb);
    return !expected.isNull() &&
           QTest::qWaitFor([&] { return pixels(w->CppWeb) == expected; }, Timeout);
}

// An item of the window's system menu (its icon's menu), by Qt's own caption.
QAction *systemItem(QMdiSubWindow *window, const char *caption) {
    for (QAction *a : window->systemMenu()->actions())
        if (a->text() == QMdiSubWindow::tr(caption))
            return a;
    return nullptr;
}

} // namespace

class TestCoveredReports : public QObject {
    Q_OBJECT
private slots:
    void reportsComeBackWithTheirPages_data() { addEditionAndWindowRows(); }
    void reportsComeBackWithTheirPages();
    void windowKeptOnTopShowsItsReport_data() { addEditionAndWindowRows(); }
    void windowKeptOnTopShowsItsReport();
};

void TestCoveredReports::reportsComeBackWithTheirPages() {
    QFETCH(bool, english);
    QFETCH(bool, planning);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    AppFrame f;
    // Room for the report below the inputs.
    f.main->showMaximized();
    AnalysisForm *below = f.newAnalysisWindow(planning);
    QVERIFY(below);
    AnalysisForm *top = f.newAnalysisWindow(planning);
    QVERIFY(top);
    QVERIFY(top->isMaximized());
    QTRY_VERIFY_WITH_TIMEOUT(engineSeesPage(top), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(!engineSeesPage(below), Timeout);
    QVERIFY(showsItsPage(top));

    // Side by side through the Window menu: both in sight.
    f.main->WindowTitleVer->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(engineSeesPage(below) && engineSeesPage(top), Timeout);
    QVERIFY(showsItsPage(below));
    QVERIFY(showsItsPage(top));

    // The window below brought up again, as the Window menu does.
    top->showMaximized();
    QTRY_VERIFY_WITH_TIMEOUT(!engineSeesPage(below), Timeout);
    f.main->mdiArea()->setActiveSubWindow(below);
    QTRY_VERIFY_WITH_TIMEOUT(engineSeesPage(below) && !engineSeesPage(top), Timeout);
    QVERIFY(below->isMaximized());
    QVERIFY(showsItsPage(below));

    // Cascaded windows are too low for their reports: the engine is told only.
    f.main->WindowCascadeItem->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(engineSeesPage(below) && engineSeesPage(top), Timeout);
}

// A window kept on top through its system menu stays in sight over another that is then
// maximised: its report shows, and the windows under the maximised one are hidden.
void TestCoveredReports::windowKeptOnTopShowsItsReport() {
    QFETCH(bool, english);
    QFETCH(bool, planning);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    AppFrame f;
    f.main->showMaximized();
    QTRY_COMPARE_WITH_TIMEOUT(f.main->frameGeometry(), f.main->screen()->availableGeometry(),
                              Timeout);
    AnalysisForm *under = f.newAnalysisWindow(planning);
    QVERIFY(under);
    AnalysisForm *kept = f.newAnalysisWindow(planning);
    QVERIFY(kept);
    AnalysisForm *maximised = f.newAnalysisWindow(planning);
    QVERIFY(maximised);

    // Side by side, each with room for its report (a cascaded window here has none).
    f.main->WindowTitleVer->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!maximised->isMaximized(), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(kept->CppWeb->height() > 0, Timeout);
    QAction *stayOnTop = systemItem(kept, "Stay on &Top");
    QVERIFY(stayOnTop);
    stayOnTop->trigger();
    QVERIFY(kept->windowFlags() & Qt::WindowStaysOnTopHint);
    QAction *maximise = systemItem(maximised, "Ma&ximize");
    QVERIFY(maximise);
    maximise->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(maximised->isMaximized(), Timeout);
    QCOMPARE(f.main->mdiArea()->subWindowList(QMdiArea::StackingOrder).constLast(), kept);

    QTRY_VERIFY_WITH_TIMEOUT(engineSeesPage(kept) && engineSeesPage(maximised), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(!engineSeesPage(under), Timeout);
    QVERIFY(showsItsPage(kept));
    QVERIFY(showsItsPage(maximised));
}

VANTORA_TEST_MAIN(TestCoveredReports)
#include "tst_coveredreports.moc"
