#include "app/BrowserWindow.h"

#include "app/MainWindow.h"
#include "app/MdiTiling.h"
#include "platform/Application.h"
#include "platform/Paths.h"
#include "platform/WebBrowser.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>

namespace {

// Switches the document commands as the browser window does: like every child window, but
// leaving the print preview item as it is (preview is a report command).
void setDocumentCommandsKeepingPreview(bool shown) {
    QAction *preview = MainForm->FilePreviewItem;
    const bool enabled = preview->isEnabled();
    const bool visible = preview->isVisible();
    MainForm->SetDocumentCommands(shown);
    preview->setEnabled(enabled);
    preview->setVisible(visible);
}

} // namespace

TWebshow::TWebshow() {
    setObjectName(QStringLiteral("Webshow"));
    setAttribute(Qt::WA_DeleteOnClose);
    CWebbrow = new WebBrowser(this);
    CWebbrow->setObjectName(QStringLiteral("CWebbrow"));
    setWidget(CWebbrow);
    connect(CWebbrow, &WebBrowser::OnNavigateComplete2, this,
            [this] { Application::guarded([this] { CWebbrowNavigateComplete2(); }); });

    MainForm->AddChild(this);
    // Restored from maximised, the window takes the place that cascading gives a window alone
    // in the client area: room for its page, its title bar in sight.
    const QList<QRect> place =
        MdiTiling::cascade(1, MainForm->mdiArea()->viewport()->rect(), contentsMargins().top());
    if (!place.isEmpty())
        setGeometry(place.first());
    connect(MainForm->mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *w) {
        if (w == this)
            Application::guarded([this] { FormActivate(); });
    });
    FormCreate();
    // The window became active while it was added, before its creation steps ran.
    if (MainForm->ActiveMDIChild() == this)
        FormActivate();
    showMaximized();
}

void TWebshow::FormCreate() {
    setDocumentCommandsKeepingPreview(true);
    MainForm->SetCutCommand(false);
    MainForm->SetUndoCommand(false);
    MainForm->SetCopyCommand(false);
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    MainForm->SetPasteCommand(clip && clip->hasText());
    CWebbrow->Navigate(Paths::fileSystemRoot());
}

void TWebshow::FormActivate() {
    if (MainForm)
        MainForm->SetBrowserCommands(true);
}

void TWebshow::CWebbrowNavigateComplete2() {
    if (!MainForm)
        return;
    const QString address = CWebbrow->LocationURL();
    MainForm->cbo_url->setEditText(address);
    MainForm->SetStatusText(0, address);
}

void TWebshow::closeEvent(QCloseEvent *event) {
    // The browser window always closes, without a question.
    Application::guarded([this] { FormClose(); });
    QMdiSubWindow::closeEvent(event);
}

void TWebshow::FormClose() {
    if (!MainForm)
        return;
    // This window still counts among the children.
    if (MainForm->MDIChildCount() <= 1)
        setDocumentCommandsKeepingPreview(false);
    --MainForm->BrowserCount;
    --MainForm->ChildrenToClose;
    if (MainForm->BrowserCount == 0)
        MainForm->SetBrowserCommands(false);
}
