/*
 * Tests HtmlHelp, which opens a help viewer on the Qt Help collection of either edition, and
 * HelpContexts, which maps the object name of a field to a help number. The slots run in order and
 * share the single viewer that HtmlHelp keeps. The first slot expects none yet, later slots reuse
 * or replace the viewer that earlier ones left, and the recorder slot compares against it. The
 * helpers reach the viewer's browser and tabs by object name. shownPage reduces the browser's URL
 * to the short form that the expected pages use.
 */
#include "analysis/HelpContexts.h"
#include "platform/HtmlHelp.h"
#include "support/TestSupport.h"
#include "support/UserInput.h"

#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngineCore>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextBrowser>

namespace {

// The Chinese collection file has no suffix and the English one ends in _en; both lie in the
// build's help folder.
QString collection(Edition edition) {
    return QStringLiteral(VANTORA_HELP_DIR) + (edition == Edition::English
                                                   ? QStringLiteral("/PELTA2001Help_en.qhc")
                                                   : QStringLiteral("/PELTA2001Help.qhc"));
}

QTextBrowser *browser() {
    // This is null until a successful display call has created a viewer.
    return HtmlHelp::viewer() ? HtmlHelp::viewer()->findChild<QTextBrowser *>("helpBrowser")
                              : nullptr;
}

int currentTab() {
    return HtmlHelp::viewer()->findChild<QTabWidget *>("helpTabs")->currentIndex();
}

// The page the browser shows, as "<folder>/<file>#<anchor>" inside the collection.
QString shownPage() {
    const QUrl url = browser()->source();
    // Section -2 keeps the last two parts of the path. A path ending in /en/project.html with
    // fragment analyst gives en/project.html#analyst.
    QString page = url.path().section(QLatin1Char('/'), -2);
    if (url.hasFragment())
        page += QLatin1Char('#') + url.fragment();
    return page;
}

} // namespace

class TestHtmlHelp : public QObject {
    Q_OBJECT
private slots:
    // Runs first: nothing is open yet.
    void missingOrBrokenCollectionShowsNothing() {
        Sandbox sandbox;
        // The warning is expected, and a missing file must leave no viewer behind.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Help collection not found"));
        HtmlHelp::displayContents(sandbox.work() + "/PELTA2001Help.qhc");
        QVERIFY(!HtmlHelp::viewer());

        // A file that exists but is not a collection gives a different warning and likewise opens
        // nothing.
        const QString broken = sandbox.writeWorkFile("PELTA2001Help.qhc", "not a help collection");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Help collection cannot be read"));
        HtmlHelp::displayContext(broken, 10040);
        QVERIFY(!HtmlHelp::viewer());
    }

