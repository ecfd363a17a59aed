// Creation and closing of the main window.
#include "app/MainWindow.h"

#include "app/StartDialog.h"
#include "app/StatusLine.h"
#include "platform/Dialogs.h"
#include "platform/DisplayMode.h"
#include "platform/Edition.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "platform/TempFolder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>

namespace {

void offerResolution() {
    const QSize mode = DisplayMode::currentMode();
    // A mode in which either the width or the height matches is accepted.
    if (mode.width() == 1024 || mode.height() == 768)
        return;
    const auto answer = Dialogs::messageBox(
        QStringLiteral("本軟體適用螢幕解析度為:1024*768，請問是否修改為適用螢幕解析度?"),
        QStringLiteral("Warning"), Dialogs::Buttons::YesNo, Dialogs::Icon::Question);
    if (answer == Dialogs::Answer::Yes)
        DisplayMode::switchTo(QSize(1024, 768));
}

} // namespace

bool TMainForm::FormCreate() {
    // 1. Display resolution (Chinese edition).
    if (!Editions::isEnglish())
        offerResolution();

    // 2. Single instance, named after the caption.
    QApplication::setApplicationName(windowTitle());
    instance_ = new SingleInstance(this);
    switch (instance_->acquire(windowTitle())) {
    case SingleInstance::Result::Second:
        return false;
    case SingleInstance::Result::NoAnswer:
        Dialogs::beep(Dialogs::Beep::Stop);
        Dialogs::messageBox(instance_->errorString(), tr("錯誤訊息視窗"), Dialogs::Buttons::Ok,
                            Dialogs::Icon::Stop);
        return false;
    case SingleInstance::Result::Unguarded:
        Dialogs::beep(Dialogs::Beep::Stop);
        Dialogs::messageBox(instance_->errorString(), tr("錯誤訊息視窗"), Dialogs::Buttons::Ok,
                            Dialogs::Icon::Stop);
        break;
    case SingleInstance::Result::First:
        instance_->setWindow(this);
        break;
    }

    // 3.-5.
    SetDocumentCommands(false);
    BrowserCount = 0;
    StartShown = 0;

    // 6. Table files in the working folder. Whatever stands under the name is taken on: the
    // analysis windows say what is wrong with a folder or a FIFO, rather than "missing".
    const QString rate = Paths::inWorkingFolder(QStringLiteral("ZUZRate.ini"));
    if (QFileInfo::exists(rate))
        RateTablePath = rate;
    const QString flow = Paths::inWorkingFolder(QStringLiteral("CVFflow.ini"));
    if (QFileInfo::exists(flow))
        FlowTablePath = flow;

    // 7. Report pictures: tested in the working folder, referenced in the data folder.
    if (QFileInfo(Paths::inWorkingFolder(QStringLiteral("QRN.gif"))).isFile())
        WatermarkPath = Paths::appDataPath(QStringLiteral("Img/QRN.gif"));
    if (QFileInfo(Paths::inWorkingFolder(QStringLiteral("qrn_logo_s.gif"))).isFile())
        LogoPath = Paths::appDataPath(QStringLiteral("Img/qrn_logo_s.gif"));

    // 8. The temporary folder. One that is not the user's own is left alone, a private one
    // stands in for it, and both are said.
    const QString foreign = TempFolder::prepare();
    if (!foreign.isEmpty()) {
        QString text = tr("暫存資料夾 %1 不是您自己的資料夾（可能是符號連結），"
                          "其中的檔案均未刪除。")
                           .arg(QDir::toNativeSeparators(foreign));
        if (const QString standIn = TempFolder::standIn(); !standIn.isEmpty())
            text +=
                QLatin1Char('\n') + tr("本次執行的報表改存於 %1。")
                                        .arg(QDir::toNativeSeparators(QDir::cleanPath(standIn)));
        Dialogs::beep(Dialogs::Beep::Stop);
        Dialogs::messageBox(text, tr("錯誤訊息視窗"), Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
    }

    // 9.-10. The recent-files list.
    if (const QString error = RecentFiles.read(Paths::workingFolder()); !error.isEmpty()) {
        Dialogs::beep(Dialogs::Beep::Stop);
        Dialogs::messageBox(error, RecentList::notProjectCaption(), Dialogs::Buttons::Ok,
                            Dialogs::Icon::Stop);
    }

    // 11. The progress bar over status panel 0.
    ProgressBar = new QProgressBar(StatusLine);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 10);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    ProgressBar->setVisible(true);
    StatusLineResize();

    // 12.
    RecentFiles.sort();
    FillRecentFilesMenu();
    return true;
}

void TMainForm::FormPaint() {
    if (StartShown != 0)
        return;
    StartShown = 1;
    if (StartForm)
        StartForm->ShowModal();
}

void TMainForm::closeEvent(QCloseEvent *event) {
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

bool TMainForm::FormClose() {
    const QList<QMdiSubWindow *> children = mdi_->subWindowList();
    ChildrenToClose = int(children.size());
    for (int i = 0; i < children.size(); ++i) {
        QMdiSubWindow *active = mdi_->activeSubWindow();
        if (!active) {
            const auto rest = mdi_->subWindowList();
            if (rest.isEmpty())
                break;
            active = rest.constFirst();
        }
        active->close();
        mdi_->activateNextSubWindow();
    }
    if (ChildrenToClose > 0)
        return false;
    recentListNotice_.report(RecentFiles.write(RecentList::Rule::ExistingFile));
    return true;
}
