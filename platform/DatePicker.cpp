#include "platform/DatePicker.h"

#include <QKeyEvent>

DatePicker::DatePicker(QWidget *parent) : QDateEdit(parent) {}

bool DatePicker::focusNextPrevChild(bool next) {
    // QDateEdit walks its parts on Tab; what the user types after one Tab would land here.
    return QWidget::focusNextPrevChild(next);
}

void DatePicker::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && event->modifiers() == Qt::NoModifier) {
        const int index = currentSectionIndex() + (key == Qt::Key_Right ? 1 : -1);
        if (index >= 0 && index < sectionCount()) {
            setCurrentSectionIndex(index);
            setSelectedSection(sectionAt(index));
        }
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}
