#pragma once

#include <QPointer>
#include <QWidget>

class Edit;
class QToolButton;

// A pair of arrow buttons that steps a whole number: Min, Max, Position, step 1 without wrap,
// an optional associated edit, and a click event after the position has moved.
//
// With an associated edit the edit's text is the position, so what the user typed is where
// the arrows step from: Position() reads the edit's text when it holds a whole number
// within [Min, Max] (else the last position), a click steps from that value, and a move
// writes the new position into the edit (a program write) before clicked is emitted.
//
// A click at a limit leaves the position where it is and emits no clicked: nothing moved.
class UpDown : public QWidget {
    Q_OBJECT
public:
    enum class Button { Up, Down };

    explicit UpDown(QWidget *parent = nullptr);

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const;
    void setMin(int v);      // keeps the position within the range; writes no text
    void setMax(int v);      // likewise
    void setPosition(int v); // clamped to [Min, Max]; writes the associated edit; no click event
    void setAssociate(Edit *edit); // writes the position into the edit
    Edit *associate() const { return associate_; }

    // What a click on one of the arrows does (also used by tests).
    void click(Button button);

signals:
    void clicked(UpDown::Button button);

private:
    bool associateValue(int *value) const;
    void writeAssociate();

    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    QPointer<Edit> associate_;
    QToolButton *up_;
    QToolButton *down_;
};
