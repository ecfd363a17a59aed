#include "platform/WebBrowser.h"

#include "platform/CoveredPage.h"
#include "platform/Dialogs.h"
#include "platform/Edition.h"
#include "platform/FileDialogs.h"
#include "platform/PageInPlace.h"
#include "platform/Paths.h"
#include "platform/PrintDialogs.h"
#include "platform/SaveFile.h"
#include "platform/SavedPage.h"
#include "platform/TempFolder.h"
#include "platform/WebEngineStart.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPaintEngine>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

// True while the printer records the pages of a print preview.
bool drawsPreview(QPrinter &printer) {
    return printer.paintEngine() && printer.paintEngine()->type() == QPaintEngine::Picture;
}

// The busy cursor over the whole application, from its making until end() or its end.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { end(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
    void end() {
        if (std::exchange(busy_, false))
            QApplication::restoreOverrideCursor();
    }

private:
    bool busy_ = true;
};

class Real : public WebBrowser::Backend {
public:
    void printPreview(WebBrowser &browser) override {
        // The preview's page takes a moment to come: the cursor says so until it is there, or
        // until the preview ends without it.
        BusyCursor busy;
        // The engine draws each page as a picture at the printer's resolution: at the high
        // one the preview takes seconds to appear, at the screen's it is there at once.
        QPrinter printer(QPrinter::ScreenResolution);
        QPrintPreviewDialog dialog(&printer, &browser);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &browser,
                         [&browser, &busy](QPrinter *p) {
                             // Print pressed in the preview: paper gets the full resolution.
                             if (!drawsPreview(*p))
                                 p->setResolution(QPrinter(QPrinter::HighResolution).resolution());
                             browser.printTo(p);
                             busy.end();
                         });
        dialog.exec();
    }

    void print(WebBrowser &browser, bool promptUser) override {
        QPrinter printer(QPrinter::HighResolution);
        if (promptUser && !PrintDialogs::exec(printer, &browser))
            return;
        browser.printTo(&printer);
    }

    void saveAs(WebBrowser &browser) override {
        FileDialogs::Request request;
        request.title = QCoreApplication::translate("WebBrowser", "另存新檔");
        request.filter = QCoreApplication::translate(
            "WebBrowser",
            "網頁 (*.htm;*.html)|*.htm;*.html|網頁封存檔 (*.mht;*.mhtml)|*.mht;*.mhtml");
        request.defaultExt = QStringLiteral("htm");
        const QUrl url = browser.view()->url();
        request.initialPath =
            url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName() : url.fileName();
        const QString path = FileDialogs::getSaveFileName(&browser, request);
        if (!path.isEmpty())
            browser.saveTo(path);
    }
};

Real g_real;
WebBrowser::Backend *g_backend = &g_real;

// The Chinese reports ask for the Kai face 標楷體, which few desktops have; the engine then
// writes with its standard font and takes each Chinese character from the first CJK font that
// has it. Where that font gives an ideograph the glyph of its Kangxi radical (車 and ⾞), the
// PDF's text says ⾞ and cannot be copied or searched. This Kai face keeps them apart and draws
// Taiwan's standard forms (內 with 入 inside), as 標楷體 does.
void useKaiStandardFont(QWebEngineSettings *settings) {
    static const bool installed = QFontDatabase::hasFamily(WebBrowser::reportFace());
    if (installed && !Editions::isEnglish())
        settings->setFontFamily(QWebEngineSettings::StandardFont, WebBrowser::reportFace());
}

} // namespace

class WebBrowser::Private {
public:
    QWebEngineView *view = nullptr;
    bool printing = false;
    bool reportFace = false;
    // The file a running save is for, and the file the engine writes it into first.
    QString savePath;
    QString saveStage;
    // The address of the document on screen once its load has ended well; empty while a
    // load runs or after one failed.
    QUrl shown;
    // A load asked for and not started yet.
    QUrl pending;
    // Counts the navigations, so that an in-place update overtaken by a newer one is left.
    quint64 navigations = 0;
    // The page a running save is of, and the page's file as it stood when the save began.
    QUrl savePage;
    QByteArray savePageFile;
};

WebBrowser::WebBrowser(QWidget *parent) : QWidget(parent), d(new Private) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// The engine's view is made when the control is first shown or used: the first view of the
// process starts the whole web engine, which a control that stays hidden never needs.
QWebEngineView *WebBrowser::view() const {
    if (!d->view)
        const_cast<WebBrowser *>(this)->createView();
    return d->view;
}

