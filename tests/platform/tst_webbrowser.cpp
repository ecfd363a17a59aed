/*
 * Tests WebBrowser, the program's page view built on a Qt WebEngine view. It covers how typed
 * addresses become URLs, showing local reports that are written in the edition's code page,
 * updating a rewritten page in place, navigation and history, renderer sharing, and the Save As
 * and print commands with their failure reports. Most tests write a report into the temporary
 * folder with writeReport inside a Sandbox, load it with navigateAndWait, then drive ExecWB or
 * printTo. Dialogs::Scripted and FileDialogs::Scripted answer the file prompts and record the
 * message boxes. SavedPage::holdsPage is checked directly on bytes, and disk failures come from
 * TinyDisk and FileSizeLimit.
 */
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/Paths.h"
#include "platform/SavedPage.h"
#include "platform/WebBrowser.h"
#include "support/FailingWrites.h"
#include "support/PageContent.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QPrinter>
#include <QSignalSpy>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <cerrno>

namespace {

// Milliseconds allowed for each load or save to finish: 60000 ms is one minute.
constexpr int LoadTimeout = 60000;

// A report file as the program writes it: 8-bit text in the code page, no charset.
QString writeReport(const QString &name, const QString &body, CodePage::Page page) {
    QByteArray bytes;
    // Encoding fails when the body holds a character the code page cannot store; qFatal then ends
    // the run instead of writing wrong bytes.
    if (!CodePage::encode(QStringLiteral("<html><head><title>r</title></head><body><p>%1</p>"
                                         "</body></html>")
                              .arg(body),
                          page, bytes))
        qFatal("test text not encodable");
    // The folder is created first; the name is joined to Paths::tempFolder() with no separator
    // added here.
    QDir().mkpath(Paths::tempFolder());
    const QString path = Paths::tempFolder() + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write report");
    // f closes when the function returns, so the bytes are in the file before the caller loads the
    // path.
    f.write(bytes);
    return path;
}

bool navigateAndWait(WebBrowser &browser, const QString &address) {
    // The spy exists before Navigate, so a completion signalled during the call is still counted.
    QSignalSpy complete(&browser, &WebBrowser::OnNavigateComplete2);
    browser.Navigate(address);
    // wait() returns false when the signal came before it began waiting, so count() catches a
    // completion that arrived during Navigate.
    return complete.wait(LoadTimeout) || complete.count() > 0;
}

} // namespace

class TestWebBrowser : public QObject {
    Q_OBJECT
private slots:
    void addresses_data();
    void addresses();
    void showsLocalReportInEditionCodePage_data();
    void showsLocalReportInEditionCodePage();
    void rewrittenPageUpdatesInPlace_data();
    void rewrittenPageUpdatesInPlace();
    void navigationsOfOneHandlerLoadOnce();
    void historyAndHome();
    void reportViewsShareOneRenderer();
    void execWBGoesThroughBackend();
    void saveAsWritesChosenFile_data();
    void saveAsWritesChosenFile();
    void savedPageIsChecked_data();
    void savedPageIsChecked();
    void saveAsCancelledWritesNothing();
    void saveAsFailureIsReported();
    void saveAsOnFullDiskKeepsOldFile();
    void printsToPdf();
};

void TestWebBrowser::addresses_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QUrl>("url");
    // Drive forms map to the local root: "C:\" and "c:" both give the root folder's file URL.
    QTest::newRow("drive root") << "C:\\" << QUrl::fromLocalFile(QDir::rootPath());
    QTest::newRow("drive bare") << "c:" << QUrl::fromLocalFile(QDir::rootPath());
    // The drive letter is dropped and backslashes become slashes: "C:\tmp\a" gives /tmp/a.
    QTest::newRow("drive folder") << "C:\\tmp\\a" << QUrl::fromLocalFile(QStringLiteral("/tmp/a"));
    QTest::newRow("report") << "file:////tmp/PELTA Temp/F_temp/x.htm"
                            << QUrl::fromLocalFile(QStringLiteral("/tmp/PELTA Temp/F_temp/x.htm"));
    QTest::newRow("typed file url")
        << "file:///tmp/a%20b.htm" << QUrl::fromLocalFile(QStringLiteral("/tmp/a b.htm"));
    QTest::newRow("chinese path") << "file:////tmp/報表.htm"
                                  << QUrl::fromLocalFile(QStringLiteral("/tmp/報表.htm"));
    QTest::newRow("bare path") << "/tmp/x y.htm"
                               << QUrl::fromLocalFile(QStringLiteral("/tmp/x y.htm"));
    // An address without a scheme is taken as http.
    QTest::newRow("web") << "www.example.com" << QUrl(QStringLiteral("http://www.example.com"));
    // Surrounding spaces are trimmed before the address is parsed.
    QTest::newRow("http") << " https://example.com/a "
                          << QUrl(QStringLiteral("https://example.com/a"));
}

