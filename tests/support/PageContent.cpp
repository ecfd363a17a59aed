#include "support/PageContent.h"

#include "platform/WebBrowser.h"

#include <QSignalSpy>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

constexpr int AnswerTimeout = 60000;

} // namespace

QString pageText(WebBrowser &browser) {
    QString text;
    bool done = false;
    browser.view()->page()->toPlainText([&](const QString &t) {
        text = t;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, AnswerTimeout))
        return QStringLiteral("<no answer>");
    return text.trimmed();
}

QString pageDocument(WebBrowser &browser) {
    QVariant result;
    bool done = false;
    browser.view()->page()->runJavaScript(
        QStringLiteral("document.compatMode + '|' + document.characterSet + '|' + "
                       "document.documentElement.outerHTML"),
        [&](const QVariant &v) {
            result = v;
            done = true;
        });
    if (!QTest::qWaitFor([&] { return done; }, AnswerTimeout))
        return QStringLiteral("<no answer>");
    return result.toString();
}

QString loadedDocument(const QString &address) {
    WebBrowser fresh;
    QSignalSpy loaded(&fresh, &WebBrowser::OnNavigateComplete2);
    fresh.Navigate(address);
    if (!QTest::qWaitFor([&] { return loaded.count() > 0; }, AnswerTimeout))
        return QStringLiteral("<not loaded>");
    return pageDocument(fresh);
}
