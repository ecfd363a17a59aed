#include "platform/DatePicker.h"

#include <QKeyEvent>

DatePicker::DatePicker(QWidget *parent) : QDateEdit(parent) {}

bool DatePicker::focusNextPrevChild(bool next) {
    // QDateEdit walks its parts on Tab; what the user types after one Tab would land here.
    return QWidget::focusNextPrevChild(next);
}

void DatePicker::focusInEvent(QFocusEvent *event) {
    digitSection_ = -1;
    QDateEdit::focusInEvent(event);
}

void DatePicker::selectSection(int index) {
    if (index >= 0 && index < sectionCount()) {
        setCurrentSectionIndex(index);
        setSelectedSection(sectionAt(index));
    }
}

void DatePicker::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    const QString text = event->text();
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && event->modifiers() == Qt::NoModifier) {
        digitSection_ = -1;
        selectSection(currentSectionIndex() + (key == Qt::Key_Right ? 1 : -1));
        event->accept();
        return;
    }
    if (plain && text.size() == 1 && text.at(0).isDigit()) {
        digitSection_ = currentSectionIndex();
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (plain && text.size() == 1 && text.at(0).isPrint() && !text.at(0).isLetterOrNumber()) {
        // The date edit itself would pass the focus on at a separator. A part that took all
        // the digits it can has already moved on by itself: its separator then stays here,
        // as does the second character of a separator such as ". ".
        if (digitSection_ >= 0 && currentSectionIndex() == digitSection_)
            selectSection(digitSection_ + 1);
        digitSection_ = -1;
        event->accept();
        return;
    }
    digitSection_ = -1;
    QDateEdit::keyPressEvent(event);
}
