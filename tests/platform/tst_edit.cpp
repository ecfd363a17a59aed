/*
 * Tests the Edit control with real key and mouse input, sent by pressKey, typeKeys and QTest,
 * inside a shown window that each test waits to become active. Keys go to the focused edit, so the
 * wait comes first. The tests cover the modified flag, the one-level undo that swaps between two
 * texts, the typing limit, keyDown arriving before the character, exited firing only when focus
 * moves to another control, handlers that are not re-entered, and click and mouse-up. The helpers
 * open and close a modal box, give activation back, and find or close context-menu actions.
 */
#include "platform/Edit.h"

#include "support/TestSupport.h"
#include "support/UserInput.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A window with two edits, the first focused.
struct Window {
    // The widget is declared before the edits, so it exists when they are made as its children and
    // later deletes them.
    QWidget widget;
    Edit *first = new Edit(&widget);
    Edit *second = new Edit(&widget);
    Window() {
        auto *layout = new QVBoxLayout(&widget);
        layout->addWidget(first);
        layout->addWidget(second);
        widget.show();
        widget.activateWindow();
        first->setFocus();
    }
};

// Opens a modal message box and closes it from the event loop.
void showMessageBox(QWidget *parent) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), QStringLiteral("text"),
                    QMessageBox::Ok, parent);
    // The timer is owned by the box and accepts it after 50 ms, ending the nested event loop run
    // by exec.
    QTimer::singleShot(50, &box, &QDialog::accept);
    box.exec();
}

// The offscreen platform leaves no window active after a modal box closes; a window manager
// gives the activation back.
void reactivate(QWidget *window) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

QAction *contextAction(Edit *edit, const QString &textStart) {
    // A keyboard context-menu event opens the edit's menu. The visible QMenu is then searched
    // among the top-level widgets, and the action is matched on how its text starts, so any
    // shortcut text after it does not matter.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &event);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *menu = qobject_cast<QMenu *>(w); menu && menu->isVisible()) {
            for (QAction *a : menu->actions())
                if (a->text().startsWith(textStart))
                    return a;
        }
    }
    // Returns null when no visible menu holds such an action; the menu is left open for
    // closeMenus.
    return nullptr;
}

void closeMenus() {
    // Closes every menu left open, so the next lookup cannot find an old one.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *menu = qobject_cast<QMenu *>(w); menu && menu->isVisible())
            menu->close();
}

} // namespace

class TestEdit : public QObject {
    Q_OBJECT
private slots:
    void modifiedByTypingClearedByProgramWrite() {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        // A program write through setText clears the modified flag, a key press sets it, and
        // setModifiedFlag sets it directly.
        w.first->setText(QStringLiteral("0"));
        QVERIFY(!w.first->Modified());
        pressKey(Qt::Key_1);
        QVERIFY(w.first->Modified());
        w.first->setText(QStringLiteral("5"));
        QVERIFY(!w.first->Modified());
        w.first->setModifiedFlag(true);
        QVERIFY(w.first->Modified());
    }

