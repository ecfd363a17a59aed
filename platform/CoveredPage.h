#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QWebEngineView;

// Tells the engine that a view's page is not visible while its window lies under a maximised
// window of the same MDI area, which fills the area and so hides every window below it. The
// engine then drops the tiles it painted for the page (a few MiB a window) and paints them
// again when the window comes into sight. A window above the maximised one (one kept on top)
// is in sight; views outside an MDI area, and windows shown side by side, are left as Qt has
// them.
class CoveredPage : public QObject {
public:
    explicit CoveredPage(QWebEngineView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Decides once the event loop runs again whether the page is visible.
    void schedule();
    void update();
    // Watches the area of the view's window and every window in it: a window added, removed,
    // shown, hidden, raised, maximised or restored may cover or uncover the view.
    void follow(QMdiArea *area);

    QWebEngineView *view_;
    QPointer<QMdiArea> area_;
    QList<QPointer<QMdiSubWindow>> windows_;
    bool scheduled_ = false;
};
