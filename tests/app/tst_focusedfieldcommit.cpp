// The project and report commands take a field the user has typed into and not left yet as
// leaving it would: its text reaches the report, and a number its derived values.
#include "analysis/operational/OperationalWindow.h"
#include "analysis/planning/PlanningWindow.h"
#include "app/MainWindow.h"
#include "platform/Dialogs.h"
#include "platform/Edit.h"
#include "support/AppFrame.h"
#include "support/TestSupport.h"
#include "support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QToolButton>

namespace {

// The three ways a row gives its command: Ctrl with a key, a click on a tool button of the main
// window found by object name, or triggering a main-window action found by object name.
enum class Invoke { Key, Button, Menu };

// One row's command. Only the members that match `how` are read: `key` for Key, `control` for
// Button and Menu. `call` is checked only when it is not null.
struct Command {
    Invoke how;
    // the key with Ctrl, the tool button or the menu item
    Qt::Key key = Qt::Key_unknown;
    const char *control = nullptr;
    // the browser's call the command makes; none for a save
    const char *call = nullptr;
};

} // namespace

// Registers Command with Qt's meta-type system so that QTest::addColumn<Command> and QFETCH can
// carry it through the data rows.
Q_DECLARE_METATYPE(Command)

class TestFocusedFieldCommit : public QObject {
    Q_OBJECT
private slots:
    void commandsCommitTheFieldFirst_data();
    void commandsCommitTheFieldFirst();
    void closePromptSavesWithoutCommit();
};

// Each row types into one field of a new operational or planning window and leaves the focus
// there. It then gives one command and names the bytes the report must hold afterwards and, for a
// save, the bytes the project file must hold.
void TestFocusedFieldCommit::commandsCommitTheFieldFirst_data() {
    QTest::addColumn<bool>("planning");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QByteArray>("inReport");
    QTest::addColumn<QByteArray>("inProject"); // empty: the command saves nothing

    // Aggregate initialization leaves `control` and `call` null, so the switch presses Ctrl+S and
    // the check on browser calls is skipped.
    const Command save{Invoke::Key, Qt::Key_S};
    const QByteArray route = "Route 5 north";
    QTest::newRow("Ctrl+S") << false << "edt_FD" << QString(route) << save << route << route;
    // The expected project bytes put the name between CRLF pairs, so it must be written as a line
    // of its own.
    QTest::newRow("save button") << false << "edt_anaman"
                                 << "Lin" << Command{Invoke::Button, Qt::Key_unknown, "sbtn_save"}
                                 << QByteArray("Lin") << QByteArray("\r\nLin\r\n");
    QTest::newRow("Save As") << false << "edt_OD"
                             << "A to B" << Command{Invoke::Menu, Qt::Key_unknown, "FileSaveAsItem"}
                             << QByteArray("A to B") << QByteArray("A to B");
    // Print rows expect exactly one recorded browser call starting with "print:". Their empty
    // inProject skips every project-file check.
    QTest::newRow("Ctrl+P") << false << "edt_compan"
                            << "DOT" << Command{Invoke::Key, Qt::Key_P, nullptr, "print:"}
                            << QByteArray("DOT") << QByteArray();
    QTest::newRow("print button") << false << "edt_anayear"
                                  << "2031"
                                  << Command{Invoke::Button, Qt::Key_unknown, "sbtn_print",
                                             "print:"}
                                  << QByteArray("2031") << QByteArray();
    QTest::newRow("preview") << false << "edt_prodescript"
                             << "widening"
                             << Command{Invoke::Menu, Qt::Key_unknown, "FilePreviewItem",
                                        "preview:"}
                             << QByteArray("widening") << QByteArray();
    QTest::newRow("export") << false << "edt_jurisdict"
                            << "City"
                            << Command{Invoke::Menu, Qt::Key_unknown, "FileOutItem", "saveas:"}
                            << QByteArray("City") << QByteArray();
    // A number: its commit derives q (3000 / 0.9) before the save writes it.
    QTest::newRow("flow, Ctrl+S") << false << "edt_flow"
                                  << "3000" << save << QByteArray(">3333 ")
                                  << QByteArray("3000  0.9  3333\r\n");
    QTest::newRow("planning, Ctrl+S")
        << true << "edt_FD" << QString(route) << save << route << route;
    // The report must show 880 after the '>' rather than the typed 20000, so the row passes only
    // if the commit ran the field's derivation before printing.
    QTest::newRow("planning, ADT, Ctrl+P")
        << true << "edt_adt"
        << "20000" << Command{Invoke::Key, Qt::Key_P, nullptr, "print:"} << QByteArray(">880 ")
        << QByteArray();
}

