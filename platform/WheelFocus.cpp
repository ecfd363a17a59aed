#include "platform/WheelFocus.h"

#include "platform/Edit.h"
#include "platform/UpDown.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QList>
#include <QPointer>

namespace {

bool isValueControl(const QWidget *w) {
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const UpDown *>(w);
}

// Combo and spin boxes take the focus from the wheel itself, before any filter sees it;
// a click or Tab still gives it to them.
void takeNoFocusFromWheel(QWidget *w) {
    if (w->focusPolicy() == Qt::WheelFocus)
        w->setFocusPolicy(Qt::StrongFocus);
}

// One filter for the application: the wheel reaches the control under the pointer first,
// before any filter of a window around it could see it.
class Filter : public QObject {
public:
    explicit Filter(QObject *parent) : QObject(parent) {}

    void add(QWidget *root) {
        roots_.removeAll(nullptr);
        if (!roots_.contains(root))
            roots_.append(root);
        for (QWidget *w : root->findChildren<QWidget *>())
            if (isValueControl(w))
                takeNoFocusFromWheel(w);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Wheel && type != QEvent::Polish) || !watched->isWidgetType())
            return false;
        auto *control = static_cast<QWidget *>(watched);
        if (!isValueControl(control) || !withinRoot(control))
            return false;
        if (type == QEvent::Polish) { // a control created after install()
            takeNoFocusFromWheel(control);
            return false;
        }
        if (control->hasFocus())
            return false;
        // Ignored and taken: the application hands the wheel on to the parents.
        event->ignore();
        return true;
    }

private:
    bool withinRoot(const QWidget *w) const {
        for (const QPointer<QWidget> &root : roots_)
            if (root && root->isAncestorOf(w))
                return true;
        return false;
    }

    QList<QPointer<QWidget>> roots_;
};

} // namespace

namespace WheelFocus {

void install(QWidget *root) {
    static QPointer<Filter> filter;
    if (!filter) {
        filter = new Filter(qApp);
        qApp->installEventFilter(filter);
    }
    filter->add(root);
}

} // namespace WheelFocus
