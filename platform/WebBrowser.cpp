#include "platform/WebBrowser.h"

// Placeholder until the web engine view lands.
class WebBrowser::Private {
public:
    QString url;
};

WebBrowser::WebBrowser(QWidget *parent) : QWidget(parent), d(new Private) {}
void WebBrowser::Navigate(const QString &address) {
    d->url = address;
}
void WebBrowser::ExecWB(Command, Option) {}
void WebBrowser::GoBack() {}
void WebBrowser::GoForward() {}
void WebBrowser::Stop() {}
void WebBrowser::Refresh() {}
void WebBrowser::GoHome() {}
QString WebBrowser::LocationURL() const {
    return d->url;
}