    // Ctrl+V, Ctrl+X and the context menu's Paste all count as user edits and set the modified
    // flag.
    void pasteAndCutAreUserEdits() {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        Edit *e = w.first;
        QGuiApplication::clipboard()->setText(QStringLiteral("77"));

        e->setText(QStringLiteral("1"));
        pressKey(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e->text(), QStringLiteral("177"));
        QVERIFY(e->Modified());

        e->setText(QStringLiteral("12"));
        e->selectAll();
        pressKey(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(e->text(), QString());
        QVERIFY(e->Modified());

        QGuiApplication::clipboard()->setText(QStringLiteral("77"));
        e->setText(QStringLiteral("1"));
        QAction *paste = contextAction(e, QStringLiteral("&Paste"));
        QVERIFY(paste);
        paste->trigger();
        closeMenus();
        QCOMPARE(e->text(), QStringLiteral("177"));
        QVERIFY(e->Modified());
        // A paste from the menu can be undone like a typed edit.
        QCOMPARE(e->canUndo(), true);
    }

    void undo_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys"); // '<' is Backspace
        QTest::addColumn<QString>("afterKeys");
        QTest::addColumn<QString>("afterUndo");
        QTest::newRow("a run of typing is one edit") << "0"
                                                     << "150"
                                                     << "0150"
                                                     << "0";
        QTest::newRow("a run of deletions is one edit") << "1234"
                                                        << "<<"
                                                        << "12"
                                                        << "1234";
        // Typing "12" on "0" is one edit and the Backspace starts another, so the undo restores
        // only "012".
        QTest::newRow("deleting after typing is a new edit") << "0"
                                                             << "12<"
                                                             << "01"
                                                             << "012";
        // On "09", the Backspace gives "0" and typing "5" gives "05"; the typing is a new edit,
        // and undoing it leaves "0".
        QTest::newRow("typing after deleting is a new edit") << "09"
                                                             << "<5"
                                                             << "05"
                                                             << "0";
    }
    // Undo keeps one level that swaps: a second Undo brings the keys' result back, and a third
    // takes it away again. The modified flag stays set throughout.
    void undo() {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, afterKeys);
        QFETCH(QString, afterUndo);
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        Edit *e = w.first;
        e->setText(start);
        QVERIFY(!e->canUndo());
        // The cursor moves to the end without selecting, so the typed keys append to the start
        // text.
        e->end(false);
        for (QChar c : keys) {
            if (c == QLatin1Char('<'))
                pressKey(Qt::Key_Backspace);
            else
                typeKeys(QString(c));
        }
        QCOMPARE(e->text(), afterKeys);
        QVERIFY(e->canUndo());
        e->Undo();
        QCOMPARE(e->text(), afterUndo);
        QVERIFY(e->Modified());
        e->Undo(); // swaps back
        QCOMPARE(e->text(), afterKeys);
        e->Undo();
        QCOMPARE(e->text(), afterUndo);
    }

    void programWriteEmptiesUndo() {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        Edit *e = w.first;
        e->setText(QStringLiteral("0"));
        typeKeys(QStringLiteral("1"));
        // A program write drops the typed edit from undo, so Undo leaves "9" as it is.
        e->setText(QStringLiteral("9"));
        QVERIFY(!e->canUndo());
        e->Undo();
        QCOMPARE(e->text(), QStringLiteral("9"));

        // Also when the program writes the text that is already there.
        typeKeys(QStringLiteral("1"));
        e->setText(QStringLiteral("91"));
        QVERIFY(!e->canUndo());
        e->Undo();
        QCOMPARE(e->text(), QStringLiteral("91"));

        // A typed run after a program write starts a fresh undo.
        e->end(false);
        // "91" becomes "912", and undo goes back only to "91", the text the program wrote.
        typeKeys(QStringLiteral("2"));
        e->Undo();
        QCOMPARE(e->text(), QStringLiteral("91"));
    }

    void undoKeysAndMenu() {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        Edit *e = w.first;
        e->setText(QStringLiteral("0"));
        e->end(false);
        typeKeys(QStringLiteral("12"));
        // Ctrl+Z toggles between "0" and "012" in the same way Undo does.
        pressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e->text(), QStringLiteral("0"));
        pressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e->text(), QStringLiteral("012"));
        pressKey(Qt::Key_Y, Qt::ControlModifier); // the redo key does nothing
        QCOMPARE(e->text(), QStringLiteral("012"));

        QAction *undo = contextAction(e, QStringLiteral("&Undo"));
        QVERIFY(undo);
        QVERIFY(undo->isEnabled());
        undo->trigger();
        closeMenus();
        QCOMPARE(e->text(), QStringLiteral("0"));
        // The menu offers Undo but no Redo entry.
        QVERIFY(!contextAction(e, QStringLiteral("&Redo")));
        closeMenus();

        // A window shortcut on Ctrl+Z takes the key first.
        QAction windowUndo(QStringLiteral("Undo"), &w.widget);
        windowUndo.setShortcut(QKeySequence::Undo);
        w.widget.addAction(&windowUndo);
        QSignalSpy triggered(&windowUndo, &QAction::triggered);
        pressKey(Qt::Key_Z, Qt::ControlModifier);
        // The window's action fired once and the text is still "0", so the edit did not undo on
        // that key as well.
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(e->text(), QStringLiteral("0"));
    }

    void typingLimit() {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        Edit *e = w.first;
        e->setTypingLimit(5);
        typeKeys(QStringLiteral("123456"));
        // With a limit of 5, the sixth typed character is dropped.
        QCOMPARE(e->text(), QStringLiteral("12345"));

        // A program write is never cut, and keeps the undo and modified rules.
        e->setText(QStringLiteral("120000"));
        QCOMPARE(e->text(), QStringLiteral("120000"));
        QVERIFY(!e->Modified());
        // A program write longer than the limit still counts as acceptable input.
        QVERIFY(e->hasAcceptableInput());

        // Typing cannot make it longer; it may be replaced or shortened.
        e->end(false);
        typeKeys(QStringLiteral("7"));
        QCOMPARE(e->text(), QStringLiteral("120000"));
        e->home(false);
        // Selecting the first character lets '9' replace it, keeping the length at 6. Backspace
        // then removes the '9', giving 5, and typing '3' would make 6, so it is refused.
        e->cursorForward(true, 1);
        typeKeys(QStringLiteral("9"));
        QCOMPARE(e->text(), QStringLiteral("920000"));
        pressKey(Qt::Key_Backspace);
        QCOMPARE(e->text(), QStringLiteral("20000"));
        typeKeys(QStringLiteral("3"));
        QCOMPARE(e->text(), QStringLiteral("20000"));

        // Undo may bring the longer text back.
        e->Undo();
        QCOMPARE(e->text(), QStringLiteral("920000"));

        // A paste beyond the limit is refused whole.
        e->setText(QStringLiteral("12"));
        e->end(false);
        QGuiApplication::clipboard()->setText(QStringLiteral("3456"));
        // "12" plus "3456" would be 6 characters, so nothing is pasted; "345" makes exactly 5 and
        // is accepted.
        pressKey(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e->text(), QStringLiteral("12"));
        QVERIFY(!e->Modified());
        QGuiApplication::clipboard()->setText(QStringLiteral("345"));
        pressKey(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e->text(), QStringLiteral("12345"));

        // A limit of 0 sets no limit.
        e->setTypingLimit(0);
        typeKeys(QStringLiteral("6"));
        QCOMPARE(e->text(), QStringLiteral("123456"));
    }

    void keyDownComesBeforeTheCharacter() {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        Edit *e = w.first;
        e->setText(QStringLiteral("0"));
        e->end(false);
        QStringList seen;
        // Each keyDown records the key, the text and the modified flag as they are when the signal
        // comes.
        connect(e, &Edit::keyDown, e, [&](int key, Qt::KeyboardModifiers) {
            seen << QStringLiteral("%1:%2:%3").arg(key).arg(e->text()).arg(e->Modified());
        });
        pressKey(Qt::Key_1);
        QCOMPARE(e->text(), QStringLiteral("01"));
        pressKey(Qt::Key_2);
        pressKey(Qt::Key_Return, Qt::ShiftModifier);
        pressKey(Qt::Key_F1);
        // At Key_1 the text is still "0" and unmodified. Shift+Return gives separate keyDowns for
        // Shift and Return, and F1 is reported too.
        QCOMPARE(seen, QStringList({QStringLiteral("%1:0:0").arg(Qt::Key_1),
                                    QStringLiteral("%1:01:1").arg(Qt::Key_2),
                                    QStringLiteral("%1:012:1").arg(Qt::Key_Shift),
                                    QStringLiteral("%1:012:1").arg(Qt::Key_Return),
                                    QStringLiteral("%1:012:1").arg(Qt::Key_F1)}));
    }

    // Only focus leaving the first edit is watched, so moving into it is never counted.
    void exitedOnlyWhenFocusMovesToAnotherControl() {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        QSignalSpy exited(w.first, &Edit::exited);

        // A message box opened by the key handler is no exit.
        connect(w.first, &Edit::keyDown, w.first, [&](int key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_Return)
                showMessageBox(&w.widget);
        });
        pressKey(Qt::Key_Return);
        QCOMPARE(exited.count(), 0);
        reactivate(&w.widget);
        QVERIFY(w.first->hasFocus());

        // Another window becoming active is no exit either.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(exited.count(), 0);
        reactivate(&w.widget);
        QVERIFY(w.first->hasFocus());

        // Moving to the next control is.
        pressKey(Qt::Key_Tab);
        QVERIFY(w.second->hasFocus());
        QCOMPARE(exited.count(), 1);
        w.first->setFocus(Qt::MouseFocusReason);
        w.second->setFocus(Qt::MouseFocusReason);
        // Each move from the first edit to the second adds one exit, whether by Tab or by mouse
        // focus.
        QCOMPARE(exited.count(), 2);

        // Focus cleared, or taken by the window holding the edit, is the window going away.
        w.first->setFocus(Qt::MouseFocusReason);
        w.first->clearFocus();
        w.first->setFocus(Qt::MouseFocusReason);
        w.widget.setFocusPolicy(Qt::StrongFocus);
        w.widget.setFocus(Qt::OtherFocusReason);
        // Neither clearFocus nor focus taken by the containing widget adds an exit.
        QCOMPARE(exited.count(), 2);
    }

    void handlersAreNotReentered() {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        int runs = 0;
        // The handler opens a modal box and moves focus out of the edit again while it runs, yet
        // it runs only once.
        connect(w.first, &Edit::exited, w.first, [&] {
            ++runs;
            showMessageBox(&w.widget);
            reactivate(&w.widget);
            // Focus moving away again while the handler runs is no second exit.
            w.first->setFocus(Qt::MouseFocusReason);
            w.second->setFocus(Qt::TabFocusReason);
        });
        w.second->setFocus(Qt::TabFocusReason);
        QCOMPARE(runs, 1);
        QVERIFY(w.second->hasFocus());

        // Nor is a key handler's own move of the focus.
        w.first->setFocus();
        // The exited handler above is still connected, so runs would count any exit caused by the
        // key handler's focus move.
        runs = 0;
        connect(w.first, &Edit::keyDown, w.first, [&](int key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_Return)
                w.second->setFocus(Qt::OtherFocusReason);
        });
        pressKey(Qt::Key_Return);
        QVERIFY(w.second->hasFocus());
        QCOMPARE(runs, 0);
    }

    void clickAndMouseUp() {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        Edit *e = w.first;
        e->setText(QStringLiteral("12345"));
        QStringList events;
        connect(e, &Edit::clicked, e, [&] { events << QStringLiteral("click"); });
        connect(e, &Edit::mouseUp, e, [&] { events << QStringLiteral("up"); });

        // Clicked comes on release, before mouseUp.
        QTest::mousePress(e, Qt::LeftButton, {}, QPoint(3, 5));
        QVERIFY(events.isEmpty()); // a click is a press and a release
        QTest::mouseRelease(e, Qt::LeftButton, {}, QPoint(3, 5));
        QCOMPARE(events, QStringList({QStringLiteral("click"), QStringLiteral("up")}));

        // A selection made by dragging is in place when the click arrives.
        events.clear();
        bool selectionAtClick = false;
        connect(e, &Edit::clicked, e, [&] { selectionAtClick = e->hasSelectedText(); });
        QTest::mousePress(e, Qt::LeftButton, {}, QPoint(2, 5));
        // The move is sent directly with the left button held, so the edit drags a selection from
        // x 2 to near its right edge.
        QMouseEvent move(QEvent::MouseMove, QPointF(e->width() - 2, 5),
                         e->mapToGlobal(QPointF(e->width() - 2, 5)), Qt::LeftButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(e, &move);
        QTest::mouseRelease(e, Qt::LeftButton, {}, QPoint(e->width() - 2, 5));
        QVERIFY(selectionAtClick);
        QCOMPARE(events, QStringList({QStringLiteral("click"), QStringLiteral("up")}));

        // Releasing outside the edit is no click; any button's release is a mouse-up.
        events.clear();
        QTest::mousePress(e, Qt::LeftButton, {}, QPoint(3, 5));
        QTest::mouseRelease(e, Qt::LeftButton, {}, QPoint(-20, 5));
        // The middle click inside the edit gives a mouse-up but no click.
        QTest::mouseClick(e, Qt::MiddleButton, {}, QPoint(3, 5));
        QCOMPARE(events, QStringList({QStringLiteral("up"), QStringLiteral("up")}));
    }
};

// TestEdit is declared in this .cpp with Q_OBJECT, so its moc output is included after the main.
VANTORA_TEST_MAIN(TestEdit)
#include "tst_edit.moc"
