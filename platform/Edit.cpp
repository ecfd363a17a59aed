#include "platform/Edit.h"

#include <QApplication>

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QValidator>

namespace {

// Counts a handler in progress, also when it ends with an exception.
class Nesting {
public:
    explicit Nesting(int &depth) : depth_(depth) { ++depth_; }
    ~Nesting() { --depth_; }
    Nesting(const Nesting &) = delete;
    Nesting &operator=(const Nesting &) = delete;

private:
    int &depth_;
};

} // namespace

// The typing limit. A validator sees every user edit (keys, input method, paste, drop), and
// an invalid one is rolled back by the line edit itself.
class Edit::LimitValidator : public QValidator {
public:
    explicit LimitValidator(Edit *edit) : QValidator(edit), edit_(edit) {}
    State validate(QString &input, int &) const override {
        return edit_->withinLimit(input) ? Acceptable : Invalid;
    }

private:
    const Edit *edit_;
};

Edit::Edit(QWidget *parent) : QLineEdit(parent) {
    setValidator(new LimitValidator(this));
    // textEdited comes before textChanged, and only for user edits.
    connect(this, &QLineEdit::textEdited, this, &Edit::userEdited);
    connect(this, &QLineEdit::textChanged, this, &Edit::changed);
}

void Edit::setTypingLimit(int limit) {
    typingLimit_ = limit;
}

bool Edit::withinLimit(const QString &candidate) const {
    if (typingLimit_ <= 0 || undoing_)
        return true;
    // setText empties the line edit's history before it validates: a program write.
    if (!isUndoAvailable())
        return true;
    // A text the program made longer than the limit may still be shortened or kept as long.
    return candidate.size() <= typingLimit_ || candidate.size() <= shown_.size();
}

void Edit::userEdited() {
    editedPending_ = true;
    const bool continues = undoAvailable_ && keyKind_ != EditKind::Other && keyKind_ == lastKind_ &&
                           keyCaret_ == lastCaret_ && keyHadHistory_;
    if (!continues) {
        undoText_ = shown_;
        undoAvailable_ = true;
    }
    lastKind_ = keyKind_;
    lastCaret_ = cursorPosition();
}

void Edit::changed(const QString &text) {
    if (!editedPending_) {
        // A program write empties the undo buffer.
        undoAvailable_ = false;
        lastKind_ = EditKind::Other;
    }
    editedPending_ = false;
    shown_ = text;
}

bool Edit::canUndo() const {
    // The line edit's own history is emptied by every program write, also one that leaves
    // the text as it was (and so sends no signal).
    return undoAvailable_ && isUndoAvailable();
}

void Edit::Undo() {
    if (!canUndo())
        return;
    // Done as a user edit, so the text before it becomes the next undo and Modified is set.
    const QString previous = undoText_;
    undoing_ = true;
    lastKind_ = EditKind::Other;
    keyKind_ = EditKind::Other;
    selectAll();
    insert(previous);
    undoing_ = false;
}

bool Edit::event(QEvent *event) {
    // Undo and redo keys are ours (one-step undo); a window shortcut on them, or on the cut,
    // copy and paste keys, goes first, so a menu command's key does the same wherever the
    // focus is. Without an enabled one the key comes to the edit.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy) ||
            key->matches(QKeySequence::Paste)) {
            event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void Edit::keyPressEvent(QKeyEvent *event) {
    {
        Nesting nesting(inHandler_);
        emit keyDown(event->key(), event->modifiers());
    }
    if (event->matches(QKeySequence::Undo)) {
        Undo();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        event->accept(); // no redo key: a second Undo() redoes
        return;
    }

    keyKind_ = EditKind::Other;
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (plain && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete))
        keyKind_ = EditKind::Deleting;
    else if (plain && !event->text().isEmpty() && event->text().at(0).isPrint())
        keyKind_ = EditKind::Typing;
    keyCaret_ = hasSelectedText() ? -1 : cursorPosition();
    keyHadHistory_ = isUndoAvailable();
    QLineEdit::keyPressEvent(event);
    keyKind_ = EditKind::Other;
}

void Edit::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason: // a dialog opened, or another window became active
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return;
    default:
        break;
    }
    // Focus cleared, or taken by a container of this edit, is its window closing or going
    // away, not the user moving to another control.
    const QWidget *to = QApplication::focusWidget();
    if (!to || to->isAncestorOf(this))
        return;
    // A handler that shows a message box must not run again from inside itself.
    if (inHandler_ > 0)
        return;
    Nesting nesting(inHandler_);
    emit exited();
}

void Edit::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        leftPressed_ = true;
    QLineEdit::mousePressEvent(event);
}

void Edit::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        leftPressed_ = true;
    QLineEdit::mouseDoubleClickEvent(event);
}

void Edit::mouseReleaseEvent(QMouseEvent *event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        const bool click = leftPressed_ && rect().contains(event->position().toPoint());
        leftPressed_ = false;
        if (click)
            emit clicked();
    }
    emit mouseUp();
}

void Edit::contextMenuEvent(QContextMenuEvent *event) {
    QMenu *menu = createStandardContextMenu();
    if (!menu)
        return;
    // The standard menu starts with Undo and Redo when the edit is editable; route Undo to
    // the one-step undo and drop Redo.
    const QList<QAction *> actions = menu->actions();
    if (!isReadOnly() && actions.size() >= 2) {
        QAction *undo = actions.at(0);
        undo->disconnect(this);
        undo->setEnabled(canUndo());
        connect(undo, &QAction::triggered, this, &Edit::Undo);
        menu->removeAction(actions.at(1));
        actions.at(1)->deleteLater();
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
