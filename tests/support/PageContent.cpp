#include "support/PageContent.h"

#include "platform/WebBrowser.h"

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
