/*
 * Tests DisplayMode in several ways: reading the primary screen's size, checking that switchTo
 * changes nothing on the offscreen platform, and using a Fake that reports its own size and
 * records requested switches while it lives. The real switch runs as a helper process on a private
 * X server, and its printed lines are checked.
 */
#include "platform/DisplayMode.h"
#include "support/XServer.h"

#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

class TestDisplayMode : public QObject {
    Q_OBJECT
private slots:
    void readsThePrimaryScreen() {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        QVERIFY(!screen.isEmpty());
        QCOMPARE(DisplayMode::currentMode(), screen);
    }

    // This test needs the offscreen platform; valid, empty and negative sizes all leave the
    // current mode as it was.
    void noSwitchOffX11() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        const QSize before = DisplayMode::currentMode();
        DisplayMode::switchTo(QSize(1024, 768));
        DisplayMode::switchTo(QSize());
        DisplayMode::switchTo(QSize(-1, 5));
        QCOMPARE(DisplayMode::currentMode(), before);
    }

    void fakeStandsInAndLeaves() {
        {
            DisplayMode::Fake fake(QSize(1280, 1024));
            QCOMPARE(DisplayMode::currentMode(), QSize(1280, 1024));
            DisplayMode::switchTo(QSize(1024, 768));
            QCOMPARE(fake.switches, QList<QSize>({QSize(1024, 768)}));
        }
        QCOMPARE(DisplayMode::currentMode(), QGuiApplication::primaryScreen()->size());
    }

    // The real switch, on a private X server that is given a 1024x768 mode.
    void switchesOnX11() {
#ifndef VANTORA_DISPLAYMODE_HELPER
        QSKIP("built without XRandR");
#else
        XServer server(QStringLiteral("1280x1024x24"));
        if (!server.unavailable().isEmpty())
            QSKIP(qPrintable(server.unavailable()));

        QProcess helper;
        // Given the server's environment, the helper works on that display; it has 20 seconds to
        // finish.
        helper.setProcessEnvironment(server.environment());
        helper.start(QStringLiteral(VANTORA_DISPLAYMODE_HELPER), QStringList());
        QVERIFY(helper.waitForFinished(20000));
        const QString out = QString::fromLatin1(helper.readAllStandardOutput());
        // The output is read before the server is stopped, and the exit code is checked
        // afterwards.
        server.stop();
        QCOMPARE(helper.exitCode(), 0);
        QCOMPARE(out, QStringLiteral("screen 1280x1024\nbefore 1280x1024\nmissing 1280x1024\n"
                                     "after 1024x768\n"));
#endif
    }
};

VANTORA_TEST_MAIN(TestDisplayMode)
#include "tst_displaymode.moc"
