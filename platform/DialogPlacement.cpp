#include "platform/DialogPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace {

// Runs a placement just before each showing; the window is not on the screen yet, so it
// never shows at the old place first.
class PlaceAtShow : public QObject {
public:
    PlaceAtShow(QWidget *window, std::function<QPoint(const QRect &, QSize)> place)
        : QObject(window), window_(window), place_(std::move(place)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == window_ && event->type() == QEvent::Show && window_->isWindow()) {
            if (const QScreen *screen = window_->screen()) {
                // The client area is placed, by its own size: the window manager's frame is
                // known only after the first showing, and a rule that used it would put the
                // later showings elsewhere.
                const QSize size = window_->size();
                window_->setGeometry(QRect(place_(screen->availableGeometry(), size), size));
            }
        }
        return false;
    }

private:
    QWidget *window_;
    std::function<QPoint(const QRect &, QSize)> place_;
};

} // namespace

namespace DialogPlacement {

void setDialogBorder(QWidget *dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint);
}

void centreOnScreen(QWidget *dialog) {
    new PlaceAtShow(dialog, [](const QRect &screen, QSize client) {
        return QPoint(screen.x() + (screen.width() - client.width()) / 2,
                      screen.y() + (screen.height() - client.height()) / 2);
    });
}

void keepOnScreen(QWidget *dialog, QPoint topLeft) {
    new PlaceAtShow(dialog, [topLeft](const QRect &screen, QSize client) {
        return QPoint(std::max(screen.left(),
                               std::min(topLeft.x(), screen.x() + screen.width() - client.width())),
                      std::max(screen.top(), std::min(topLeft.y(), screen.y() + screen.height() -
                                                                       client.height())));
    });
}

} // namespace DialogPlacement