    void contextOpensItsPage_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("page");
        const QList<std::pair<int, QString>> chinese{
            {10005, "zh/inputs.html"}, {10040, "zh/flow.html"}, {10044, "zh/adt.html"},
            {10066, "zh/pcu.html"},    {10068, "zh/k.html"},    {10069, "zh/d.html"},
            {10070, "zh/q15.html"},    {10071, "zh/phf.html"}};
        const QList<std::pair<int, QString>> english{{30007, "en/project.html#analyst"},
                                                     {30008, "en/project.html#agency"},
                                                     {30009, "en/project.html#client"},
                                                     {30010, "en/project.html#period"},
                                                     {30011, "en/project.html#expressway"},
                                                     {30012, "en/project.html#fromto"},
                                                     {30013, "en/project.html#date"},
                                                     {30014, "en/project.html#year"},
                                                     {30015, "en/project.html#abstract"},
                                                     {30017, "en/inputs.html#demand"},
                                                     {30019, "en/inputs.html#factors"},
                                                     {30024, "en/phf.html"},
                                                     {30025, "en/q15.html"},
                                                     {30026, "en/inputs.html#geometry"}};
        // Each row is named after its edition and number, so a failing number shows in the test
        // output.
        for (const auto &[context, page] : chinese)
            QTest::addRow("zh %d", context) << false << context << page;
        for (const auto &[context, page] : english)
            QTest::addRow("en %d", context) << true << context << page;
    }
    void contextOpensItsPage() {
        QFETCH(bool, english);
        QFETCH(int, context);
        QFETCH(QString, page);
        HtmlHelp::displayContext(collection(english ? Edition::English : Edition::Chinese),
                                 context);
        QVERIFY(HtmlHelp::viewer() && HtmlHelp::viewer()->isVisible());
        QCOMPARE(shownPage(), page);
        // The page came through the help engine: its text is there, its title set.
        QVERIFY(!browser()->documentTitle().isEmpty());
        QVERIFY(browser()->toPlainText().size() > 100);
        // A page with an anchor must contain that anchor. For en/inputs.html#demand, section('#',
        // 1) gives demand, and the HTML must hold name="demand".
        if (page.contains('#'))
            QVERIFY(browser()->toHtml().contains(
                QStringLiteral("name=\"%1\"").arg(page.section('#', 1))));
    }

    // Every number the windows use leads to a page of the edition's own collection.
    void everyFieldNumberIsRegistered() {
        for (Edition edition : {Edition::Chinese, Edition::English}) {
            QHelpEngineCore engine(collection(edition));
            QVERIFY(engine.setupData());
            for (const HelpContexts::Entry &e : HelpContexts::entries) {
                for (auto window :
                     {HelpContexts::Window::Operational, HelpContexts::Window::Planning}) {
                    // A result of 0 means the field has no help in that edition and window, so it
                    // is skipped. Any other number must have documents in that edition's own
                    // collection, and QVERIFY2 prints the number that has none.
                    const int n = HelpContexts::lookup(e.field, edition, window);
                    if (n != 0)
                        QVERIFY2(!engine.documentsForIdentifier(QString::number(n)).isEmpty(),
                                 qPrintable(QString::number(n)));
                }
            }
        }
    }

    void lookupByObjectName() {
        using HelpContexts::Window;
        // The same name can give a number in one edition or window and 0 in another, so each case
        // states both.
        QCOMPARE(
            HelpContexts::lookup(QStringLiteral("edt_p15flow"), Edition::Chinese, Window::Planning),
            10070);
        QCOMPARE(
            HelpContexts::lookup(QStringLiteral("edt_fhv"), Edition::English, Window::Planning), 0);
        QCOMPARE(
            HelpContexts::lookup(QStringLiteral("cbo_lev"), Edition::Chinese, Window::Planning),
            10005);
        QCOMPARE(
            HelpContexts::lookup(QStringLiteral("edt_adt"), Edition::Chinese, Window::Operational),
            0);
        QCOMPARE(
            HelpContexts::lookup(QStringLiteral("btn_com"), Edition::Chinese, Window::Operational),
            0);
    }

    void contentsShowTheStartPage() {
        HtmlHelp::displayContents(collection(Edition::Chinese));
        // Contents is tab 0 and the index is tab 1.
        QCOMPARE(currentTab(), 0);
        auto *contents = HtmlHelp::viewer()->findChild<QHelpContentWidget *>("helpContents");
        // The contents model fills only after the collection has loaded, hence the retry.
        QTRY_VERIFY(contents->model()->rowCount() > 0);
        // A page already shown stays; a new viewer opens on the start page.
        QWidget *before = HtmlHelp::viewer();
        HtmlHelp::displayContents(collection(Edition::English));
        // Another collection gives a new viewer, and it opens on that collection's start page.
        QVERIFY(HtmlHelp::viewer() != before);
        QTRY_COMPARE(shownPage(), QStringLiteral("en/index.html"));
        QCOMPARE(browser()->documentTitle(), QStringLiteral("Vantora Help"));
    }

    void unknownContextShowsTheContents() {
        HtmlHelp::displayContext(collection(Edition::Chinese), 10040);
        QWidget *viewer = HtmlHelp::viewer();
        // An unknown number keeps the same viewer and the page already shown, and switches only to
        // the contents tab.
        HtmlHelp::displayContext(collection(Edition::Chinese), 12345);
        QCOMPARE(HtmlHelp::viewer(), viewer); // one viewer, reused
        QCOMPARE(currentTab(), 0);
        QCOMPARE(shownPage(), QStringLiteral("zh/flow.html"));
    }

    void indexFindsAKeyword() {
        HtmlHelp::displayIndex(collection(Edition::Chinese));
        QCOMPARE(currentTab(), 1);
        auto *index = HtmlHelp::viewer()->findChild<QHelpIndexWidget *>("helpIndex");
        QTRY_VERIFY(index->model()->rowCount() > 0);
        auto *filter = HtmlHelp::viewer()->findChild<QLineEdit *>("helpIndexFilter");
        // focusAsUser returns the widget that actually got focus, so the keys typed below go to
        // the filter.
        QCOMPARE(focusAsUser(filter), filter);
        typeKeys(QStringLiteral("設計小時流量係數"));
        // Once the filter has run, the typed keyword selects an index entry, and Return then opens
        // its page.
        QTRY_VERIFY(index->currentIndex().isValid());
        pressKey(Qt::Key_Return);
        QCOMPARE(shownPage(), QStringLiteral("zh/k.html"));
    }

    void englishViewerTexts() {
        // Under the English edition the viewer's own texts are English too.
        EditionScope english(Edition::English);
        HtmlHelp::displayIndex(collection(Edition::English));
        QCOMPARE(HtmlHelp::viewer()->windowTitle(), QStringLiteral("Vantora Help"));
        auto *tabs = HtmlHelp::viewer()->findChild<QTabWidget *>("helpTabs");
        QCOMPARE(tabs->tabText(0), QStringLiteral("Contents"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Index"));
    }

    void defaultPathFollowsTheEdition() {
        // Without an EditionScope the default is the Chinese collection.
        QVERIFY(HtmlHelp::defaultHelpPath().endsWith("/PELTA2001Help.qhc"));
        EditionScope english(Edition::English);
        QVERIFY(HtmlHelp::defaultHelpPath().endsWith("/PELTA2001Help_en.qhc"));
    }

    void recorderTakesTheCalls() {
        QWidget *viewer = HtmlHelp::viewer();
        {
            // While the recorder lives, each call is stored as a short string and the viewer is
            // left alone, which is why the pointer stays the same.
            HtmlHelp::Recorder recorder;
            HtmlHelp::displayContents(collection(Edition::Chinese));
            HtmlHelp::displayIndex(collection(Edition::Chinese));
            HtmlHelp::displayContext(collection(Edition::Chinese), 10071);
            QCOMPARE(recorder.calls, QStringList({"toc", "index", "context:10071"}));
            QCOMPARE(HtmlHelp::viewer(), viewer);
        }
        // Gone again: the real viewer answers.
        HtmlHelp::displayContext(collection(Edition::Chinese), 10071);
        // Once the recorder's scope has ended, the real viewer handles the call again.
        QCOMPARE(shownPage(), QStringLiteral("zh/phf.html"));
    }
};

VANTORA_TEST_MAIN(TestHtmlHelp)
#include "tst_htmlhelp.moc"
