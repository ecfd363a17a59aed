#pragma once

#include <QObject>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QWebEngineView;

// Tells the engine that a view's page is not visible while a maximised window of the same
// MDI area covers the view's window. The engine then drops the tiles it painted for the page
// (a few MiB a window) and paints them again when the window comes back into sight. Views
// outside an MDI area, and windows shown side by side, are left as Qt has them.
class CoveredPage : public QObject {
public:
    explicit CoveredPage(QWebEngineView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Decides once the event loop runs again whether the page is visible.
    void schedule();
    void update();
    void follow(QMdiArea *area);
    // Has the page decide again on the signal of the object now held, and no longer on that
    // of the object held before.
    template <typename T, typename Signal> void watch(QPointer<T> &held, T *now, Signal signal);

    QWebEngineView *view_;
    QPointer<QMdiArea> area_;
    // The area's current window, whose maximising or restoring covers or uncovers the others.
    QPointer<QMdiSubWindow> current_;
    bool scheduled_ = false;
};
