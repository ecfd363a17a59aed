#include "platform/WebEngineStart.h"
#include "support/XServer.h"

#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>

class TestWebEngineStart : public QObject {
    Q_OBJECT
private slots:
    void flagIsAppended_data();
    void flagIsAppended();
    void viewsOnXvfb_data();
    void viewsOnXvfb();
    void softwareRenderers_data();
    void softwareRenderers();
};

void TestWebEngineStart::flagIsAppended_data() {
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("none") << QByteArray() << QByteArray("--process-per-site");
    QTest::newRow("blank") << QByteArray("  ") << QByteArray("--process-per-site");
    QTest::newRow("root's flag kept")
        << QByteArray("--no-sandbox") << QByteArray("--no-sandbox --process-per-site");
    QTest::newRow("already there") << QByteArray("--process-per-site --no-sandbox")
                                   << QByteArray("--process-per-site --no-sandbox");
    QTest::newRow("only a longer flag") << QByteArray("--process-per-site-x")
                                        << QByteArray("--process-per-site-x --process-per-site");
}

void TestWebEngineStart::flagIsAppended() {
    QFETCH(QByteArray, flags);
    QFETCH(QByteArray, expected);
    QCOMPARE(WebEngineStart::withFlag(flags, "--process-per-site"), expected);
}

// On X11 the engine's shared OpenGL context loads the OpenGL driver: it is not made with the
// application object. Xvfb offers OpenGL only as the processor draws it, and the program
// learns that from the server: the views are drawn by Qt Quick's software renderer, the
// engine composes in software and no shared context is made, and the page still shows;
// unless the user chose how Qt Quick draws. With a window first, the engine and
// its renderer of local files start after the window's first paint, not before it and not only
// with the first report view, which then takes that renderer.
void TestWebEngineStart::viewsOnXvfb_data() {
    QTest::addColumn<bool>("windowFirst");
    QTest::addColumn<QString>("chosenBackend"); // QSG_RHI_BACKEND, the user's choice
    QTest::newRow("view first") << false << QString();
    QTest::newRow("window first") << true << QString();
    // The user's choice stands: the views draw with OpenGL, which needs the shared context.
    QTest::newRow("user chose OpenGL") << true << QStringLiteral("opengl");
}

void TestWebEngineStart::viewsOnXvfb() {
    QFETCH(bool, windowFirst);
    QFETCH(QString, chosenBackend);
    XServer server(QStringLiteral("1024x768x24"));
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));

    Sandbox sandbox;
    QProcess helper;
    QProcessEnvironment env = server.environment();
    env.remove(QStringLiteral("XAUTHORITY"));
    if (!chosenBackend.isEmpty())
        env.insert(QStringLiteral("QSG_RHI_BACKEND"), chosenBackend);
    helper.setProcessEnvironment(env);
    QStringList arguments{sandbox.temp() + QStringLiteral("/page.htm")};
    if (windowFirst)
        arguments << QStringLiteral("start-when-shown");
    helper.start(QStringLiteral(WEBENGINESTART_HELPER), arguments);
    QVERIFY(helper.waitForFinished(180000));
    const QString out = QString::fromLocal8Bit(helper.readAllStandardOutput());
    server.stop();
    QCOMPARE(helper.exitCode(), 0);
    QVERIFY2(out.contains(QStringLiteral("made at start: 0")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("page: drawn")), qPrintable(out));
    if (windowFirst) {
        QVERIFY2(out.contains(QStringLiteral("renderers before shown: 0")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("renderers before any view: 1")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("renderers with the view: 1")), qPrintable(out));
    }
    if (!out.contains(QStringLiteral("OpenGL works: 1")))
        QSKIP("the X server offers no OpenGL");
    const bool software = chosenBackend.isEmpty();
    QVERIFY2(out.contains(QStringLiteral("software scene graph: %1").arg(int(software))),
             qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("made with the first view: %1").arg(int(!software))),
             qPrintable(out));
}

void TestWebEngineStart::softwareRenderers_data() {
    QTest::addColumn<QByteArray>("renderer");
    QTest::addColumn<bool>("software");
    QTest::newRow("llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
    QTest::newRow("softpipe") << QByteArray("softpipe") << true;
    QTest::newRow("old Mesa") << QByteArray("Software Rasterizer") << true;
    QTest::newRow("SwiftShader") << QByteArray("Google SwiftShader") << true;
    QTest::newRow("Intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
    QTest::newRow("AMD") << QByteArray("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)")
                         << false;
    QTest::newRow("NVIDIA") << QByteArray("NVIDIA GeForce GTX 1650/PCIe/SSE2") << false;
    QTest::newRow("virtual GPU") << QByteArray("virgl (Mesa)") << false;
    QTest::newRow("unread") << QByteArray() << false;
}

void TestWebEngineStart::softwareRenderers() {
    QFETCH(QByteArray, renderer);
    QFETCH(bool, software);
    QCOMPARE(WebEngineStart::isSoftwareRenderer(renderer), software);
}

VANTORA_TEST_MAIN(TestWebEngineStart)
#include "tst_webenginestart.moc"
