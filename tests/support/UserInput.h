#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

// A user's keys and wheel, along the path the window system takes: keys go to the widget
// that holds the focus (QApplication::focusWidget()), never to an inner child the user
// cannot reach, and the wheel goes to the widget under the pointer, then up to its parents
// while none takes it. A fault in how a window receives input thus fails the test.

// Activates the widget's window and gives the widget the focus, as clicking it would.
// Returns the widget that holds the focus then (for a combo box or a date picker, the box
// itself), or nullptr when the widget could not take it.
QWidget *focusAsUser(QWidget *widget);

// A key, or a text, sent to the widget that holds the focus; characters beyond ASCII come
// as the input method's commits.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void typeKeys(const QString &text);

// Focuses the widget, selects all its text (as a user's mouse would) and types the text.
void typeInto(QWidget *widget, const QString &text);

// Types the text into the widget as above and commits it with Enter.
void enterInto(QWidget *widget, const QString &text);

// One wheel turn of delta (120 a notch; negative turns toward the user, scrolling down)
// with the pointer over a point of the widget (its centre by default).
void wheelOver(QWidget *widget, int delta, QPoint at = QPoint(-1, -1));
