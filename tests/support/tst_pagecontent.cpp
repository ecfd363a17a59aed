// The page readers on views that give no document: each reader then fails with a text of its
// own, so that comparing the shown document with a fresh view's cannot pass.
#include "platform/WebBrowser.h"
#include "support/PageContent.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

class TestPageContent : public QObject {
    Q_OBJECT

private slots:
    void viewsWithoutAnswerNeverCompareEqual();
};

// Without scripts in the page's world no view answers the readers' question: the shown one
// and every fresh one (they take the profile's settings).
void TestPageContent::viewsWithoutAnswerNeverCompareEqual() {
    Sandbox box;
    const QString address =
        QUrl::fromLocalFile(box.writeWorkFile(QStringLiteral("page.htm"), "<p>a</p>")).toString();
    QWebEngineSettings *settings = QWebEngineProfile::defaultProfile()->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    WebBrowser shown;
    QCOMPARE(shown.view()->page()->profile(), QWebEngineProfile::defaultProfile());
    QSignalSpy loaded(&shown, &WebBrowser::OnNavigateComplete2);
    shown.Navigate(address);
    QTRY_VERIFY_WITH_TIMEOUT(loaded.count() > 0, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(pageText(shown), QStringLiteral("a"), 60000); // it shows the page

    const QString document = pageDocument(shown);
    const QString fresh = loadedDocument(address);
    settings->resetAttribute(QWebEngineSettings::JavascriptEnabled);
    QVERIFY2(!document.contains(QLatin1String("<p>a</p>")), qPrintable(document));
    QVERIFY2(!fresh.contains(QLatin1String("<p>a</p>")), qPrintable(fresh));
    QVERIFY2(document != fresh, qPrintable(document));
}

VANTORA_TEST_MAIN(TestPageContent)
#include "tst_pagecontent.moc"
