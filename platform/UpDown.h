#pragma once

#include <QWidget>

class Edit;
class QToolButton;

// A Windows up-down control: Min, Max, Position, step 1 without wrap, an optional
// associated edit that receives the position as text, and a click event after the
// position has moved.
class UpDown : public QWidget {
    Q_OBJECT
public:
    enum class Button { Up, Down };

    explicit UpDown(QWidget *parent = nullptr);

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    void setMin(int v);
    void setMax(int v);
    void setPosition(int v); // clamped to [Min, Max]; no click event
    void setAssociate(Edit *edit);
    Edit *associate() const { return associate_; }

    // What a click on one of the arrows does (also used by tests).
    void click(Button button);

signals:
    void clicked(UpDown::Button button);

private:
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    Edit *associate_ = nullptr;
    QToolButton *up_;
    QToolButton *down_;
};