void TestWebBrowser::addresses() {
    QFETCH(QString, address);
    QFETCH(QUrl, url);
    QCOMPARE(WebBrowser::urlFromAddress(address), url);
}

void TestWebBrowser::showsLocalReportInEditionCodePage_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("text");
    QTest::newRow("Chinese, Big5") << false << QStringLiteral("服務水準 A～F 速率€");
    QTest::newRow("English, windows-1252") << true << QStringLiteral("Speed €5 café");
}

void TestWebBrowser::showsLocalReportInEditionCodePage() {
    QFETCH(bool, english);
    QFETCH(QString, text);
    Sandbox sandbox;
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    const QString path = writeReport(QStringLiteral("report.htm"), text,
                                     english ? CodePage::Page::Latin1252 : CodePage::Page::Big5);
    WebBrowser browser;
    browser.resize(400, 300);
    // The engine also guesses from the bytes; this is the code page it falls back on.
    QCOMPARE(browser.view()->settings()->defaultTextEncoding(),
             english ? QStringLiteral("windows-1252") : QStringLiteral("Big5"));
    QVERIFY(navigateAndWait(browser, QStringLiteral("file:///") + path));
    QCOMPARE(QUrl(browser.LocationURL()), QUrl::fromLocalFile(path));
    // Characters such as ～ and € come back unchanged only if the bytes were decoded with the
    // edition's code page.
    QCOMPARE(pageText(browser), text);
}

void TestWebBrowser::rewrittenPageUpdatesInPlace_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("inPlace");
    const QString big5 = QStringLiteral("服務水準 A～F 速率€");
    const QString big5After = QStringLiteral("服務水準 A～F 密度€");
    QTest::newRow("Chinese report")
        << false << QStringLiteral("r.htm") << big5 << big5After << true;
    QTest::newRow("English report") << true << QStringLiteral("r.htm") << QStringLiteral("old")
                                    << QStringLiteral("Speed €5 café") << true;
    // The engine took plain ASCII for windows-1252; Big5 text needs a load to be read as such.
    QTest::newRow("Chinese after ASCII")
        << false << QStringLiteral("r.htm") << QStringLiteral("old") << big5After << false;
    // Not an HTML document.
    QTest::newRow("text file") << false << QStringLiteral("r.txt") << big5 << big5After << false;
}

// A file rewritten under the address on screen shows its new content without a new load:
// the same document as a load of the file gives, the same address, no history entry.
void TestWebBrowser::rewrittenPageUpdatesInPlace() {
    QFETCH(bool, english);
    QFETCH(QString, name);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, inPlace);
    Sandbox sandbox;
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    const CodePage::Page page = english ? CodePage::Page::Latin1252 : CodePage::Page::Big5;
    const QString path = writeReport(name, before, page);
    WebBrowser browser;
    browser.resize(400, 300);
    QVERIFY(navigateAndWait(browser, QStringLiteral("file:///") + path));
    QWebEngineView *view = browser.view();
    // The history size after the first load is the baseline; the second navigation must not add an
    // entry.
    const int history = view->history()->count();

    const QString &text = after;
    writeReport(name, text, page);
    // The spy is created after the first load, so it counts only loads started by the later
    // navigations.
    QSignalSpy loads(view, &QWebEngineView::loadStarted);
    QVERIFY(navigateAndWait(browser, QStringLiteral("file:///") + path));
    // A text file shows its markup as text.
    QTRY_VERIFY_WITH_TIMEOUT(inPlace ? pageText(browser) == text : pageText(browser).contains(text),
                             LoadTimeout);
    // An in-place update starts no load; the other rows start exactly one.
    QCOMPARE(loads.count(), inPlace ? 0 : 1);
    QCOMPARE(QUrl(browser.LocationURL()), QUrl::fromLocalFile(path));
    QCOMPARE(view->history()->count(), history);
    // The updated page must match the document that a fresh load of the same file produces.
    QCOMPARE(pageDocument(browser), loadedDocument(QStringLiteral("file:///") + path));

    // Another address is loaded as before.
    const QString other = writeReport(QStringLiteral("other.htm"), QStringLiteral("b"), page);
    QVERIFY(navigateAndWait(browser, QStringLiteral("file:///") + other));
    // A different address always loads: 0+1 for in-place rows, 1+1 for the others.
    QCOMPARE(loads.count(), inPlace ? 1 : 2);
    QCOMPARE(pageText(browser), QStringLiteral("b"));
}