void WebBrowser::createView() {
    WebEngineStart::beforeFirstView();
    d->view = new QWebEngineView(this);
    // Our reports are 8-bit files in the edition's code page and declare no charset.
    d->view->settings()->setDefaultTextEncoding(
        Editions::isEnglish() ? QStringLiteral("windows-1252") : QStringLiteral("Big5"));
    if (d->reportFace)
        useKaiStandardFont(d->view->settings());
    layout()->addWidget(d->view);
    new CoveredPage(d->view);
    d->view->setVisible(isVisible());
    connect(d->view, &QWebEngineView::loadStarted, this, [this] { d->shown.clear(); });
    connect(d->view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        WebEngineStart::viewLoaded();
        d->shown = ok ? d->view->url() : QUrl();
        emit OnNavigateComplete2();
    });
    connect(d->view->page()->profile(), &QWebEngineProfile::downloadRequested, this,
            [this](QWebEngineDownloadRequest *download) {
                if (download->page() == d->view->page() && download->isSavePageDownload())
                    watchSave(download);
            });
}

void WebBrowser::useReportFace() {
    d->reportFace = true;
    if (d->view)
        useKaiStandardFont(d->view->settings());
}

QString WebBrowser::reportFace() {
    return QStringLiteral("TW-Kai");
}

void WebBrowser::showEvent(QShowEvent *event) {
    view();
    QWidget::showEvent(event);
}

WebBrowser::~WebBrowser() {
    // The view answers an in-place update still under way as it goes: nothing is left to do.
    ++d->navigations;
    delete d->view;
    delete d;
}

void WebBrowser::setBackend(Backend *backend) {
    g_backend = backend ? backend : &g_real;
}

