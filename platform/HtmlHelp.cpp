#include "platform/HtmlHelp.h"

#include "platform/Paths.h"

namespace HtmlHelp {
namespace {

// Placeholder until the help viewer lands.
class Real : public Backend {
public:
    void displayContents(const QString &) override {}
    void displayIndex(const QString &) override {}
    void displayContext(const QString &, int) override {}
};

Real g_real;
Backend *g_backend = &g_real;

} // namespace

QString defaultHelpPath() {
    return Paths::programFolder() + QStringLiteral("/PELTA2001Help.qhc");
}
void displayContents(const QString &p) {
    g_backend->displayContents(p);
}
void displayIndex(const QString &p) {
    g_backend->displayIndex(p);
}
void displayContext(const QString &p, int c) {
    g_backend->displayContext(p, c);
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

} // namespace HtmlHelp
