#include "platform/Edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>

namespace {

// Accepts a typed text within the limit, or one no longer than the text before the edit,
// so a longer text written by the program stays editable.
class LimitValidator : public QValidator {
public:
    LimitValidator(const Edit *edit) : QValidator(const_cast<Edit *>(edit)), edit_(edit) {}
    State validate(QString &input, int &) const override {
        const int limit = edit_->typingLimit();
        if (limit <= 0 || input.size() <= limit || input.size() <= edit_->text().size())
            return Acceptable;
        return Invalid;
    }

private:
    const Edit *edit_;
};

} // namespace

Edit::Edit(QWidget *parent) : QLineEdit(parent) {
    setValidator(new LimitValidator(this));
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!undoAvailable_ || undoText_ != beforeKey_) {
            undoText_ = beforeKey_;
            undoAvailable_ = true;
        }
    });
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!isModified())
            undoAvailable_ = false; // a program write empties the undo buffer
    });
}

void Edit::setTypingLimit(int limit) {
    typingLimit_ = limit;
}

void Edit::Undo() {
    if (!undoAvailable_)
        return;
    const QString current = text();
    const QString previous = undoText_;
    setText(previous);
    setModified(true);
    undoText_ = current;
    undoAvailable_ = true;
}

void Edit::keyPressEvent(QKeyEvent *event) {
    beforeKey_ = text();
    emit keyDown(event->key(), event->modifiers());
    QLineEdit::keyPressEvent(event);
}

void Edit::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit exited();
}

void Edit::mousePressEvent(QMouseEvent *event) {
    QLineEdit::mousePressEvent(event);
    emit clicked();
}

void Edit::mouseReleaseEvent(QMouseEvent *event) {
    QLineEdit::mouseReleaseEvent(event);
    emit mouseUp();
}
