/*
 * Lays out six plain-text labels side by side as fixed-width panels of a status bar and reaches
 * them by index; one width table serves both construction and panelWidth.
 */
#include "app/StatusLine.h"

#include <QLabel>

namespace {
// Matched by index to panels_: panel i is kWidths[i] pixels wide.
constexpr int kWidths[TStatusLine::PanelCount] = {200, 400, 50, 50, 50, 50};
}

TStatusLine::TStatusLine(QWidget *parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    for (int i = 0; i < PanelCount; ++i) {
        auto *label = new QLabel(this);
        label->setTextFormat(Qt::PlainText); // panels show addresses and paths
        label->setFixedWidth(kWidths[i]);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setObjectName(QStringLiteral("panel%1").arg(i));
        addWidget(label);
        panels_[size_t(i)] = label;
    }
}

void TStatusLine::setPanelText(int panel, const QString &text) {
    // at() throws std::out_of_range for a panel outside 0 to 5.
    panels_.at(size_t(panel))->setText(text);
}

QString TStatusLine::panelText(int panel) const {
    return panels_.at(size_t(panel))->text();
}

QRect TStatusLine::panelRect(int panel) const {
    return panels_.at(size_t(panel))->geometry();
}

int TStatusLine::panelWidth(int panel) const {
    return kWidths[panel];
}

void TStatusLine::resizeEvent(QResizeEvent *event) {
    QStatusBar::resizeEvent(event);
    // Emitted after the base class has handled the resize, so a listener reads the new panel
    // rectangles.
    emit resized();
}
