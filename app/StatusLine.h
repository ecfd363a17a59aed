#pragma once

#include <QRect>
#include <QStatusBar>

#include <array>

class QLabel;

// The main window's status line: six fixed panels (200, 400 and four of 50 pixels).
class TStatusLine : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int PanelCount = 6;

    explicit TStatusLine(QWidget *parent = nullptr);

    void setPanelText(int panel, const QString &text);
    QString panelText(int panel) const;
    // The rectangle of a panel in the status line's own coordinates.
    QRect panelRect(int panel) const;
    int panelWidth(int panel) const;

signals:
    void resized();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::array<QLabel *, PanelCount> panels_{};
};