// Navigations made in one go (a window made, filled from a file and shown) load only the
// last address; the first is never shown.
void TestWebBrowser::navigationsOfOneHandlerLoadOnce() {
    Sandbox sandbox;
    const QString first =
        writeReport(QStringLiteral("a.htm"), QStringLiteral("first"), CodePage::Page::Big5);
    const QString second =
        writeReport(QStringLiteral("b.htm"), QStringLiteral("second"), CodePage::Page::Big5);
    WebBrowser browser;
    QSignalSpy complete(&browser, &WebBrowser::OnNavigateComplete2);
    // The two calls come one after the other with no wait, so only the second address may be
    // loaded: one completion and one history entry.
    browser.Navigate(QStringLiteral("file:///") + first);
    browser.Navigate(QStringLiteral("file:///") + second);
    QTRY_VERIFY_WITH_TIMEOUT(complete.count() > 0, LoadTimeout);
    QCOMPARE(QUrl(browser.LocationURL()), QUrl::fromLocalFile(second));
    QCOMPARE(pageText(browser), QStringLiteral("second"));
    QCOMPARE(browser.view()->history()->count(), 1);
    QCOMPARE(complete.count(), 1);
}

void TestWebBrowser::historyAndHome() {
    Sandbox sandbox;
    const QString first =
        writeReport(QStringLiteral("a.htm"), QStringLiteral("first"), CodePage::Page::Big5);
    const QString second =
        writeReport(QStringLiteral("b.htm"), QStringLiteral("second"), CodePage::Page::Big5);
    WebBrowser browser;
    QVERIFY(navigateAndWait(browser, QStringLiteral("file:///") + first));
    QVERIFY(navigateAndWait(browser, QStringLiteral("file:///") + second));

    // The spy starts after both loads, so it counts only what GoBack completes.
    QSignalSpy complete(&browser, &WebBrowser::OnNavigateComplete2);
    browser.GoBack();
    QTRY_COMPARE_WITH_TIMEOUT(QUrl(browser.LocationURL()), QUrl::fromLocalFile(first), LoadTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(complete.count() >= 1, LoadTimeout);
    browser.GoForward();
    QTRY_COMPARE_WITH_TIMEOUT(QUrl(browser.LocationURL()), QUrl::fromLocalFile(second),
                              LoadTimeout);
    browser.GoHome();
    // GoHome ends at the address returned by homeUrl().
    QTRY_COMPARE_WITH_TIMEOUT(QUrl(browser.LocationURL()), WebBrowser::homeUrl(), LoadTimeout);
}

// Each analysis window has its own view; all reports are local files, one site, and the
// views run in one renderer process instead of one each.
void TestWebBrowser::reportViewsShareOneRenderer() {
    Sandbox sandbox;
    const QString first =
        writeReport(QStringLiteral("a.htm"), QStringLiteral("first"), CodePage::Page::Big5);
    const QString second =
        writeReport(QStringLiteral("b.htm"), QStringLiteral("second"), CodePage::Page::Big5);
    WebBrowser a;
    WebBrowser b;
    QVERIFY(navigateAndWait(a, QStringLiteral("file:///") + first));
    QVERIFY(navigateAndWait(b, QStringLiteral("file:///") + second));
    QCOMPARE(pageText(b), QStringLiteral("second"));
    // A positive process id shows that a renderer is running; the second view must report the same
    // id.
    const qint64 renderer = a.view()->page()->renderProcessPid();
    QVERIFY(renderer > 0);
    QCOMPARE(b.view()->page()->renderProcessPid(), renderer);
}

void TestWebBrowser::execWBGoesThroughBackend() {
    Sandbox sandbox;
    const QString path =
        writeReport(QStringLiteral("r.htm"), QStringLiteral("x"), CodePage::Page::Big5);
    // While the Recorder exists, each command below is expected in call order as its verb plus the
    // current location, whether or not the user is prompted.
    WebBrowser::Recorder recorder;
    WebBrowser browser;
    QVERIFY(navigateAndWait(browser, QStringLiteral("file:///") + path));
    browser.ExecWB(WebBrowser::PrintPreview, WebBrowser::DontPromptUser);
    browser.ExecWB(WebBrowser::Print, WebBrowser::PromptUser);
    browser.ExecWB(WebBrowser::SaveAs, WebBrowser::PromptUser);
    const QString url = browser.LocationURL();
    QCOMPARE(recorder.calls,
             QStringList({QStringLiteral("preview:") + url, QStringLiteral("print:") + url,
                          QStringLiteral("saveas:") + url}));
}

void TestWebBrowser::saveAsWritesChosenFile_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("page") << QStringLiteral("saved.htm");
    QTest::newRow("archive") << QStringLiteral("saved.mht");
}

