#include "platform/CoveredPage.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

QMdiSubWindow *windowOf(const QWidget *widget) {
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *window = qobject_cast<QMdiSubWindow *>(w))
            return window;
    return nullptr;
}

// True while the view's window lies under a maximised window of its area.
bool covered(const QWidget *view) {
    QMdiSubWindow *window = windowOf(view);
    QMdiArea *area = window ? window->mdiArea() : nullptr;
    if (!area)
        return false;
    const QMdiSubWindow *current = area->currentSubWindow();
    return current && current != window && current->isVisible() && current->isMaximized();
}

} // namespace

CoveredPage::CoveredPage(QWebEngineView *view) : QObject(view), view_(view) {
    view->installEventFilter(this);
    // A page that has not loaded yet takes the visibility asked for earlier once it loads.
    connect(view->page(), &QWebEnginePage::visibleChanged, this, &CoveredPage::schedule);
}

bool CoveredPage::eventFilter(QObject *watched, QEvent *event) {
    // Qt shows the view's page again whenever the view is shown (the MDI window hides and
    // shows itself for a change of state): decide once that is done.
    if (watched == view_ &&
        (event->type() == QEvent::Show || event->type() == QEvent::ParentChange))
        schedule();
    return false;
}

void CoveredPage::schedule() {
    if (scheduled_)
        return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        update();
    });
}

template <typename T, typename Signal>
void CoveredPage::watch(QPointer<T> &held, T *now, Signal signal) {
    if (now == held)
        return;
    if (held)
        disconnect(held, nullptr, this, nullptr);
    held = now;
    if (now)
        connect(now, signal, this, &CoveredPage::schedule);
}

void CoveredPage::follow(QMdiArea *area) {
    watch(area_, area, &QMdiArea::subWindowActivated);
    watch(current_, area ? area->currentSubWindow() : nullptr, &QMdiSubWindow::windowStateChanged);
}

void CoveredPage::update() {
    QMdiSubWindow *window = windowOf(view_);
    follow(window ? window->mdiArea() : nullptr);
    // A hidden view's page is already not visible; Qt shows it again with the view.
    if (!view_->isVisible())
        return;
    const bool visible = !covered(view_);
    if (view_->page()->isVisible() != visible)
        view_->page()->setVisible(visible);
}
