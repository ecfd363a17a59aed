#pragma once

#include <QLineEdit>

// A line edit with the rules the analysis windows' fields rely on:
// - Modified() is set by every user edit (typing, deleting, cutting, pasting, dropping, from
//   the keyboard or the context menu); a program write (setText) clears it;
// - its own one-step undo: Undo() swaps the text with the one before the last user edit, so
//   a second Undo() redoes. Characters typed one after another at the caret count as one
//   edit, as do successive deletions; a program write empties the undo buffer. Ctrl+Z in the
//   edit does the same Undo(), unless a window shortcut takes the key first (so do the cut,
//   copy and paste keys: an enabled window shortcut on them goes first);
// - a typing limit that refuses a user edit that would make the text longer than the limit
//   (and longer than it was), but never cuts a text the program writes;
// - keyDown is emitted before the key's character reaches the text;
// - exited is emitted when the focus moves to another control, not when a dialog opens or
//   the window is deactivated, and never while this edit's keyDown or exited handler runs;
// - clicked is emitted when the left button is released over the edit after a press in it,
//   before mouseUp; mouseUp on the release of any button.
class Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget *parent = nullptr);

    bool Modified() const { return isModified(); }
    void setModifiedFlag(bool on) { setModified(on); }

    // 0 = no limit.
    void setTypingLimit(int limit);
    int typingLimit() const { return typingLimit_; }

    bool canUndo() const;
    void Undo();

signals:
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void exited();
    void clicked();
    void mouseUp();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    enum class EditKind { Other, Typing, Deleting };

    void userEdited();
    void changed(const QString &text);

    class LimitValidator;
    bool withinLimit(const QString &candidate) const;

    int typingLimit_ = 0;
    QString shown_;    // the text after the last change
    QString undoText_; // the text before the last user edit
    bool undoAvailable_ = false;
    bool undoing_ = false;
    bool editedPending_ = false;

    // What the key being handled does, so that a run of typing or deleting is one edit.
    EditKind keyKind_ = EditKind::Other;
    int keyCaret_ = -1;
    bool keyHadHistory_ = false;
    EditKind lastKind_ = EditKind::Other;
    int lastCaret_ = -1;

    int inHandler_ = 0;
    bool leftPressed_ = false;
};
