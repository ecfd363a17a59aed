#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

// A captioned box of radio items in columns and one ItemIndex (-1: none chosen). Setting
// another index, by a click or by the program, emits clicked, so the form's handler follows
// every change of the choice.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int itemIndex READ ItemIndex WRITE setItemIndex NOTIFY clicked)
public:
    explicit RadioGroup(QWidget *parent = nullptr);

    // Replaces the items; none is chosen afterwards.
    void setItems(const QStringList &items, int columns);
    int count() const;
    QRadioButton *item(int index) const;

    int ItemIndex() const;
    // An index outside the items chooses none.
    void setItemIndex(int index);

signals:
    void clicked();

private:
    QButtonGroup *buttons_;
    QGridLayout *grid_;
    int columns_ = 1;
};