void TestWebBrowser::saveAsWritesChosenFile() {
    QFETCH(QString, name);
    Sandbox sandbox;
    const QString path =
        writeReport(QStringLiteral("r.htm"), QStringLiteral("服務水準"), CodePage::Page::Big5);
    WebBrowser browser;
    QVERIFY(navigateAndWait(browser, QStringLiteral("file:///") + path));
    Dialogs::Scripted dialogs;
    FileDialogs::Scripted files;
    const QString target = sandbox.work() + QLatin1Char('/') + name;
    // The answer is queued before the command, so the file prompt gets the target path.
    files.answer(target);
    browser.ExecWB(WebBrowser::SaveAs, WebBrowser::PromptUser);
    QCOMPARE(files.requests().size(), 1);
    // The prompt is offered only the page's file name.
    QCOMPARE(files.requests().constFirst().initialPath, QStringLiteral("r.htm"));
    if (name.endsWith(QLatin1String(".htm"))) {
        // A .htm save must be byte-for-byte the report file, Big5 bytes included.
        QTRY_COMPARE_WITH_TIMEOUT(readFile(target), readFile(path), LoadTimeout);
    } else {
        // A .mht save is an archive that starts with a "From: " header and names the page's
        // encoded file URL as its location.
        QTRY_VERIFY_WITH_TIMEOUT(readFile(target).startsWith("From: "), LoadTimeout);
        QVERIFY(readFile(target).contains("Snapshot-Content-Location: " +
                                          QUrl::fromLocalFile(path).toEncoded()));
    }

    // Saving over it again is no failure either: the old file is replaced.
    {
        QFile old(target);
        // The target is rewritten with "old" so that the second save has to replace an existing
        // file.
        QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate) && old.write("old") == 3);
    }
    files.answer(target);
    browser.ExecWB(WebBrowser::SaveAs, WebBrowser::PromptUser);
    if (name.endsWith(QLatin1String(".htm")))
        QTRY_COMPARE_WITH_TIMEOUT(readFile(target), readFile(path), LoadTimeout);
    else
        QTRY_VERIFY_WITH_TIMEOUT(readFile(target).startsWith("From: "), LoadTimeout);
    // Neither save shows a message box.
    QVERIFY(dialogs.events().empty());
}

