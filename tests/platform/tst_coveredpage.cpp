#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/WebBrowser.h"
#include "support/TestSupport.h"
#include "support/XServer.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

namespace {

constexpr int LoadTimeout = 60000;

const QList<QColor> Colours{QColor(200, 30, 30), QColor(30, 160, 30), QColor(30, 30, 200)};

// A report filled with one colour, so that its pixels say which page a view shows.
QString writePage(int n, const QColor &colour) {
    QDir().mkpath(Paths::tempFolder());
    const QString path = Paths::tempFolder() + QStringLiteral("r%1.htm").arg(n);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write report");
    f.write(QStringLiteral("<html><body style=\"background:%1\"><p>%2</p></body></html>")
                .arg(colour.name())
                .arg(n)
                .toLatin1());
    return path;
}

bool navigateAndWait(WebBrowser &browser, const QString &path) {
    QSignalSpy complete(&browser, &WebBrowser::OnNavigateComplete2);
    browser.Navigate(QStringLiteral("file:///") + path);
    return complete.wait(LoadTimeout) || complete.count() > 0;
}

// The colour in the middle of what the view shows.
QColor shown(WebBrowser *browser) {
    const QImage image = browser->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Keeps the window on top of the others, or no more, through its system menu.
bool toggleStayOnTop(QMdiSubWindow *window) {
    for (QAction *a : window->systemMenu()->actions()) {
        if (a->text() == QMdiSubWindow::tr("Stay on &Top")) {
            a->trigger();
            return true;
        }
    }
    return false;
}

// A main window with an MDI area and three windows, each with a browser control showing a
// page of its own colour; the last one made is the active one.
struct Frame {
    QMainWindow main;
    QMdiArea *area = new QMdiArea;
    QList<QMdiSubWindow *> windows;
    QList<WebBrowser *> browsers;
    QList<QString> pages;

    Frame() {
        main.setCentralWidget(area);
        main.resize(900, 700);
        main.show();
        for (int i = 0; i < Colours.size(); ++i) {
            auto *browser = new WebBrowser;
            QMdiSubWindow *window = area->addSubWindow(browser);
            window->resize(400, 300);
            window->show();
            windows << window;
            browsers << browser;
            pages << writePage(i, Colours.at(i));
        }
    }

    bool load() {
        for (int i = 0; i < browsers.size(); ++i)
            if (!navigateAndWait(*browsers.at(i), pages.at(i)))
                return false;
        return true;
    }

    // Which pages the engine is told are visible, as "1 0 1".
    QString visible() const {
        QStringList out;
        for (WebBrowser *browser : browsers)
            out << QString::number(browser->view()->page()->isVisible());
        return out.join(QLatin1Char(' '));
    }
};

} // namespace

class TestCoveredPage : public QObject {
    Q_OBJECT
private slots:
    void pagesUnderAMaximisedWindowAreHidden();
    void uncoveredPageShowsItsLatestContent();
    void uncoveredPageShowsItsLatestContentOnAnXServer();
};

// Covered windows: those under a maximised window, which fills the area; a window above it
// (one kept on top) is in sight. Every step goes through the calls the Window menu and the
// windows' buttons and system menus make.
void TestCoveredPage::pagesUnderAMaximisedWindowAreHidden() {
    Sandbox sandbox;
    Frame frame;
    QMdiArea *area = frame.area;
    struct Step {
        const char *what;
        std::function<void()> action;
        QString visible;
    };
    const QList<Step> steps{
        // The windows made in one go load their pages once the event loop runs again.
        {"loaded under a maximised window",
         [&] {
             frame.windows[2]->showMaximized();
             QVERIFY(frame.load());
         },
         QStringLiteral("0 0 1")},
        {"side by side", [&] { frame.windows[2]->showNormal(); }, QStringLiteral("1 1 1")},
        {"maximised", [&] { frame.windows[2]->showMaximized(); }, QStringLiteral("0 0 1")},
        {"another activated", [&] { area->setActiveSubWindow(frame.windows[0]); },
         QStringLiteral("1 0 0")},
        {"next window", [&] { area->activateNextSubWindow(); }, QStringLiteral("0 1 0")},
        {"restored", [&] { area->activeSubWindow()->showNormal(); }, QStringLiteral("1 1 1")},
        {"maximised again", [&] { frame.windows[0]->showMaximized(); }, QStringLiteral("1 0 0")},
        {"tiled", [&] { area->tileSubWindows(); }, QStringLiteral("1 1 1")},
        {"maximised, then cascaded",
         [&] {
             frame.windows[1]->showMaximized();
             area->cascadeSubWindows();
         },
         QStringLiteral("1 1 1")},
        // A minimised window's view is hidden, and its page with it.
        {"maximised, then minimised",
         [&] {
             frame.windows[2]->showMaximized();
             frame.windows[2]->showMinimized();
         },
         QStringLiteral("1 1 0")},
        // In sight though not active: a window kept on top stays over a maximised one.
        {"kept on top, another maximised",
         [&] {
             frame.windows[2]->showNormal();
             QVERIFY(toggleStayOnTop(frame.windows[0]));
             frame.windows[1]->showMaximized();
         },
         QStringLiteral("1 1 0")},
        {"another activated under the one kept on top",
         [&] { area->setActiveSubWindow(frame.windows[2]); }, QStringLiteral("1 0 1")},
        {"kept on top and partly out of the area",
         [&] { frame.windows[0]->move(-frame.windows[0]->width() / 2, 0); },
         QStringLiteral("1 0 1")},
        {"the one kept on top activated", [&] { area->setActiveSubWindow(frame.windows[0]); },
         QStringLiteral("1 0 0")},
        {"kept on top no more, restored",
         [&] {
             QVERIFY(toggleStayOnTop(frame.windows[0]));
             frame.windows[0]->showNormal();
         },
         QStringLiteral("1 1 1")},
    };
    for (const Step &step : steps) {
        step.action();
        // A check that failed inside the step ends the test.
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(frame.visible(), step.visible, 5000);
        // Each page in sight paints its own colour, which takes the engine several turns of
        // the event loop: a later decision of its own (a view shown again by its window, say)
        // has been made by then.
        for (qsizetype i = 0; i < frame.browsers.size(); ++i)
            if (step.visible.split(QLatin1Char(' ')).at(i) == QLatin1String("1"))
                QTRY_COMPARE_WITH_TIMEOUT(shown(frame.browsers[i]), Colours[i], 5000);
        QVERIFY2(frame.visible() == step.visible, step.what);
    }

    // The window that takes over from a closed maximised one is maximised in its turn.
    frame.windows[0]->showMaximized();
    frame.windows[0]->close();
    frame.browsers.removeFirst();
    QTRY_VERIFY_WITH_TIMEOUT(area->activeSubWindow() && area->activeSubWindow()->isMaximized(),
                             5000);
    const bool first = area->activeSubWindow() == frame.windows[1];
    QTRY_COMPARE_WITH_TIMEOUT(frame.visible(),
                              first ? QStringLiteral("1 0") : QStringLiteral("0 1"), 5000);
}

// A page rewritten while its window was covered shows its new content once the window is
// active again, and the window that now covers it the rest of the time, its own page.
void TestCoveredPage::uncoveredPageShowsItsLatestContent() {
    Sandbox sandbox;
    Frame frame;
    QVERIFY(frame.load());
    frame.windows[0]->showMaximized();
    QTRY_COMPARE_WITH_TIMEOUT(shown(frame.browsers[0]), Colours[0], 5000);
    frame.area->setActiveSubWindow(frame.windows[1]);
    QTRY_COMPARE_WITH_TIMEOUT(frame.browsers[0]->view()->page()->isVisible(), false, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(shown(frame.browsers[1]), Colours[1], 5000);

    // Rewritten in place while covered, as a report is.
    const QColor newColour(240, 200, 0);
    writePage(0, newColour);
    QVERIFY(navigateAndWait(*frame.browsers[0], frame.pages[0]));

    frame.area->setActiveSubWindow(frame.windows[0]);
    QTRY_COMPARE_WITH_TIMEOUT(shown(frame.browsers[0]), newColour, 5000);
    frame.area->setActiveSubWindow(frame.windows[2]);
    QTRY_COMPARE_WITH_TIMEOUT(shown(frame.browsers[2]), Colours[2], 5000);
    frame.area->tileSubWindows();
    for (int i = 0; i < 3; ++i)
        QTRY_COMPARE_WITH_TIMEOUT(shown(frame.browsers[i]), i ? Colours[i] : newColour, 5000);
}

// The same on a real screen, where each view's pixels come from the X server's window.
void TestCoveredPage::uncoveredPageShowsItsLatestContentOnAnXServer() {
    if (XServer::inChild())
        QSKIP("runs in the child only through the test above");
    XServer server(QStringLiteral("1024x768x24"));
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    const QByteArray failed = server.runTestFunction(
        QStringLiteral("uncoveredPageShowsItsLatestContent"), LoadTimeout * 2);
    QVERIFY2(failed.isEmpty(), failed.constData());
}

VANTORA_TEST_MAIN(TestCoveredPage)
#include "tst_coveredpage.moc"
