#include "support/HungMount.h"
#include "support/TestSupport.h"
#include "support/UserAccount.h"
#include "support/XServer.h"

#ifdef VANTORA_X11
#include "X11Windows.h"
#endif

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include <csignal>

namespace {

#ifdef VANTORA_X11
// The shown window with this title and kind, if there is one.
std::optional<X11Windows::Window> find(const X11Windows &x, const QString &title, bool dialog) {
    for (const X11Windows::Window &w : x.shown())
        if (w.title == title && w.dialog == dialog)
            return w;
    return std::nullopt;
}
#endif

} // namespace

// The real programs, started as a user starts them: each shows its main window and, over it,
// the start dialog; a second start of the same edition ends and leaves the first running.
class TestRealStart : public QObject {
    Q_OBJECT
private slots:
    void startsShowsStartDialogAndEnds_data();
    void startsShowsStartDialogAndEnds();
    void listedFileOnAShareThatDoesNotAnswer();
};

void TestRealStart::startsShowsStartDialogAndEnds_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("mainTitle");
    QTest::addColumn<QString>("dialogTitle");
    QTest::addColumn<QString>("errorTitle");
    QTest::newRow("Vantora") << QStringLiteral(VANTORA_PROGRAM)
                             << QStringLiteral("QRN-Vantora基本路段服務分析")
                             << QStringLiteral("Vantora服務分析") << QStringLiteral("錯誤訊息視窗");
    QTest::newRow("enVantora") << QStringLiteral(ENVANTORA_PROGRAM)
                               << QStringLiteral("QRN-Vantora Analysis")
                               << QStringLiteral("QRN-Vantora Analysis") << QStringLiteral("ERROR");
}

void TestRealStart::startsShowsStartDialogAndEnds() {
    QFETCH(QString, program);
    QFETCH(QString, mainTitle);
    QFETCH(QString, dialogTitle);
    QFETCH(QString, errorTitle);
#ifndef VANTORA_X11
    QSKIP("built without X11");
#else
    // 1024x768, so that the Chinese edition does not offer to switch the display.
    XServer server(QStringLiteral("1024x768x24"));
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    const X11Windows x(server.display());
    QVERIFY(x.connected());
    UserAccount account;

    const std::unique_ptr<QProcess> first = account.start(program, server.display());
    QVERIFY(first->waitForStarted());
    std::optional<X11Windows::Window> main;
    std::optional<X11Windows::Window> dialog;
    // The checks after the wait say what is missing.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            main = find(x, mainTitle, false);
            dialog = find(x, dialogTitle, true);
            return (main && dialog) || first->state() == QProcess::NotRunning;
        },
        60000));
    QCOMPARE(first->state(), QProcess::Running);
    QVERIFY2(main, "no main window");
    QVERIFY2(dialog, "no start dialog");
    QCOMPARE(dialog->transientFor, main->id);

    // Start-up made the report folder in the user's runtime folder; what the first instance
    // keeps there is not the second's to clear.
    const QString kept = account.path(QStringLiteral("run/PELTA Temp/F_temp/kept.htm"));
    QFile file(kept);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    // A second start of the edition hands over to the first and ends.
    const std::unique_ptr<QProcess> second = account.start(program, server.display());
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);
    QVERIFY(find(x, mainTitle, false));
    QVERIFY(QFile::exists(kept));

    // With the first stopped, a further start says that it did not answer, and ends once the
    // user has read that.
    QCOMPARE(::kill(pid_t(first->processId()), SIGSTOP), 0);
    const std::unique_ptr<QProcess> third = account.start(program, server.display());
    std::optional<X11Windows::Window> box;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            box = find(x, errorTitle, true);
            return box || third->state() == QProcess::NotRunning;
        },
        60000));
    ::kill(pid_t(first->processId()), SIGCONT);
    QVERIFY2(box, "no message that the running copy did not answer");
    x.close(box->id);
    QVERIFY(third->waitForFinished(20000));
    QCOMPARE(third->exitStatus(), QProcess::NormalExit);
    QCOMPARE(third->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);

    // Closed as a user closes them: the start dialog first, then the main window.
    x.close(dialog->id);
    QTRY_VERIFY_WITH_TIMEOUT(!find(x, dialogTitle, true), 10000);
    x.close(main->id);
    QVERIFY(first->waitForFinished(30000));
    QCOMPARE(first->exitStatus(), QProcess::NormalExit);
    QCOMPARE(first->exitCode(), 0);
#endif
}

// A recent file on a share that went away: the program comes up, and ends when closed, though
// a look-up on the share never returns. The file stays in the list.
void TestRealStart::listedFileOnAShareThatDoesNotAnswer() {
#ifndef VANTORA_X11
    QSKIP("built without X11");
#else
    HungMount share;
    if (!share.unsupported().isEmpty())
        QSKIP(qPrintable(share.unsupported()));
    XServer server(QStringLiteral("1024x768x24"));
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    const X11Windows x(server.display());
    QVERIFY(x.connected());
    UserAccount account;
    const QString hung = share.path(QStringLiteral("a.ZUZ"));
    const QString list = account.path(QStringLiteral("work/CVFfile.ini"));
    QFile file(list);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write((hung + QStringLiteral("??")).toUtf8());
    file.close();

    const std::unique_ptr<QProcess> program = account.start(VANTORA_PROGRAM, server.display());
    QVERIFY(program->waitForStarted());
    const QString mainTitle = QStringLiteral("QRN-Vantora基本路段服務分析");
    std::optional<X11Windows::Window> main;
    std::optional<X11Windows::Window> dialog;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            main = find(x, mainTitle, false);
            dialog = find(x, QStringLiteral("Vantora服務分析"), true);
            return (main && dialog) || program->state() == QProcess::NotRunning;
        },
        60000));
    QCOMPARE(program->state(), QProcess::Running);
    QVERIFY2(main && dialog, "start-up waited on the share");

    x.close(dialog->id);
    QTRY_VERIFY_WITH_TIMEOUT(!find(x, QStringLiteral("Vantora服務分析"), true), 10000);
    x.close(main->id);
    const bool ended = program->waitForFinished(60000);
    share.release();
    QVERIFY2(ended, "the program did not end");
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
    QCOMPARE(readFile(list), (hung + QStringLiteral("??")).toUtf8());
#endif
}

VANTORA_TEST_MAIN(TestRealStart)
#include "tst_realstart.moc"
