// The main window's project and report commands.
#include "app/MainWindow.h"

#include "app/AnalysisTypeDialog.h"
#include "app/StartDialog.h"
#include "comparison/CompareDialog.h"
#include "platform/Dialogs.h"
#include "platform/Edition.h"
#include "platform/FileDialogs.h"

void TMainForm::FileNew() {
    // Both flags are cleared before the type dialog runs, so the window it creates counts as a new
    // project, not one read from a file.
    AnalysisType = 0;
    OpenedFromFile = 0;
    // The dialog records the type and creates the window.
    if (ChoForm)
        ChoForm->exec();
}
void TMainForm::FileOpen() {
    // Set before the file dialog, and left set when the user cancels.
    OpenedFromFile = 1;
    FileDialogs::Request request;
    request.initialPath = QStringLiteral("*.ZUZ");
    request.filter = FileDialogs::projectFilter();
    request.defaultExt = QStringLiteral("ZUZ");
    const QString name = FileDialogs::getOpenFileName(this, request);
    // An empty name means the dialog was cancelled; ProjectChosen = 0 tells the start dialog that
    // nothing was opened.
    if (name.isEmpty()) {
        if (StartForm)
            StartForm->ProjectChosen = 0;
        return;
    }
    // A name that fails the project-path check is refused before any reading.
    if (!RecentList::isProjectPath(name)) {
        Dialogs::beep(Dialogs::Beep::Stop);
        Dialogs::messageBox(tr("檔案格式錯誤，無法開啟"), tr("錯誤訊息視窗"), Dialogs::Buttons::Ok,
                            Dialogs::Icon::Stop);
        if (StartForm)
            StartForm->ProjectChosen = 0;
        return;
    }
    // A conversion error while reading ends the command here.
    OpenProjectFile(this, name);
    AddRecentFile(name);
    // ProjectChosen is set to 1 only after the open returned and the path joined the recent list.
    if (StartForm)
        StartForm->ProjectChosen = 1;
}
void TMainForm::CompareClick() {
    if (CompareForm)
        CompareForm->exec();
}
