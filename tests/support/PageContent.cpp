/*
 * Reads what a WebBrowser's page holds by asking its engine asynchronously, then turning the event
 * loop with QTest::qWaitFor until the callback sets a flag or 60 seconds pass. pageText() asks for
 * plain text. pageDocument() and loadedDocument() run one script that joins compatibility mode,
 * character set and markup with "|"; loadedDocument() runs it on a new browser once navigation
 * completes. Each failure gives a marker text of its own.
 */
#include "support/PageContent.h"

#include "platform/WebBrowser.h"

#include <QSignalSpy>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <optional>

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

namespace {

// The document, or nothing when the engine does not answer in time or answers without a text
// (a view whose page is gone answers with no value).
std::optional<QString> documentOf(WebBrowser &browser) {
    QVariant result;
    bool done = false;
    browser.view()->page()->runJavaScript(
        QStringLiteral("document.compatMode + '|' + document.characterSet + '|' + "
                       "document.documentElement.outerHTML"),
        [&](const QVariant &v) {
            result = v;
            done = true;
        });
    // Both a timeout and a non-string answer count as no document.
    if (!QTest::qWaitFor([&] { return done; }, AnswerTimeout) ||
        result.typeId() != QMetaType::QString)
        return std::nullopt;
    return result.toString();
}

} // namespace

QString pageDocument(WebBrowser &browser) {
    return documentOf(browser).value_or(QStringLiteral("<no document from the shown view>"));
}

QString loadedDocument(const QString &address) {
    WebBrowser fresh;
    // The spy is attached before Navigate, so a completion signalled at once is still counted.
    QSignalSpy loaded(&fresh, &WebBrowser::OnNavigateComplete2);
    fresh.Navigate(address);
    if (!QTest::qWaitFor([&] { return loaded.count() > 0; }, AnswerTimeout))
        return QStringLiteral("<the fresh view did not load>");
    return documentOf(fresh).value_or(QStringLiteral("<no document from a fresh view>"));
}
