#include "analysis/operational/OperationalWindow.h"
#include "analysis/planning/PlanningWindow.h"
#include "app/AnalysisTypeDialog.h"
#include "app/MainWindow.h"
#include "platform/Edit.h"
#include "support/AppFrame.h"
#include "support/TestSupport.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QRadioButton>
#include <QTimer>

#include <functional>

// A user's first keys after New or Open, before any click: they choose in the analysis-type
// dialog and then go into the new window's first input field.
namespace {

struct Frame : AppFrame {
    Frame() {
        main->activateWindow();
        if (!QTest::qWaitForWindowActive(main.get()))
            qWarning("the main window did not become active");
    }

    // New, with the keys sent to the dialog once it is up; the dialog is closed afterwards
    // if the keys left it open, so that a fault fails the test instead of hanging it.
    void newWithKeys(const std::function<void()> &keys) {
        QTimer::singleShot(0, ChoForm, [keys] {
            if (QTest::qWaitForWindowActive(ChoForm))
                keys();
            if (ChoForm->isVisible())
                ChoForm->reject();
        });
        main->FileNew();
    }
};

QString focusName() {
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

} // namespace

class TestFirstKeys : public QObject {
    Q_OBJECT
private slots:
    void typeDialogStartsOnTheChoice();
    void newWindowTakesTheFirstKeys_data();
    void newWindowTakesTheFirstKeys();
    void openedWindowTakesTheFirstKeys_data();
    void openedWindowTakesTheFirstKeys();
};

void TestFirstKeys::typeDialogStartsOnTheChoice() {
    Frame f;
    // Down, Enter: the planning window, at every showing of the dialog (each starts on the
    // operational analysis, wherever the keys left the focus before).
    for (int showing = 1; showing <= 2; ++showing) {
        QString focused;
        f.newWithKeys([&focused] {
            focused = focusName();
            pressKey(Qt::Key_Down);
            pressKey(Qt::Key_Return);
        });
        QCOMPARE(focused, QStringLiteral("radgro_anatype_item0"));
        QVERIFY(qobject_cast<TChiForm1 *>(f.main->ActiveMDIChild()));
        QCOMPARE(f.main->MDIChildCount(), showing);
    }
    // Enter alone takes the operational analysis.
    f.newWithKeys([] { pressKey(Qt::Key_Return); });
    QVERIFY(qobject_cast<TChiForm *>(f.main->ActiveMDIChild()));
}

void TestFirstKeys::newWindowTakesTheFirstKeys_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("planning");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("second");

    // The first field of each form's tab order; the Chinese planning form starts with the
    // geometry, and typing replaces the lanes' default.
    QTest::newRow("Chinese operational") << false << false << "edt_anaman"
                                         << "Lin"
                                         << "edt_compan";
    QTest::newRow("English operational") << true << false << "edt_anaman"
                                         << "Lin"
                                         << "edt_compan";
    QTest::newRow("Chinese planning") << false << true << "edt_lannum"
                                      << "3"
                                      << "edt_width";
    QTest::newRow("English planning") << true << true << "edt_anaman"
                                      << "Lin"
                                      << "edt_compan";
}

void TestFirstKeys::newWindowTakesTheFirstKeys() {
    QFETCH(bool, english);
    QFETCH(bool, planning);
    QFETCH(QString, first);
    QFETCH(QString, typed);
    QFETCH(QString, second);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    Frame f;
    f.newWithKeys([planning] {
        if (planning)
            pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Return);
    });
    auto *w = qobject_cast<AnalysisForm *>(f.main->ActiveMDIChild());
    QVERIFY(w);
    QCOMPARE(bool(qobject_cast<TChiForm1 *>(w)), planning);

    QTRY_COMPARE(focusName(), first);
    typeKeys(typed);
    const auto *field = w->findChild<Edit *>(first);
    QCOMPARE(field->text(), typed);
    QVERIFY(field->Modified());
    pressKey(Qt::Key_Tab);
    QCOMPARE(focusName(), second);
}

void TestFirstKeys::openedWindowTakesTheFirstKeys_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("typed");

    QTest::newRow("operational") << "operational_big5.ZUZ"
                                 << "edt_anaman"
                                 << "Lee";
    QTest::newRow("planning") << "planning_lf.ZUZ"
                              << "edt_lannum"
                              << "4";
}

void TestFirstKeys::openedWindowTakesTheFirstKeys() {
    QFETCH(QString, fixture);
    QFETCH(QString, first);
    QFETCH(QString, typed);
    Frame f;
    f.box.copyFromSource(QStringLiteral("tests/app/data/") + fixture);
    const QString path = f.box.work() + QLatin1Char('/') + fixture;
    f.files.answer(path);
    f.main->FileOpen();
    auto *w = qobject_cast<AnalysisForm *>(f.main->ActiveMDIChild());
    QVERIFY(w);
    QCOMPARE(w->ProjectPath, path);
    const auto *field = w->findChild<Edit *>(first);
    QVERIFY(!field->text().isEmpty());

    // The opened text is selected: the keys replace it.
    QTRY_COMPARE(focusName(), first);
    typeKeys(typed);
    QCOMPARE(field->text(), typed);
}

VANTORA_TEST_MAIN(TestFirstKeys)
#include "tst_firstkeys.moc"