// Typing alone must not bring the text into the report. After the command it must be there, along
// with any derived value, while the focus stays in the field.
void TestFocusedFieldCommit::commandsCommitTheFieldFirst() {
    QFETCH(bool, planning);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(Command, command);
    QFETCH(QByteArray, inReport);
    QFETCH(QByteArray, inProject);
    AppFrame f;
    AnalysisForm *w = f.newAnalysisWindow(planning);
    QVERIFY(w);
    const QString project = f.box.work() + QStringLiteral("/p.ZUZ");
    // Scripts the file dialog's answer, so a save that asks for a name writes p.ZUZ in the
    // sandbox's work folder.
    f.files.answer(project);

    auto *edit = w->findChild<Edit *>(field);
    typeInto(edit, typed);
    QCOMPARE(QApplication::focusWidget(), edit);
    // Precondition: if typing had already updated the report, the later check could pass without
    // the command committing anything.
    QVERIFY(!readFile(w->ReportPath).contains(inReport));

    switch (command.how) {
    case Invoke::Key:
        pressKey(command.key, Qt::ControlModifier);
        break;
    case Invoke::Button: {
        auto *button = f.main->findChild<QToolButton *>(QLatin1String(command.control));
        // A missing or disabled button would make the click do nothing, so both are checked before
        // clicking.
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    }
    case Invoke::Menu:
        // The result of findChild is used unchecked, so each menu row's `control` must name an
        // existing action.
        f.main->findChild<QAction *>(QLatin1String(command.control))->trigger();
        break;
    }

    if (command.call) {
        QCOMPARE(f.printing.calls.size(), 1);
        QVERIFY(f.printing.calls.front().startsWith(QLatin1String(command.call)));
    }
    const QByteArray report = readFile(w->ReportPath);
    QVERIFY2(report.contains(inReport), report.constData());
    // Only save rows get here. The window takes the answered path, the file holds the bytes, and
    // Tag reads 0.
    if (!inProject.isEmpty()) {
        QCOMPARE(w->ProjectPath, project);
        QVERIFY2(readFile(project).contains(inProject), readFile(project).constData());
        QCOMPARE(w->Tag, 0);
    }
    // The field is committed, not left: the user goes on typing there.
    QCOMPARE(QApplication::focusWidget(), edit);
}

void TestFocusedFieldCommit::closePromptSavesWithoutCommit() {
    // A closing window's report is deleted before the prompt: the save it asks for must not
    // write it again.
    AppFrame f;
    TChiForm *w = f.newOperational();
    QVERIFY(w);
    const QString report = w->ReportPath;
    const QString project = f.box.work() + QStringLiteral("/p.ZUZ");
    f.files.answer(project);
    f.dialogs.answer(Dialogs::Answer::Yes);
    typeInto(w->edt_FD, QStringLiteral("Route 5"));
    // The window's close counts this down, as the main window tracks children still to close.
    f.main->ChildrenToClose = 1;
    QVERIFY(w->close());
    QVERIFY(readFile(project).contains("Route 5"));
    QVERIFY(!QFile::exists(report));
}

VANTORA_TEST_MAIN(TestFocusedFieldCommit)
#include "tst_focusedfieldcommit.moc"
