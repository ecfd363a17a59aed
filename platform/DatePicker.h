#pragma once

#include <QDateEdit>

// A drop-down date picker that takes keys as the Windows date control does: Tab and
// Shift+Tab leave it for the next or previous control, Left and Right step from one part of
// the date to the next (day, month, year), Up and Down change the part reached.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
};