void TestWebBrowser::savedPageIsChecked_data() {
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<bool>("archive");
    QTest::addColumn<QByteArray>("fileBefore");
    // "-": the file is gone; "http": the page is a web address, no file
    QTest::addColumn<QByteArray>("fileNow");
    QTest::addColumn<bool>("holds");
    const QByteArray page = "<html><p>x</p></html>";
    // A page holds when the saved bytes equal the file either as it was before the save or as it
    // is now.
    QTest::newRow("page as its file") << page << false << page << page << true;
    QTest::newRow("page as the file was") << page << false << page << QByteArray("new") << true;
    QTest::newRow("page as the file is now") << page << false << QByteArray("old") << page << true;
    // Empty or cut-short bytes never hold: here only the first 8 bytes of the page were saved.
    QTest::newRow("page empty") << QByteArray() << false << page << page << false;
    QTest::newRow("page cut short") << page.left(8) << false << page << page << false;
    // An empty page is nothing to export, whatever its file holds.
    QTest::newRow("empty page of an empty file")
        << QByteArray() << false << QByteArray() << QByteArray() << false;
    QTest::newRow("empty page of a lost file")
        << QByteArray() << false << QByteArray() << QByteArray("-") << false;
    // A web address has no file to compare with, so any non-empty save holds, and an empty one
    // does not.
    QTest::newRow("web page") << page << false << QByteArray() << QByteArray("http") << true;
    QTest::newRow("web page empty")
        << QByteArray() << false << QByteArray() << QByteArray("http") << false;

    const QByteArray archive = "From: <Saved by Blink>\r\n"
                               "Snapshot-Content-Location: %1\r\n"
                               "MIME-Version: 1.0\r\n"
                               "Content-Type: multipart/related;\r\n"
                               "\ttype=\"text/html\";\r\n"
                               "\tboundary=\"----B----\"\r\n\r\n\r\n"
                               "------B----\r\nContent-Type: text/html\r\n\r\n<p>x</p>\r\n"
                               "------B------\r\n";
    // The location is the percent-encoded URL of "r x.htm", the same URL the test passes for
    // archive rows.
    const QByteArray ours = QByteArray(archive).replace("%1", "file:///tmp/r%20x.htm");
    QTest::newRow("archive") << ours << true << page << page << true;
    QTest::newRow("archive empty") << QByteArray() << true << page << page << false;
    // Dropping the last 20 bytes loses the closing boundary, so the archive does not hold.
    QTest::newRow("archive cut short")
        << ours.left(ours.size() - 20) << true << page << page << false;
    // An archive whose location names another page does not hold, even when it is complete.
    QTest::newRow("archive of another page")
        << QByteArray(archive).replace("%1", "file:///tmp/other.htm") << true << page << page
        << false;
}

// The engine calls a save finished even when its disk was full and it wrote nothing.
void TestWebBrowser::savedPageIsChecked() {
    QFETCH(QByteArray, saved);
    QFETCH(bool, archive);
    QFETCH(QByteArray, fileBefore);
    QFETCH(QByteArray, fileNow);
    QFETCH(bool, holds);
    Sandbox sandbox;
    const QString file = sandbox.work() + QStringLiteral("/r x.htm");
    // The "-" and "http" rows write no file.
    if (fileNow != "-" && fileNow != "http")
        sandbox.writeWorkFile(QStringLiteral("r x.htm"), fileNow);
    // Archive rows use the encoded URL written into the archive; web rows use an http address; the
    // rest use the sandbox file.
    const QUrl page = fileNow == "http" ? QUrl(QStringLiteral("http://example.com/r.htm"))
                      : archive         ? QUrl(QStringLiteral("file:///tmp/r%20x.htm"))
                                        : QUrl::fromLocalFile(file);
    QCOMPARE(SavedPage::holdsPage(saved, page, archive, fileBefore), holds);
}

void TestWebBrowser::saveAsCancelledWritesNothing() {
    Sandbox sandbox;
    const QString path =
        writeReport(QStringLiteral("r.htm"), QStringLiteral("x"), CodePage::Page::Big5);
    WebBrowser browser;
    QVERIFY(navigateAndWait(browser, QStringLiteral("file:///") + path));
    Dialogs::Scripted dialogs; // a save that went ahead would tell its failure here
    FileDialogs::Scripted files;
    // The engine takes saves in order: once a later save has begun, a save of the cancelled
    // one would have begun before it.
    QStringList saves;
    // Records every page save the engine begins, to show that the cancelled prompt began none.
    connect(browser.view()->page()->profile(), &QWebEngineProfile::downloadRequested, &browser,
            [&saves](QWebEngineDownloadRequest *download) {
                if (download->isSavePageDownload())
                    saves << download->downloadFileName();
            });
    // An empty answer cancels the prompt.
    files.answer(QString());
    browser.ExecWB(WebBrowser::SaveAs, WebBrowser::PromptUser);
    QCOMPARE(files.requests().size(), 1);
    const QString later = sandbox.temp() + QStringLiteral("/later.htm");
    files.answer(later);
    browser.ExecWB(WebBrowser::SaveAs, WebBrowser::PromptUser);
    // The wait ends when the later save lands or a failure box appears, whichever comes first.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(later) || !dialogs.events().empty(), LoadTimeout);
    // Only the later save began; the cancelled one started no save.
    QCOMPARE(saves.size(), 1);
    QVERIFY(dialogs.events().empty());
    // The work folder stays empty: the later save went to the temporary folder.
    QCOMPARE(QDir(sandbox.work()).entryList(QDir::Files), QStringList());
}

