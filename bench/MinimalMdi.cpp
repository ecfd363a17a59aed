// The yardstick of the start-up: the smallest Qt Widgets program with a main window and an
// MDI area. It says "shown" once the window is on screen and ends.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

class Probe : public QObject {
public:
    explicit Probe(QWidget *window) : window_(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Expose && watched == window_->windowHandle() &&
            window_->windowHandle()->isExposed()) {
            std::printf("shown\n");
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    QWidget *window_;
};

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea);
    Probe probe(&window);
    app.installEventFilter(&probe);
    window.showMaximized();
    return app.exec();
}
