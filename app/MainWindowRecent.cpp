// The recent-files list of the main window: its menu items, adding, opening and writing.
#include "app/MainWindow.h"

#include "platform/Dialogs.h"

#include <QAction>
#include <QMenu>

namespace {

QString menuText(const QString &caption) {
    // A menu reads "&" as a mnemonic; the caption shows the path as it is.
    QString text = caption;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

void TMainForm::showRecentFilesMenu(const RecentList::HistoryMenu &menu) {
    historyMenu_ = menu;
    for (int i = 0; i < 10; ++i) {
        QAction *item = File_history[size_t(i)];
        if (i < menu.items.size()) {
            item->setText(menuText(menu.items.at(i).caption));
            item->setVisible(true);
        } else {
            item->setText(QString());
            item->setVisible(false);
        }
    }
    File_line3->setVisible(menu.line3Visible);
}

void TMainForm::FillRecentFilesMenu() {
    showRecentFilesMenu(RecentFiles.fillMenu());
}

void TMainForm::RebuildRecentFilesMenu() {
    showRecentFilesMenu(RecentFiles.rebuildMenu());
}

void TMainForm::AddRecentFile(const QString &path) {
    if (RecentFiles.add(path) == RecentFileList::AddResult::Added)
        RebuildRecentFilesMenu();
}

void TMainForm::File_historyClick(int n) {
    const QString path = RecentFiles.pathOf(historyMenu_, n - 1);
    if (path.isEmpty())
        return;
    if (RecentList::isProjectPath(path)) {
        OpenProjectFile(this, path);
        return;
    }
    Dialogs::beep(Dialogs::Beep::Stop);
    Dialogs::messageBox(RecentList::notProjectText(), RecentList::notProjectCaption(),
                        Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
}

void TMainForm::FileExit() {
    recentListNotice_.report(RecentFiles.write(RecentList::Rule::NonEmpty));
    close();
    // The window stays when a child refused to close: a later exit tells its own failure.
    recentListNotice_.report(QString());
}
