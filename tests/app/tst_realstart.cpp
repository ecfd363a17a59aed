#include "support/HungMount.h"
#include "support/TestSupport.h"
#include "support/UserAccount.h"
#include "support/XServer.h"

#ifdef VANTORA_X11
#include "X11Input.h"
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

struct StartWindows {
    std::optional<X11Windows::Window> main;
    std::optional<X11Windows::Window> dialog;
};

// The program's main window with this title and the dialog over it, once both show or the
// program has ended (what is missing is then empty, for the checks after the wait to say).
StartWindows waitForStart(const X11Windows &x, const QProcess &program, const QString &mainTitle) {
    StartWindows found;
    const auto look = [&] {
        found = {find(x, mainTitle, false), std::nullopt};
        for (const X11Windows::Window &w : x.shown())
            if (found.main && w.dialog && w.transientFor == found.main->id)
                found.dialog = w;
        return found.main && found.dialog;
    };
    static_cast<void>(
        QTest::qWaitFor([&] { return look() || program.state() == QProcess::NotRunning; }, 60000));
    look();
    return found;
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
    void otherEditionLeavesTheRunningOnesFiles_data();
    void otherEditionLeavesTheRunningOnesFiles();
    void fileOnAShareThatDoesNotAnswer_data();
    void fileOnAShareThatDoesNotAnswer();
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
    QSKIP("built without X11 or its XTest extension");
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
    const auto [main, dialog] = waitForStart(x, *first, mainTitle);
    QCOMPARE(first->state(), QProcess::Running);
    QVERIFY2(main, "no main window");
    QVERIFY2(dialog, "no start dialog");
    QCOMPARE(dialog->title, dialogTitle);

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

void TestRealStart::otherEditionLeavesTheRunningOnesFiles_data() {
    QTest::addColumn<QString>("running");
    QTest::addColumn<QString>("runningTitle");
    QTest::addColumn<QString>("started");
    QTest::addColumn<QString>("startedTitle");
    const QString chinese = QStringLiteral("QRN-Vantora基本路段服務分析");
    const QString english = QStringLiteral("QRN-Vantora Analysis");
    QTest::newRow("Vantora while enVantora runs") << QStringLiteral(ENVANTORA_PROGRAM) << english
                                                  << QStringLiteral(VANTORA_PROGRAM) << chinese;
    QTest::newRow("enVantora while Vantora runs") << QStringLiteral(VANTORA_PROGRAM) << chinese
                                                  << QStringLiteral(ENVANTORA_PROGRAM) << english;
}

// The two editions share the temporary folder and run side by side: the start of one leaves
// the report and the chart picture of the other, which is running, as they were.
void TestRealStart::otherEditionLeavesTheRunningOnesFiles() {
    QFETCH(QString, running);
    QFETCH(QString, runningTitle);
    QFETCH(QString, started);
    QFETCH(QString, startedTitle);
#ifndef VANTORA_X11
    QSKIP("built without X11");
#else
    XServer server(QStringLiteral("1024x768x24"));
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    const X11Windows x(server.display());
    QVERIFY(x.connected());
    UserAccount account;
    const std::unique_ptr<QProcess> first = account.start(running, server.display());
    QVERIFY(first->waitForStarted());
    const StartWindows firstShown = waitForStart(x, *first, runningTitle);
    QVERIFY2(firstShown.dialog, "the first edition shows no main window with its start dialog");
    const QString folder = account.path(QStringLiteral("run/PELTA Temp/F_temp/"));
    for (const char *name : {"759.htm", "bfrtmp.bmp"}) {
        QFile file(folder + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the running copy's");
    }

    const std::unique_ptr<QProcess> second = account.start(started, server.display());
    QVERIFY(second->waitForStarted());
    const StartWindows secondShown = waitForStart(x, *second, startedTitle);
    QVERIFY2(secondShown.dialog, "the other edition did not start beside the first");
    QCOMPARE(first->state(), QProcess::Running);
    for (const char *name : {"759.htm", "bfrtmp.bmp"})
        QCOMPARE(readFile(folder + QLatin1String(name)), QByteArray("the running copy's"));

    // Closed as a user closes them: each start dialog, then each main window.
    for (const X11Windows::Window &w : x.shown())
        if (w.dialog)
            x.close(w.id);
    QTRY_VERIFY_WITH_TIMEOUT(x.shown().size() == 2, 10000);
    x.close(firstShown.main->id);
    x.close(secondShown.main->id);
    for (QProcess *process : {first.get(), second.get()}) {
        QVERIFY(process->waitForFinished(30000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
    }
#endif
}

namespace {
enum class Ending { CloseMainWindow, Exit, Terminate };
} // namespace
Q_DECLARE_METATYPE(Ending)

void TestRealStart::fileOnAShareThatDoesNotAnswer_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("choose");
    QTest::addColumn<Ending>("ending");
    QTest::newRow("Vantora: listed, main window closed")
        << false << false << Ending::CloseMainWindow;
    QTest::newRow("enVantora: listed, Exit") << true << false << Ending::Exit;
    QTest::newRow("Vantora: chosen, Exit") << false << true << Ending::Exit;
    QTest::newRow("enVantora: chosen, SIGTERM") << true << true << Ending::Terminate;
}

// A recent file on a share that went away, where a look-up never returns: the program comes
// up; chosen in the start dialog, the file is said not to answer, and the program goes on
// answering the user; it ends when told to while the share still hangs, and the file stays
// in the list.
void TestRealStart::fileOnAShareThatDoesNotAnswer() {
    QFETCH(bool, english);
    QFETCH(bool, choose);
    QFETCH(Ending, ending);
#ifndef VANTORA_X11
    QSKIP("built without X11 or its XTest extension");
#else
    HungMount share;
    if (!share.unsupported().isEmpty())
        QSKIP(qPrintable(share.unsupported()));
    XServer server(QStringLiteral("1024x768x24"));
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    const X11Windows x(server.display());
    const X11Input input(server.display());
    QVERIFY(x.connected() && input.connected());
    UserAccount account;
    const QString hung = share.path(QStringLiteral("a.ZUZ"));
    const QString list = account.path(QStringLiteral("work/CVFfile.ini"));
    QFile file(list);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write((hung + QStringLiteral("??")).toUtf8());
    file.close();

    const QString mainTitle = english ? QStringLiteral("QRN-Vantora Analysis")
                                      : QStringLiteral("QRN-Vantora基本路段服務分析");
    const QString dialogTitle =
        english ? QStringLiteral("QRN-Vantora Analysis") : QStringLiteral("Vantora服務分析");
    const QString errorTitle = english ? QStringLiteral("ERROR") : QStringLiteral("錯誤訊息視窗");
    const std::unique_ptr<QProcess> program =
        account.start(english ? ENVANTORA_PROGRAM : VANTORA_PROGRAM, server.display());
    QVERIFY(program->waitForStarted());
    auto [main, dialog] = waitForStart(x, *program, mainTitle);
    QCOMPARE(program->state(), QProcess::Running);
    QVERIFY2(main && dialog, "start-up waited on the share");
    QCOMPARE(dialog->title, dialogTitle);

    // "Open a project", the listed file and Enter, twice: each time the program says that
    // the file does not answer and shows the start dialog again for another choice.
    const auto chooseTheFile = [&] {
        input.click(dialog->id, QPoint(8 + 16 + 8, 8 + 60 + 12)); // on the button's circle
        input.key(dialog->id, "Down");
        input.key(dialog->id, "Return");
        std::optional<X11Windows::Window> box;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                box = find(x, errorTitle, true);
                return box || program->state() == QProcess::NotRunning;
            },
            60000));
        if (box)
            x.close(box->id);
        return box.has_value();
    };
    bool told = true;
    for (int i = 0; choose && i < 2 && told; ++i) {
        told = chooseTheFile() && QTest::qWaitFor(
                                      [&] {
                                          dialog = find(x, dialogTitle, true);
                                          return dialog && !find(x, errorTitle, true);
                                      },
                                      10000);
    }
    if (!told)
        share.release();
    QVERIFY2(told, "choosing the file left the program without an answer");

    x.close(dialog->id);
    QTRY_VERIFY_WITH_TIMEOUT(!find(x, dialogTitle, true), 10000);
    switch (ending) {
    case Ending::CloseMainWindow:
        x.close(main->id);
        break;
    case Ending::Exit:
        input.key(main->id, "q", true);
        break;
    case Ending::Terminate:
        ::kill(pid_t(program->processId()), SIGTERM);
        break;
    }
    const bool ended = program->waitForFinished(60000);
    share.release();
    QVERIFY2(ended, "the program did not end");
    if (ending != Ending::Terminate) {
        QCOMPARE(program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(program->exitCode(), 0);
        QCOMPARE(readFile(list), (hung + QStringLiteral("??")).toUtf8());
    }
#endif
}

VANTORA_TEST_MAIN(TestRealStart)
#include "tst_realstart.moc"
