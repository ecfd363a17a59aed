/*
 * Shows a Qt Help collection in one shared viewer window. The display functions go through a
 * backend that can be swapped. The real backend asks viewerFor for a Viewer on the collection's
 * canonical path, then shows the contents, the index, or the page for a context number. Only one
 * viewer lives at a time, in a guarded pointer: asking for another collection deletes it and
 * builds a new one. Pages are read through the help engine. The start page is the first contents
 * entry, shown once the engine's background build of the contents has finished.
 */
#include "platform/HtmlHelp.h"

#include "platform/Edition.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <memory>

namespace HtmlHelp {
namespace {

// Shows the pages of the collection: qthelp: addresses are read from the help engine.
class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser(QHelpEngineCore *engine, QWidget *parent) : QTextBrowser(parent), engine_(engine) {}

    // qthelp addresses have no file on disk, so their bytes come from the engine's registered
    // documentation. Any other scheme falls back to QTextBrowser's own loading.
    QVariant loadResource(int type, const QUrl &url) override {
        if (url.scheme() == QLatin1String("qthelp"))
            return engine_->fileData(url);
        return QTextBrowser::loadResource(type, url);
    }

private:
    QHelpEngineCore *engine_;
};

// The help viewer: contents and index beside the page.
class Viewer : public QWidget {
public:
    explicit Viewer(const QString &collection) : collection_(collection) {
        setObjectName(QStringLiteral("HelpViewer"));
        // The viewer has no parent, and closing it does not count toward quitting the application.
        setAttribute(Qt::WA_QuitOnClose, false);
        engine_ = std::make_unique<QHelpEngine>(collection);
        // The collection file is opened without being written to.
        engine_->setReadOnly(true);
        // A file that is no collection, or one without documentation, is of no use.
        ready_ = engine_->setupData() && !engine_->registeredDocumentations().isEmpty();

        tabs_ = new QTabWidget;
        tabs_->setObjectName(QStringLiteral("helpTabs"));
        contents_ = engine_->contentWidget();
        contents_->setObjectName(QStringLiteral("helpContents"));
        // Tab titles are left empty here and set by present, so each showing uses the translation
        // installed at that moment.
        tabs_->addTab(contents_, QString());

        auto *indexPage = new QWidget;
        filterLabel_ = new QLabel;
        filter_ = new QLineEdit;
        filter_->setObjectName(QStringLiteral("helpIndexFilter"));
        index_ = engine_->indexWidget();
        index_->setObjectName(QStringLiteral("helpIndex"));
        auto *indexLayout = new QVBoxLayout(indexPage);
        indexLayout->addWidget(filterLabel_);
        indexLayout->addWidget(filter_);
        indexLayout->addWidget(index_);
        tabs_->addTab(indexPage, QString());

        browser_ = new HelpBrowser(engine_.get(), this);
        browser_->setObjectName(QStringLiteral("helpBrowser"));

        auto *splitter = new QSplitter(Qt::Horizontal);
        splitter->addWidget(tabs_);
        splitter->addWidget(browser_);
        splitter->setStretchFactor(1, 1);
        // The initial widths are 260 and 640 pixels, and the stretch factor gives any later growth
        // to the page.
        splitter->setSizes({260, 640});
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(splitter);
        resize(900, 620);

        // Connections use a widget of the viewer as context, so they end when the viewer is
        // destroyed.
        QObject::connect(contents_, &QHelpContentWidget::linkActivated, browser_,
                         [this](const QUrl &url) { browser_->setSource(url); });
        QObject::connect(
            index_, &QHelpIndexWidget::documentActivated, browser_,
            [this](const QHelpLink &link, const QString &) { browser_->setSource(link.url); });
        // When one keyword has several documents, the first is shown and the user is not asked to
        // choose.
        QObject::connect(index_, &QHelpIndexWidget::documentsActivated, browser_,
                         [this](const QList<QHelpLink> &links, const QString &) {
                             if (!links.isEmpty())
                                 browser_->setSource(links.first().url);
                         });
        QObject::connect(filter_, &QLineEdit::textChanged, index_,
                         [this](const QString &text) { index_->filterIndices(text); });
        QObject::connect(filter_, &QLineEdit::returnPressed, index_,
                         &QHelpIndexWidget::activateCurrentItem);
        // The contents are read in the background; the start page waits for them.
        QObject::connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, this,
                         [this] {
                             // Top-level entries are expanded. A start page that could not be
                             // shown before the build is shown now.
                             contents_->expandToDepth(0);
                             if (homePending_)
                                 showHome();
                         });
    }

    bool ready() const { return ready_; }
    QString collection() const { return collection_; }

    void showContents() {
        present(0);
        // Only an empty browser goes to the start page, so reopening the viewer keeps the page
        // last read.
        if (browser_->source().isEmpty())
            showHome();
        contents_->setFocus();
    }

