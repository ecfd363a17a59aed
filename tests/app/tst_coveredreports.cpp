// Reports of analysis windows under a maximised one: the web engine is told they are not
// visible, and each shows its page again when its window comes into sight.
#include "analysis/AnalysisForm.h"
#include "app/MainWindow.h"
#include "platform/WebBrowser.h"
#include "support/AppFrame.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QMdiArea>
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

} // namespace

class TestCoveredReports : public QObject {
    Q_OBJECT
private slots:
    void reportsComeBackWithTheirPages_data() { addEditionAndWindowRows(); }
    void reportsComeBackWithTheirPages();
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

VANTORA_TEST_MAIN(TestCoveredReports)
#include "tst_coveredreports.moc"
