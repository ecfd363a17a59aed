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

// True while a maximised window of the area lies above the view's window. A window kept on top
// stays above a maximised one, and so in sight.
bool covered(const QWidget *view) {
    QMdiSubWindow *window = windowOf(view);
    QMdiArea *area = window ? window->mdiArea() : nullptr;
    if (!area)
        return false;
    // From the back window to the front one.
    const QList<QMdiSubWindow *> stack = area->subWindowList(QMdiArea::StackingOrder);
    const qsizetype at = stack.indexOf(window);
    if (at < 0)
        return false;
    for (qsizetype i = at + 1; i < stack.size(); ++i)
        if (stack[i]->isVisible() && stack[i]->isMaximized())
            return true;
    return false;
}

bool changesCover(QEvent::Type type) {
    switch (type) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
    case QEvent::ZOrderChange:
        return true;
    default:
        return false;
    }
}

} // namespace

CoveredPage::CoveredPage(QWebEngineView *view) : QObject(view), view_(view) {
    view->installEventFilter(this);
    // A page that has not loaded yet takes the visibility asked for earlier once it loads.
    connect(view->page(), &QWebEnginePage::visibleChanged, this, &CoveredPage::schedule);
}

bool CoveredPage::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (watched == view_) {
        // Qt shows the view's page again whenever the view is shown (the MDI window hides and
        // shows itself for a change of state): decide once that is done.
        if (type == QEvent::Show || type == QEvent::ParentChange)
            schedule();
    } else if (area_ && watched == area_->viewport()) {
        if (type == QEvent::ChildAdded || type == QEvent::ChildRemoved)
            schedule();
    } else if (changesCover(type)) {
        schedule();
    }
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

void CoveredPage::follow(QMdiArea *area) {
    if (area != area_) {
        if (area_)
            area_->viewport()->removeEventFilter(this);
        area_ = area;
        if (area)
            area->viewport()->installEventFilter(this);
    }
    const QList<QMdiSubWindow *> now = area ? area->subWindowList() : QList<QMdiSubWindow *>();
    for (const QPointer<QMdiSubWindow> &window : std::as_const(windows_))
        if (window && !now.contains(window.data()))
            window->removeEventFilter(this);
    windows_.clear();
    for (QMdiSubWindow *window : now) {
        // Installing again leaves one filter.
        window->installEventFilter(this);
        windows_ << window;
    }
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