    void showIndex() {
        present(1);
        if (browser_->source().isEmpty())
            showHome();
        filter_->setFocus();
    }

    void showContext(int context) {
        // The context number is looked up as an identifier string, e.g. 42 as "42". With no match,
        // the contents tab and the start page are shown.
        const QList<QHelpLink> links = engine_->documentsForIdentifier(QString::number(context));
        if (links.isEmpty()) {
            showContents();
            return;
        }
        // The current tab is kept, and homePending_ is cleared so that a later contents build
        // cannot replace the context page.
        present(tabs_->currentIndex());
        homePending_ = false;
        browser_->setSource(links.first().url);
    }

private:
    void present(int tab) {
        setWindowTitle(QCoreApplication::translate("HtmlHelp", "Vantora 說明"));
        tabs_->setTabText(0, QCoreApplication::translate("HtmlHelp", "目錄"));
        tabs_->setTabText(1, QCoreApplication::translate("HtmlHelp", "索引"));
        filterLabel_->setText(QCoreApplication::translate("HtmlHelp", "輸入要尋找的關鍵字:"));
        tabs_->setCurrentIndex(tab);
        // A minimised viewer is restored; raise and activateWindow bring an open viewer to the
        // front.
        if (isMinimized())
            showNormal();
        else
            show();
        raise();
        activateWindow();
    }

    // The first entry of the contents is the start page.
    void showHome() {
        QHelpContentModel *model = engine_->contentModel();
        QHelpContentItem *root =
            model->rowCount() > 0 ? model->contentItemAt(model->index(0, 0)) : nullptr;
        if (!root || !root->url().isValid()) {
            // The start page stays pending while the model is still building or has no rows, and
            // the contentsCreated handler then retries. When the contents exist but the first
            // entry has no valid URL, nothing is shown.
            homePending_ = model->isCreatingContents() || model->rowCount() == 0;
            return;
        }
        homePending_ = false;
        browser_->setSource(root->url());
    }

    QString collection_;
    // Destroyed before the child widgets that show its models.
    std::unique_ptr<QHelpEngine> engine_;
    bool ready_ = false;
    bool homePending_ = false;
    QTabWidget *tabs_ = nullptr;
    QHelpContentWidget *contents_ = nullptr;
    QHelpIndexWidget *index_ = nullptr;
    QLabel *filterLabel_ = nullptr;
    QLineEdit *filter_ = nullptr;
    HelpBrowser *browser_ = nullptr;
};

// QPointer becomes null when the viewer is deleted, for example by the quit handler, so a deleted
// viewer is never reused.
QPointer<Viewer> g_viewer;

// The viewer for a collection: the open one when it shows that collection, else a new one.
Viewer *viewerFor(const QString &helpPath) {
    const QFileInfo info(helpPath);
    // A missing file gives nullptr, and the caller then shows nothing.
    if (!info.isFile()) {
        qWarning("Help collection not found: %s", qPrintable(helpPath));
        return nullptr;
    }
    // The canonical path lets two spellings of the same file share one viewer.
    const QString collection = info.canonicalFilePath();
    if (g_viewer && g_viewer->collection() == collection)
        return g_viewer;
    // The old viewer is deleted before the new one is built, so a failed build leaves no viewer at
    // all.
    delete g_viewer;
    auto viewer = std::make_unique<Viewer>(collection);
    // A viewer that cannot read the collection is deleted by the unique_ptr when the function
    // returns.
    if (!viewer->ready()) {
        qWarning("Help collection cannot be read: %s", qPrintable(helpPath));
        return nullptr;
    }
    g_viewer = viewer.release();
    // The quit handler is connected only once: the first time a viewer is kept while an
    // application object exists.
    static bool cleanup = false;
    if (!cleanup && qApp) {
        cleanup = true;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete g_viewer; });
    }
    return g_viewer;
}

class Real : public Backend {
public:
    void displayContents(const QString &helpPath) override {
        if (Viewer *v = viewerFor(helpPath))
            v->showContents();
    }
    void displayIndex(const QString &helpPath) override {
        if (Viewer *v = viewerFor(helpPath))
            v->showIndex();
    }
    void displayContext(const QString &helpPath, int context) override {
        if (Viewer *v = viewerFor(helpPath))
            v->showContext(context);
    }
};

Real g_real;
Backend *g_backend = &g_real;

} // namespace

QString defaultHelpPath() {
    // The help file sits in the program folder, and its name depends on the running edition.
    return Paths::programFolder() + (Editions::isEnglish() ? QStringLiteral("/PELTA2001Help_en.qhc")
                                                           : QStringLiteral("/PELTA2001Help.qhc"));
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
QWidget *viewer() {
    // Null while no viewer is open.
    return g_viewer;
}
Recorder::Recorder() {
    // Installs itself as the backend; the destructor puts the real one back.
    setBackend(this);
}
Recorder::~Recorder() {
    setBackend(nullptr);
}

} // namespace HtmlHelp
