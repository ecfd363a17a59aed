// The keyboard focus of an analysis window across changes of the window's state and place:
// the field the user types in keeps the keys after a restore, a tile or a switch of windows.
#include "analysis/AnalysisForm.h"
#include "analysis/operational/OperationalWindow.h"
#include "app/MainWindow.h"
#include "platform/Dialogs.h"
#include "platform/Edit.h"
#include "support/AppFrame.h"
#include "support/TestSupport.h"
#include "support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComplex>

namespace {

enum class Change {
    RestoreButton,
    RestoreItem,
    MaximiseAgain,
    MinimiseAndBack,
    TileHorizontally,
    TileVertically,
    Cascade,
    Arrange,
    WindowMenu,
};

} // namespace

Q_DECLARE_METATYPE(Change)

namespace {

// Window changes take effect at once; a loaded machine may delay the events they post.
constexpr int Timeout = 30000;

struct Frame : AppFrame {
    Frame() {
        main->activateWindow();
        if (!QTest::qWaitForWindowActive(main.get()))
            qWarning("the main window did not become active");
    }
};

QString focusName() {
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

// The restore button of a maximised child window: it stands with the minimise and close
// buttons at the right end of the main window's menu bar.
bool clickRestoreButton(TMainForm *main) {
    QWidget *controls = main->menuBar()->cornerWidget(Qt::TopRightCorner);
    if (!controls || !controls->isVisible())
        return false;
    QStyleOptionComplex option;
    option.initFrom(controls);
    option.subControls =
        QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    const QRect button = controls->style()->subControlRect(QStyle::CC_MdiControls, &option,
                                                           QStyle::SC_MdiNormalButton, controls);
    if (button.isEmpty())
        return false;
    QTest::mouseClick(controls, Qt::LeftButton, Qt::NoModifier, button.center());
    return true;
}

// The item of the window's system menu (its icon's menu) with Qt's own caption.
QAction *systemItem(QMdiSubWindow *window, const char *caption) {
    for (QAction *a : window->systemMenu()->actions())
        if (a->text() == QMdiSubWindow::tr(caption))
            return a;
    return nullptr;
}

// The Window menu's entry for a child window, as the menu lists them when it opens.
QAction *windowMenuEntry(TMainForm *main, const QMdiSubWindow *window) {
    emit main->WindowMenu->aboutToShow();
    const QList<QMdiSubWindow *> children = main->mdiArea()->subWindowList();
    const qsizetype index = children.indexOf(window);
    int n = 0;
    for (QAction *a : main->WindowMenu->actions())
        if (a->property("windowListEntry").toBool() && !a->isSeparator() && n++ == index)
            return a;
    return nullptr;
}

} // namespace

class TestWindowFocus : public QObject {
    Q_OBJECT
private slots:
    void typingStaysInTheField_data();
    void typingStaysInTheField();
    void restoreLeavesFieldUncommitted_data();
    void restoreLeavesFieldUncommitted();
    void typingGoesOnInTheWindowThatRemains_data();
    void typingGoesOnInTheWindowThatRemains();
};

void TestWindowFocus::typingStaysInTheField_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("planning");
    QTest::addColumn<Change>("change");
    const std::pair<const char *, Change> changes[] = {
        {"restore button", Change::RestoreButton},
        {"restore item", Change::RestoreItem},
        {"maximise again", Change::MaximiseAgain},
        {"minimise and back", Change::MinimiseAndBack},
        {"tile horizontally", Change::TileHorizontally},
        {"tile vertically", Change::TileVertically},
        {"cascade", Change::Cascade},
        {"arrange", Change::Arrange},
        {"window menu", Change::WindowMenu},
    };
    for (const auto &[name, change] : changes) {
        for (const bool english : {false, true}) {
            // Only the Chinese edition's Window menu lists the windows.
            if (change == Change::WindowMenu && english)
                continue;
            for (const bool planning : {false, true})
                QTest::addRow("%s, %s %s", name, planning ? "planning" : "operational",
                              english ? "English" : "Chinese")
                    << english << planning << change;
        }
    }
}

