/*
 * Steps a whole number within [min_, max_] by one per arrow click, keeping position_ as the
 * fallback value while an associated edit, when set, holds the position the user sees: Position()
 * prefers a valid number in the edit, click() steps from it and writeAssociate() puts the result
 * back before clicked is emitted.
 */
#include "platform/UpDown.h"

#include "platform/Edit.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

UpDown::UpDown(QWidget *parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus); // a click leaves the focus in the field
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { click(Button::Up); });
    connect(down_, &QToolButton::clicked, this, [this] { click(Button::Down); });
}

void UpDown::setMin(int v) {
    min_ = v;
    // The upper bound is never below min_, which std::clamp requires: with min 5 and max 3 the
    // position becomes 5.
    position_ = std::clamp(position_, min_, std::max(min_, max_));
}

void UpDown::setMax(int v) {
    max_ = v;
    position_ = std::clamp(position_, min_, std::max(min_, max_));
}

bool UpDown::associateValue(int *value) const {
    if (!associate_)
        return false;
    // An empty text counts as 0; anything but a whole number in range is ignored.
    const QString text = associate_->text().trimmed();
    bool ok = true;
    // Text such as "12a" sets ok false and is ignored.
    const int v = text.isEmpty() ? 0 : text.toInt(&ok, 10);
    if (!ok || v < min_ || v > max_)
        return false;
    *value = v;
    return true;
}

int UpDown::Position() const {
    int v = position_;
    associateValue(&v);
    return v;
}

void UpDown::writeAssociate() {
    if (associate_)
        associate_->setText(QString::number(position_));
}

void UpDown::setPosition(int v) {
    position_ = std::clamp(v, min_, std::max(min_, max_));
    writeAssociate();
}

void UpDown::setAssociate(Edit *edit) {
    associate_ = edit;
    writeAssociate();
}

void UpDown::click(Button button) {
    const int from = Position();
    // This is kept even when the step below is refused at a limit, so the stored position follows
    // the typed one.
    position_ = from;
    const int to = from + (button == Button::Up ? 1 : -1);
    if (to < min_ || to > max_)
        return; // no wrap-around
    position_ = to;
    writeAssociate();
    emit clicked(button);
}
