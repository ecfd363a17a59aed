#pragma once

#include <QDateEdit>

// A drop-down date picker, typed into part by part. Tab and Shift+Tab leave it for the
// next or previous control; Left and Right step from one part of the date to the next (day,
// month, year); Up and Down change the part reached. A separator typed after a part's
// digits ("/", ".", "-", a blank) moves to the next part, also after a first digit that
// could still grow (the "1" of a month), so a date typed whole ("1/5/27", "2027.3.4") fills
// its parts and the focus stays in the picker.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void selectSection(int index);

    // The part the last digit was typed into; -1 once a separator or another key followed.
    int digitSection_ = -1;
};
