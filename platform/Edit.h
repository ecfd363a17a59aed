#pragma once

#include <QLineEdit>

// A line edit that behaves as a Windows edit control:
// - Modified() is set by typing only; a program write (setText) clears it;
// - its own one-step undo (Undo() swaps the text with the one before the last user edit);
// - a typing limit that refuses longer typed texts but never cuts a text the program writes;
// - keyDown is emitted before the key's character reaches the text;
// - exited is emitted when the focus moves to another control (not when a dialog opens).
class Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget *parent = nullptr);

    bool Modified() const { return isModified(); }
    void setModifiedFlag(bool on) { setModified(on); }

    // 0 = no limit.
    void setTypingLimit(int limit);
    int typingLimit() const { return typingLimit_; }

    bool canUndo() const { return undoAvailable_; }
    void Undo();

signals:
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void exited();
    void clicked();
    void mouseUp();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int typingLimit_ = 0;
    QString undoText_;
    bool undoAvailable_ = false;
    QString beforeKey_;
};
