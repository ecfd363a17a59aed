// The main window's browser commands: new browser window, navigation buttons, file search
// and the address box.
#include "app/MainWindow.h"

#include "app/BrowserWindow.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "platform/WebBrowser.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QToolButton>

#include <functional>

namespace {

TWebshow *activeBrowserWindow() {
    return MainForm ? qobject_cast<TWebshow *>(MainForm->ActiveMDIChild()) : nullptr;
}

// Hands every typed character of a watched control to a key-press handler; the character
// then goes on to the control.
class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QObject *parent, std::function<void(QChar)> handler)
        : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                handler_(QChar(13));
            else if (!key->text().isEmpty())
                handler_(key->text().front());
        }
        return false;
    }

private:
    std::function<void(QChar)> handler_;
};

template <typename F> auto guarded(F body) {
    return [body] { Application::guarded(body); };
}

} // namespace

void TMainForm::connectBrowserCommands() {
    connect(ViewBrowser, &QAction::triggered, this, guarded([this] { ViewBrowserClick(); }));
    connect(sbtn_vbw, &QToolButton::clicked, this, guarded([this] { ViewBrowserClick(); }));
    connect(sbtn_ff, &QToolButton::clicked, this, guarded([this] { sbtn_ffClick(); }));
    connect(sbtn_bb, &QToolButton::clicked, this, guarded([this] { sbtn_bbClick(); }));
    connect(sbtn_stop, &QToolButton::clicked, this, guarded([this] { sbtn_stopClick(); }));
    connect(sbtn_refresh, &QToolButton::clicked, this, guarded([this] { sbtn_refreshClick(); }));
    connect(sbtn_uhome, &QToolButton::clicked, this, guarded([this] { sbtn_uhomeClick(); }));
    connect(sbtn_search, &QToolButton::clicked, this, guarded([this] { sbtn_searchClick(); }));
    // The box's list is ours to fill (two entries for every address entered).
    cbo_url->setInsertPolicy(QComboBox::NoInsert);
    // On the box, not its line edit: the box keeps the focus and hands keys to the line
    // edit directly, past any filter there. The key reaches the handler before the box.
    cbo_url->installEventFilter(new KeyPressFilter(
        this, [this](QChar key) { Application::guarded([this, key] { cbo_urlKeyPress(key); }); }));
}

void TMainForm::ViewBrowserClick() {
    SetBrowserCommands(true);
    auto *window = new TWebshow;
    window->setWindowTitle(QDir::toNativeSeparators(Paths::fileSystemRoot()));
    ++BrowserCount;
}

void TMainForm::sbtn_ffClick() {
    if (TWebshow *w = activeBrowserWindow())
        w->CWebbrow->GoBack();
}

void TMainForm::sbtn_bbClick() {
    if (TWebshow *w = activeBrowserWindow())
        w->CWebbrow->GoForward();
}

void TMainForm::sbtn_stopClick() {
    if (TWebshow *w = activeBrowserWindow())
        w->CWebbrow->Stop();
}

void TMainForm::sbtn_refreshClick() {
    if (TWebshow *w = activeBrowserWindow())
        w->CWebbrow->Refresh();
}

void TMainForm::sbtn_uhomeClick() {
    if (TWebshow *w = activeBrowserWindow())
        w->CWebbrow->GoHome();
}

void TMainForm::sbtn_searchClick() {
    // Without a file manager nothing would appear at all.
    if (!Shell::findFiles(QString())) {
        Dialogs::beep(Dialogs::Beep::Exclamation);
        Dialogs::messageBox(tr("無法開啟檔案搜尋：找不到可以開啟資料夾的檔案管理員。"),
                            tr("警告訊息視窗"), Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation);
    }
}

void TMainForm::cbo_urlKeyPress(QChar key) {
    TWebshow *w = activeBrowserWindow();
    if (!w || key != QChar(13))
        return;
    const QString typed = cbo_url->currentText();
    if (typed.isEmpty())
        return;
    // The control reads the text as an address, never as a command.
    w->CWebbrow->Navigate(typed);
    cbo_url->addItem(typed);
    // Loading runs in the background: this is the address the control reports now.
    const QString address = w->CWebbrow->LocationURL();
    cbo_url->addItem(address);
    cbo_url->setEditText(address);
}
