/*
 * Drives widgets the way a user does. focusAsUser() activates the window and gives focus with the
 * mouse reason, then checks that the focus landed on the widget or inside it. pressKey() and
 * typeKeys() send keys to whatever widget holds the focus at each moment, and fail the test when
 * none does. typeInto() first selects the existing text, so typing replaces it. wheelOver() sends
 * a wheel event to the widget actually under a point.
 */
#include "support/UserInput.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>

QWidget *focusAsUser(QWidget *widget) {
    QWidget *top = widget->window();
    if (!top->isActiveWindow()) {
        top->activateWindow();
        if (!QTest::qWaitForWindowActive(top))
            return nullptr;
    }
    widget->setFocus(Qt::MouseFocusReason);
    QWidget *focus = QApplication::focusWidget();
    // A child may hold the focus in the widget's place, as an editable combo box's line edit does,
    // so that counts too; the child is what is returned.
    return focus == widget || (focus && widget->isAncestorOf(focus)) ? focus : nullptr;
}

namespace {

QWidget *focused() {
    QWidget *focus = QApplication::focusWidget();
    // qFail records the failure but does not leave the caller, so each caller checks for null.
    if (!focus)
        QTest::qFail("no widget has the focus", __FILE__, __LINE__);
    return focus;
}

} // namespace

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (QWidget *focus = focused())
        QTest::keyClick(focus, key, modifiers);
}

void typeKeys(const QString &text) {
    // One character at a time: each key may move the focus.
    for (const QChar c : text) {
        QWidget *focus = focused();
        if (!focus)
            return;
        // QTest::keyClicks maps each ASCII character to a key press and release.
        if (c.unicode() < 0x80) {
            QTest::keyClicks(focus, QString(c));
        } else { // no key for it: the input method commits it, as for Chinese
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(focus, &commit);
        }
    }
}

void typeInto(QWidget *widget, const QString &text) {
    if (!focusAsUser(widget)) {
        QTest::qFail("the widget does not take the focus", __FILE__, __LINE__);
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->selectAll();
    else if (auto *box = qobject_cast<QComboBox *>(widget); box && box->lineEdit())
        box->lineEdit()->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        spin->selectAll();
    typeKeys(text);
}

void wheelOver(QWidget *widget, int delta, QPoint at) {
    // (-1, -1) stands for no point, and the widget's centre is used instead.
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    QWidget *top = widget->window();
    const QPoint inTop = widget->mapTo(top, at);
    // The widget actually under the point gets the event; it may be a child of the given widget or
    // one that covers it.
    QWidget *under = top->childAt(inTop);
    if (!under)
        under = top;
    const QPointF local = under->mapFrom(top, inTop);
    // The delta is in eighths of a degree, so 120 is one notch; the pixel delta stays empty.
    QWheelEvent wheel(local, under->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // A spontaneous event, as from the window system, so that it travels up to the parents.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // Delivered through notify(), where QApplication passes an ignored spontaneous wheel event on
    // to the parents.
    qApp->notify(under, &wheel);
}

void enterInto(QWidget *widget, const QString &text) {
    typeInto(widget, text);
    pressKey(Qt::Key_Return);
}
