#include "platform/DisplayMode.h"

#include <QGuiApplication>
#include <QScreen>

namespace DisplayMode {
namespace {

// Reads the primary screen; switching lands with the XRandR backend.
class Real : public Backend {
public:
    QSize currentMode() override {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->size() : QSize();
    }
    void switchTo(const QSize &) override {}
};

Real g_real;
Backend *g_backend = &g_real;

} // namespace

QSize currentMode() {
    return g_backend->currentMode();
}
void switchTo(const QSize &size) {
    g_backend->switchTo(size);
}
void setBackend(Backend *b) {
    g_backend = b ? b : &g_real;
}
Fake::Fake(QSize m) : mode(m) {
    setBackend(this);
}
Fake::~Fake() {
    setBackend(nullptr);
}

} // namespace DisplayMode