void TestWebBrowser::saveAsFailureIsReported() {
    Sandbox sandbox;
    const QString path =
        writeReport(QStringLiteral("r.htm"), QStringLiteral("x"), CodePage::Page::Big5);
    WebBrowser browser;
    QVERIFY(navigateAndWait(browser, QStringLiteral("file:///") + path));
    Dialogs::Scripted dialogs;
    FileDialogs::Scripted files;
    // A file stands where the folder should be.
    const QString target =
        sandbox.writeWorkFile(QStringLiteral("folder"), "x") + QStringLiteral("/saved.htm");
    files.answer(target);
    browser.ExecWB(WebBrowser::SaveAs, WebBrowser::PromptUser);
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.boxes().size(), size_t(1), LoadTimeout);
    // The failure is reported with the Stop icon and a text that names the chosen file.
    QCOMPARE(dialogs.boxes().front().icon, Dialogs::Icon::Stop);
    QVERIFY2(dialogs.boxes().front().text.contains(QStringLiteral("saved.htm")),
             qPrintable(dialogs.boxes().front().text));
}

void TestWebBrowser::saveAsOnFullDiskKeepsOldFile() {
    // TinyDisk gives a small file system that can be filled; without it the test is skipped.
    TinyDisk disk;
    if (!disk.mounted())
        QSKIP("a tmpfs can only be mounted by root");
    Sandbox sandbox;
    const QString path =
        writeReport(QStringLiteral("r.htm"), QStringLiteral("x"), CodePage::Page::Big5);
    WebBrowser browser;
    QVERIFY(navigateAndWait(browser, QStringLiteral("file:///") + path));
    Dialogs::Scripted dialogs;
    FileDialogs::Scripted files;
    const QString target = disk.path() + QStringLiteral("/saved.htm");
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The disk is filled after the old file is written, so the new save has no room.
    disk.fill();
    files.answer(target);
    browser.ExecWB(WebBrowser::SaveAs, WebBrowser::PromptUser);
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.boxes().size(), size_t(1), LoadTimeout);
    const QString text = dialogs.boxes().front().text;
    // The message names the file and includes the system's text for ENOSPC, the no-space error.
    QVERIFY2(text.contains(QStringLiteral("saved.htm")) && text.contains(qt_error_string(ENOSPC)),
             qPrintable(text));
    // The failed save leaves the earlier content in place.
    QCOMPARE(readFile(target), QByteArray("old"));
    // The engine's own copy is gone from our temporary folder.
    QTRY_COMPARE(QDir(Paths::tempFolder()).entryList({QStringLiteral("saveas_*")}, QDir::Files),
                 QStringList());
}

void TestWebBrowser::printsToPdf() {
    Sandbox sandbox;
    const QString path =
        writeReport(QStringLiteral("r.htm"), QStringLiteral("服務水準"), CodePage::Page::Big5);
    WebBrowser browser;
    browser.resize(400, 300);
    QVERIFY(navigateAndWait(browser, QStringLiteral("file:///") + path));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = sandbox.work() + QStringLiteral("/out.pdf");
    printer.setOutputFileName(pdf);
    Dialogs::Scripted dialogs;
    // printTo returns true after writing the PDF, and shows no box.
    QVERIFY(browser.printTo(&printer));
    QVERIFY(readFile(pdf).startsWith("%PDF"));
    QVERIFY(dialogs.events().empty());

    // A PDF the disk refuses (a file-size limit below its size) leaves the old one and
    // says why.
    const QByteArray old = readFile(pdf);
    {
        // Half the first PDF's size is a limit that a rewrite of the same page exceeds; the limit
        // ends with the block.
        FileSizeLimit limit(old.size() / 2);
        QVERIFY(!browser.printTo(&printer));
    }
    // The refused rewrite leaves the earlier PDF unchanged.
    QCOMPARE(readFile(pdf), old);
    QCOMPARE(dialogs.boxes().size(), size_t(1));
    const QString text = dialogs.boxes().front().text;
    // The single box must name the PDF path and give the system's text for exceeding the file-size
    // limit.
    QVERIFY2(text.contains(pdf) && text.contains(QStringLiteral("File too large")),
             qPrintable(text));
}

VANTORA_TEST_MAIN(TestWebBrowser)
#include "tst_webbrowser.moc"
