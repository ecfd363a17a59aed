#include "platform/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace Shell {
namespace {

// QDesktopServices starts the desktop's opener with the URL as one argument; no shell sees it.
class Real : public Backend {
public:
    void open(const QString &x) override {
        const QUrl url = urlFor(x);
        if (url.isValid())
            QDesktopServices::openUrl(url);
    }
    bool findFiles(const QString &folder) override {
        const QString path = folder.isEmpty() ? QDir::homePath() : folder;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    }
};

Real g_real;
Backend *g_backend = &g_real;

} // namespace

QUrl urlFor(const QString &x) {
    static const QStringList webSchemes = {QStringLiteral("http"), QStringLiteral("https"),
                                           QStringLiteral("ftp"), QStringLiteral("mailto")};
    const QUrl address(x.trimmed(), QUrl::StrictMode);
    if (address.isValid() && webSchemes.contains(address.scheme().toLower()) &&
        (address.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0 ||
         !address.host().isEmpty()))
        return address;
    if (x.isEmpty())
        return {};
    // A bare "www." address is a web address, unless such a file exists.
    if (x.startsWith(QLatin1String("www."), Qt::CaseInsensitive) && !QFileInfo::exists(x)) {
        const QUrl web(QStringLiteral("http://") + x.trimmed(), QUrl::StrictMode);
        if (web.isValid() && !web.host().isEmpty())
            return web;
    }
    // Anything else is a file: an absolute path, so that nothing in it reads as an option
    // or a scheme of its own.
    return QUrl::fromLocalFile(QFileInfo(x).absoluteFilePath());
}

void open(const QString &x) {
    g_backend->open(x);
}
bool findFiles(const QString &folder) {
    return g_backend->findFiles(folder);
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
