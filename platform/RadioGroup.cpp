/*
 * Builds a group box whose radio buttons sit in an exclusive QButtonGroup, each with its position
 * as its id, so the checked id is the chosen index (-1 for none). Only the newly checked button's
 * toggle emits clicked, so one change of choice emits once, whether it comes from a click or from
 * setItemIndex.
 */
#include "platform/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(QWidget *parent)
    : QGroupBox(parent), buttons_(new QButtonGroup(this)), grid_(new QGridLayout(this)) {
    // The items fill the area under the caption; the box keeps the size it is given.
    grid_->setContentsMargins(8, 0, 4, 0);
    grid_->setVerticalSpacing(0);
    grid_->setSizeConstraint(QLayout::SetNoConstraint);
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            emit clicked();
    });
}

void RadioGroup::setItems(const QStringList &items, int columns) {
    const QList<QAbstractButton *> old = buttons_->buttons();
    for (QAbstractButton *b : old) {
        buttons_->removeButton(b);
        delete b;
    }
    columns_ = std::max(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], this);
        b->setObjectName(objectName() + QStringLiteral("_item%1").arg(i));
        buttons_->addButton(b, i);
        // Items are laid out row by row: with 3 columns, item 4 goes to row 1, column 1.
        grid_->addWidget(b, i / columns_, i % columns_);
    }
}

int RadioGroup::count() const {
    return int(buttons_->buttons().size());
}

QRadioButton *RadioGroup::item(int index) const {
    return qobject_cast<QRadioButton *>(buttons_->button(index));
}

int RadioGroup::ItemIndex() const {
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (index == ItemIndex())
        return;
    if (QRadioButton *b = item(index)) {
        b->setChecked(true);
        return;
    }
    // None chosen: an exclusive group cannot uncheck its checked button directly.
    if (QAbstractButton *checked = buttons_->checkedButton()) {
        // Turning exclusivity off for a moment lets the checked button be unchecked. This emits no
        // clicked, since only toggles to checked do.
        buttons_->setExclusive(false);
        checked->setChecked(false);
        buttons_->setExclusive(true);
    }
}
