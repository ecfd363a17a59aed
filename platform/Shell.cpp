#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace Shell {
namespace {

class Real : public Backend {
public:
    void open(const QString &x) override {
        const QUrl url = QFileInfo::exists(x) ? QUrl::fromLocalFile(x) : QUrl::fromUserInput(x);
        QDesktopServices::openUrl(url);
    }
    void findFiles(const QString &folder) override {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    }
};

Real g_real;
Backend *g_backend = &g_real;

} // namespace

void open(const QString &x) {
    g_backend->open(x);
}
void findFiles(const QString &folder) {
    g_backend->findFiles(folder);
}
void setBackend(Backend *b) {
    g_backend = b ? b : &g_real;
}
Recorder::Recorder() {
    setBackend(this);
}
Recorder::~Recorder() {
    setBackend(nullptr);
}

} // namespace Shell