QUrl WebBrowser::urlFromAddress(const QString &address) {
    QString a = address.trimmed();
    static const QRegularExpression driveC(QStringLiteral("^[cC]:([\\\\/].*)?$"));
    if (driveC.match(a).hasMatch()) {
        QString rest = a.mid(2).replace(QLatin1Char('\\'), QLatin1Char('/'));
        while (rest.startsWith(QLatin1Char('/')))
            rest.remove(0, 1);
        return QUrl::fromLocalFile(Paths::fileSystemRoot() + rest);
    }
    if (a.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        // "file:///" + a full path gives four slashes where the path starts with one.
        QString rest = a.mid(5).replace(QLatin1Char('\\'), QLatin1Char('/'));
        while (rest.startsWith(QLatin1Char('/')))
            rest.remove(0, 1);
        return QUrl(QStringLiteral("file:///") + rest, QUrl::TolerantMode);
    }
    if (a.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(a);
    return QUrl::fromUserInput(a);
}

QUrl WebBrowser::homeUrl() {
    return QUrl::fromLocalFile(Paths::fileSystemRoot());
}

void WebBrowser::Navigate(const QString &address) {
    const QUrl url = urlFromAddress(address);
    const quint64 navigation = ++d->navigations;
    // A report rewritten under the address on screen replaces the shown document in place:
    // its new values are there at once, where a load would first build a new document.
    QFile file(url.isLocalFile() ? url.toLocalFile() : QString());
    if (!d->pending.isEmpty() || !sameFile(url, d->shown) || !file.open(QIODevice::ReadOnly)) {
        load(url);
        return;
    }
    PageInPlace::replace(view()->page(), file.readAll(), view()->settings()->defaultTextEncoding(),
                         [this, url, navigation, alive = QPointer<WebBrowser>(this)](bool done) {
                             if (!alive)
                                 return;
                             if (done)
                                 emit OnNavigateComplete2();
                             else if (navigation == d->navigations)
                                 load(url);
                         });
}

bool WebBrowser::sameFile(const QUrl &a, const QUrl &b) {
    return a.isLocalFile() && b.isLocalFile() && a.toLocalFile() == b.toLocalFile() &&
           !a.hasQuery() && !b.hasQuery() && !a.hasFragment() && !b.hasFragment();
}

// The load starts when the event loop next runs: the navigations of one handler (a window
// that is made, filled from a file and shown) load the page once, with its last address.
void WebBrowser::load(const QUrl &url) {
    d->shown.clear();
    const bool queued = !d->pending.isEmpty();
    d->pending = url;
    if (!queued)
        QMetaObject::invokeMethod(this, &WebBrowser::startPendingLoad, Qt::QueuedConnection);
}

void WebBrowser::startPendingLoad() {
    if (!d->pending.isEmpty())
        view()->load(std::exchange(d->pending, QUrl()));
}

void WebBrowser::ExecWB(Command command, Option option) {
    // The command acts on the page asked for last.
    startPendingLoad();
    switch (command) {
    case PrintPreview:
        g_backend->printPreview(*this);
        break;
    case Print:
        g_backend->print(*this, option == PromptUser);
        break;
    case SaveAs:
        g_backend->saveAs(*this);
        break;
    }
}

void WebBrowser::GoBack() {
    startPendingLoad();
    ++d->navigations;
    d->shown.clear();
    view()->back();
}

void WebBrowser::GoForward() {
    startPendingLoad();
    ++d->navigations;
    d->shown.clear();
    view()->forward();
}

void WebBrowser::Stop() {
    startPendingLoad();
    ++d->navigations;
    view()->stop();
}

void WebBrowser::Refresh() {
    startPendingLoad();
    ++d->navigations;
    d->shown.clear();
    view()->reload();
}

void WebBrowser::GoHome() {
    ++d->navigations;
    load(homeUrl());
}

QString WebBrowser::LocationURL() const {
    // A view not made yet has been nowhere.
    return d->view ? d->view->url().toString() : QString();
}

bool WebBrowser::printTo(QPrinter *printer) {
    // The engine refuses a second print while one runs; waiting for it would never end.
    if (d->printing || !printer)
        return false;
    d->printing = true;
    QEventLoop loop;
    bool finished = false;
    bool ok = false;
    const QPointer<WebBrowser> alive(this);
    const auto done = [&](bool success) {
        finished = true;
        ok = success;
        loop.quit();
    };
    // A PDF file gets the engine's own PDF, with its text as text; printing would make each
    // page one large picture.
    const bool pdfFile = printer->outputFormat() == QPrinter::PdfFormat &&
                         !printer->outputFileName().isEmpty() && !drawsPreview(*printer);
    if (pdfFile)
        return printToPdfFile(printer);
    const auto connection = connect(view(), &QWebEngineView::printFinished, &loop, done);
    view()->print(printer);
    if (!finished)
        loop.exec();
    if (!alive)
        return false;
    disconnect(connection);
    d->printing = false;
    return ok;
}

// The engine hands over the PDF's bytes and our save writes them, so that a file that cannot
// be written keeps what it held and the user hears why.
bool WebBrowser::printToPdfFile(QPrinter *printer) {
    const QString path = printer->outputFileName();
    // The engine may answer after this call has ended (when the view goes away): the answer
    // goes to a place that outlives it.
    const auto pdf = std::make_shared<std::optional<QByteArray>>();
    QEventLoop loop;
    const QPointer<QEventLoop> waiting(&loop);
    const QPointer<WebBrowser> alive(this);
    view()->page()->printToPdf(
        [pdf, waiting](const QByteArray &bytes) {
            *pdf = bytes;
            if (waiting)
                waiting->quit();
        },
        printer->pageLayout(), printer->pageRanges());
    if (!pdf->has_value())
        loop.exec();
    if (!alive)
        return false;
    d->printing = false;
    const QByteArray bytes = pdf->value_or(QByteArray());
    const QString reason = bytes.isEmpty() ? QString() : SaveFile::write(path, bytes);
    if (!bytes.isEmpty() && reason.isEmpty())
        return true;
    Dialogs::messageBox(QCoreApplication::translate("WebBrowser", "無法儲存檔案：\n%1")
                                .arg(QDir::toNativeSeparators(path)) +
                            (reason.isEmpty() ? QString() : QLatin1Char('\n') + reason),
                        QCoreApplication::translate("WebBrowser", "列印"), Dialogs::Buttons::Ok,
                        Dialogs::Icon::Stop);
    return false;
}

namespace {

QString stageFolderFailure(const QString &stage, const QString &reason) {
    return QCoreApplication::translate("WebBrowser", "網頁無法先存入暫存資料夾 %1：%2")
        .arg(QDir::toNativeSeparators(QFileInfo(stage).absolutePath()), reason);
}

void tellSaveFailure(const QString &path, const QString &reason) {
    Dialogs::messageBox(QCoreApplication::translate("WebBrowser", "無法儲存檔案：\n%1")
                                .arg(QDir::toNativeSeparators(path)) +
                            QLatin1Char('\n') + reason,
                        QCoreApplication::translate("WebBrowser", "另存新檔"), Dialogs::Buttons::Ok,
                        Dialogs::Icon::Stop);
}

} // namespace

void WebBrowser::saveTo(const QString &path) {
    // The engine writes into our own folder and does not say when a write fails; the file
    // then goes into place through our save, which keeps the old file on failure.
    static int saves = 0;
    const QUrl page = view()->url();
    QByteArray pageFile;
    if (page.isLocalFile()) {
        QFile file(page.toLocalFile());
        if (file.open(QIODevice::ReadOnly)) {
            pageFile = file.readAll();
            // A report whose write failed is an empty file: an empty page is nothing to export.
            if (pageFile.isEmpty()) {
                tellSaveFailure(path,
                                QCoreApplication::translate(
                                    "WebBrowser", "網頁是空的，沒有內容可以輸出；檔案保持原狀。"));
                return;
            }
        }
    }
    d->savePath = path;
    d->saveStage = Paths::tempFolder() + QStringLiteral("saveas_%1_%2.%3")
                                             .arg(QCoreApplication::applicationPid())
                                             .arg(++saves)
                                             .arg(QFileInfo(path).suffix());
    d->savePage = page;
    d->savePageFile = pageFile;
    // The engine writes the copy by its name: only into the folder checked as ours just now.
    if (const TempFolder::FolderOf folder(d->saveStage); folder.fd() < 0) {
        tellSaveFailure(path, stageFolderFailure(d->saveStage, folder.reason()));
        d->saveStage.clear();
        return;
    }
    TempFolder::remove(d->saveStage);
    view()->page()->save(d->saveStage, isArchive(path)
                                           ? QWebEngineDownloadRequest::MimeHtmlSaveFormat
                                           : QWebEngineDownloadRequest::SingleHtmlSaveFormat);
}

bool WebBrowser::isArchive(const QString &path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("mht") || suffix == QLatin1String("mhtml");
}

namespace {

// Why the engine's copy is missing or incomplete: the system's reason for a file of that
// size in the same folder, when it has one (a full disk), said of that folder: the chosen
// file's own disk may have room.
QString stageFailure(const QString &stage, qsizetype size) {
    const QString reason =
        SaveFile::writeTemporary(stage, QByteArray(std::max<qsizetype>(size, 1), ' '));
    TempFolder::remove(stage);
    if (reason.isEmpty())
        return QCoreApplication::translate("WebBrowser", "網頁沒有完整儲存。");
    return stageFolderFailure(stage, reason);
}

} // namespace

void WebBrowser::watchSave(QWebEngineDownloadRequest *download) {
    const QString path = d->savePath;
    const QString stage = d->saveStage;
    const QUrl page = d->savePage;
    const QByteArray pageFile = d->savePageFile;
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this,
            [this, download, path, stage, page, pageFile] {
                if (!download->isFinished())
                    return;
                const auto state = download->state();
                QFile staged(stage);
                const bool read = state == QWebEngineDownloadRequest::DownloadCompleted &&
                                  staged.open(QIODevice::ReadOnly);
                const QByteArray bytes = read ? staged.readAll() : QByteArray();
                staged.close();
                TempFolder::remove(stage);
                // A save cancelled by the engine and overtaken by a newer one is no failure;
                // the engine also cancels an archive it could not write.
                if (state == QWebEngineDownloadRequest::DownloadCancelled && stage != d->saveStage)
                    return;
                // The engine calls a save complete even when its disk was full: only the page
                // it was asked for may replace the user's file.
                QString reason;
                if (read && SavedPage::holdsPage(bytes, page, isArchive(path), pageFile)) {
                    reason = SaveFile::write(path, bytes);
                    if (reason.isEmpty())
                        return;
                } else {
                    reason = stageFailure(stage, pageFile.size());
                }
                tellSaveFailure(path, reason);
            });
}

WebBrowser::Recorder::Recorder() {
    setBackend(this);
}

WebBrowser::Recorder::~Recorder() {
    setBackend(nullptr);
}

void WebBrowser::Recorder::printPreview(WebBrowser &browser) {
    calls << QStringLiteral("preview:") + browser.LocationURL();
}

void WebBrowser::Recorder::print(WebBrowser &browser, bool promptUser) {
    calls << (promptUser ? QStringLiteral("print:") : QStringLiteral("print-direct:")) +
                 browser.LocationURL();
}

void WebBrowser::Recorder::saveAs(WebBrowser &browser) {
    calls << QStringLiteral("saveas:") + browser.LocationURL();
}
