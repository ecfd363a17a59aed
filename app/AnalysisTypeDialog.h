#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;

// The analysis-type dialog of the New command: OK creates a new analysis window of the
// chosen type, named "RORURAR" and the number of child windows.
class TChoForm : public QDialog {
    Q_OBJECT
public:
    explicit TChoForm(QWidget *parent = nullptr);

    QGroupBox *radgro_anatype = nullptr;
    QPushButton *btn_ok = nullptr;
    QPushButton *btn_cancel = nullptr;

    // The radio group's index (-1: none chosen). Setting another index runs
    // radgro_anatypeClick, as a click does.
    int ItemIndex() const;
    void setItemIndex(int index);

    void FormCreate();
    void FormShow();
    void radgro_anatypeClick();
    void btn_okClick();
    void btn_cancelClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QButtonGroup *items_ = nullptr;
};

extern TChoForm *ChoForm;
