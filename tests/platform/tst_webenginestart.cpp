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
    void sharedContextWaitsForTheFirstView();
    void engineStartsOnceTheWindowIsShown();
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

// On X11 the engine's shared OpenGL context loads the OpenGL driver: it is made for the
// first web view, not with the application object, and the view still gets it.
void TestWebEngineStart::sharedContextWaitsForTheFirstView() {
    XServer server(QStringLiteral("1024x768x24"));
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));

    Sandbox sandbox;
    QProcess helper;
    QProcessEnvironment env = server.environment();
    env.remove(QStringLiteral("XAUTHORITY"));
    helper.setProcessEnvironment(env);
    helper.start(QStringLiteral(WEBENGINESTART_HELPER),
                 {sandbox.temp() + QStringLiteral("/page.htm")});
    QVERIFY(helper.waitForFinished(180000));
    const QString out = QString::fromLocal8Bit(helper.readAllStandardOutput());
    server.stop();
    QCOMPARE(helper.exitCode(), 0);
    if (!out.contains(QStringLiteral("OpenGL works: 1")))
        QSKIP("the X server offers no OpenGL");
    QVERIFY2(out.contains(QStringLiteral("made at start: 0")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("page: drawn")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("made with the first view: 1")), qPrintable(out));
    // Xvfb's OpenGL is drawn by the processor: the views are drawn by Qt Quick's software
    // renderer, and still show the page.
    const QString renderer =
        out.section(QStringLiteral("OpenGL renderer: "), 1).section('\n', 0, 0);
    const bool software = WebEngineStart::isSoftwareRenderer(renderer.toUtf8());
    QVERIFY2(out.contains(QStringLiteral("software scene graph: %1").arg(int(software))),
             qPrintable(out));
}

// The engine and its renderer of local files start after the main window's first paint, not
// before it and not only with the first report view, which then takes that renderer.
void TestWebEngineStart::engineStartsOnceTheWindowIsShown() {
    Sandbox sandbox;
    QProcess helper;
    helper.start(
        QStringLiteral(WEBENGINESTART_HELPER),
        {sandbox.temp() + QStringLiteral("/page.htm"), QStringLiteral("start-when-shown")});
    QVERIFY(helper.waitForFinished(180000));
    const QString out = QString::fromLocal8Bit(helper.readAllStandardOutput());
    QCOMPARE(helper.exitCode(), 0);
    QVERIFY2(out.contains(QStringLiteral("renderers before shown: 0")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("renderers before any view: 1")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("page: drawn")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("renderers with the view: 1")), qPrintable(out));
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