void TestWindowFocus::typingStaysInTheField() {
    QFETCH(bool, english);
    QFETCH(bool, planning);
    QFETCH(Change, change);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    Frame f;
    // Another window behind, minimised when the icons are to be arranged.
    AnalysisForm *other = f.newAnalysisWindow(false);
    QVERIFY(other);
    if (change == Change::Arrange)
        other->showMinimized();
    AnalysisForm *w = f.newAnalysisWindow(planning);
    QVERIFY(w);
    QTRY_COMPARE_WITH_TIMEOUT(f.main->ActiveMDIChild(), w, Timeout);
    QVERIFY(w->isMaximized());

    // Maximising starts from a window restored before the typing.
    if (change == Change::MaximiseAgain)
        w->showNormal();

    Edit *field = w->edt_anaman;
    QVERIFY(focusAsUser(field));
    typeKeys(QStringLiteral("A1"));
    QCOMPARE(field->text(), QStringLiteral("A1"));

    switch (change) {
    case Change::RestoreButton:
        QVERIFY(clickRestoreButton(f.main.get()));
        break;
    case Change::RestoreItem:
        QVERIFY(systemItem(w, "&Restore"));
        systemItem(w, "&Restore")->trigger();
        break;
    case Change::MaximiseAgain:
        QVERIFY(systemItem(w, "Ma&ximize"));
        systemItem(w, "Ma&ximize")->trigger();
        QVERIFY(w->isMaximized());
        break;
    case Change::MinimiseAndBack:
        QVERIFY(systemItem(w, "Mi&nimize"));
        systemItem(w, "Mi&nimize")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(w->isMinimized(), Timeout);
        systemItem(w, "&Restore")->trigger();
        break;
    case Change::TileHorizontally:
        f.main->WindowTitleHor->trigger();
        break;
    case Change::TileVertically:
        f.main->WindowTitleVer->trigger();
        break;
    case Change::Cascade:
        f.main->WindowCascadeItem->trigger();
        break;
    case Change::Arrange:
        f.main->WindowArrangeItem->trigger();
        break;
    case Change::WindowMenu: {
        QAction *toOther = windowMenuEntry(f.main.get(), other);
        QVERIFY(toOther);
        toOther->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(f.main->ActiveMDIChild(), other, Timeout);
        QAction *back = windowMenuEntry(f.main.get(), w);
        QVERIFY(back);
        back->trigger();
        break;
    }
    }
    QTRY_COMPARE_WITH_TIMEOUT(f.main->ActiveMDIChild(), w, Timeout);
    QVERIFY(!w->isMinimized());
    QApplication::processEvents();

    QCOMPARE(focusName(), field->objectName());
    typeKeys(QStringLiteral("B2"));
    QCOMPARE(field->text(), QStringLiteral("A1B2"));
    QCOMPARE(w->edt_compan->text(), QString());
}

void TestWindowFocus::restoreLeavesFieldUncommitted_data() {
    addEditionAndWindowRows();
}

// A field half typed is not left by a restore: it neither commits (an empty lane count would
// ask for one and reset it) nor loses the keys that follow.
void TestWindowFocus::restoreLeavesFieldUncommitted() {
    QFETCH(bool, english);
    QFETCH(bool, planning);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    Frame f;
    AnalysisForm *w = f.newAnalysisWindow(planning);
    QVERIFY(w);
    QVERIFY(w->isMaximized());
    Edit *field = w->edt_lannum;
    QVERIFY(focusAsUser(field));
    field->selectAll();
    pressKey(Qt::Key_Backspace);
    QCOMPARE(field->text(), QString());

    QVERIFY(clickRestoreButton(f.main.get()));
    QTRY_VERIFY_WITH_TIMEOUT(!w->isMaximized(), Timeout);
    QApplication::processEvents();
    QCOMPARE(f.dialogs.log(), QStringList());
    QCOMPARE(field->text(), QString());
    QCOMPARE(focusName(), field->objectName());
    typeKeys(QStringLiteral("3"));
    QCOMPARE(field->text(), QStringLiteral("3"));
}

void TestWindowFocus::typingGoesOnInTheWindowThatRemains_data() {
    QTest::addColumn<bool>("planning");
    QTest::addColumn<bool>("command");
    for (const bool planning : {false, true})
        for (const bool command : {true, false})
            QTest::addRow("%s, %s", planning ? "planning" : "operational",
                          command ? "Close command" : "system menu")
                << planning << command;
}

// A window that closes hands the keys on: the window that remains takes them in the field the
// user left there, and the closed window's field is no longer theirs.
void TestWindowFocus::typingGoesOnInTheWindowThatRemains() {
    QFETCH(bool, planning);
    QFETCH(bool, command);
    Frame f;
    AnalysisForm *remaining = f.newAnalysisWindow(planning);
    QVERIFY(remaining);
    Edit *field = remaining->edt_compan;
    QVERIFY(focusAsUser(field));
    typeKeys(QStringLiteral("A1"));

    AnalysisForm *closing = f.newAnalysisWindow(planning);
    QVERIFY(closing);
    QTRY_COMPARE_WITH_TIMEOUT(f.main->ActiveMDIChild(), closing, Timeout);
    QVERIFY(focusAsUser(closing->edt_anaman));
    typeKeys(QStringLiteral("B1"));

    // Not saved.
    f.dialogs.answer(Dialogs::Answer::No);
    const QPointer<AnalysisForm> closed(closing);
    if (command) {
        f.main->FileClose->trigger();
    } else {
        QVERIFY(systemItem(closing, "&Close"));
        systemItem(closing, "&Close")->trigger();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!closed, Timeout);
    QCOMPARE(f.dialogs.pendingAnswers(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(f.main->ActiveMDIChild(), remaining, Timeout);
    QApplication::processEvents();

    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
    typeKeys(QStringLiteral("2"));
    QCOMPARE(field->text(), QStringLiteral("A12"));
    QCOMPARE(remaining->edt_anaman->text(), QString());
}

VANTORA_TEST_MAIN(TestWindowFocus)
#include "tst_windowfocus.moc"
