#include "platform/UpDown.h"

#include "platform/Edit.h"

#include <QToolButton>
#include <QVBoxLayout>

UpDown::UpDown(QWidget *parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { click(Button::Up); });
    connect(down_, &QToolButton::clicked, this, [this] { click(Button::Down); });
}

void UpDown::setMin(int v) {
    min_ = v;
    setPosition(position_);
}

void UpDown::setMax(int v) {
    max_ = v;
    setPosition(position_);
}

void UpDown::setPosition(int v) {
    position_ = std::clamp(v, min_, std::max(min_, max_));
    if (associate_)
        associate_->setText(QString::number(position_));
}

void UpDown::setAssociate(Edit *edit) {
    associate_ = edit;
    if (associate_)
        associate_->setText(QString::number(position_));
}

void UpDown::click(Button button) {
    setPosition(position_ + (button == Button::Up ? 1 : -1));
    emit clicked(button);
}
