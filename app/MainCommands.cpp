// The main window's project and report commands.
#include "app/Main.h"

void TMainForm::FileNew() {}
void TMainForm::FileOpen() {}
void TMainForm::FileSave() {}
void TMainForm::FileSaveAs() {}
void TMainForm::FileCloseClick() {}
void TMainForm::FilePreviewItemClick() {}
void TMainForm::FilePrint() {}
void TMainForm::FileOutItemClick() {}
// Qt's close() sends a close event first; the window goes away only when that event is accepted,
// so a handler that ignores it keeps the program running.
void TMainForm::FileExit() {
    close();
}
void TMainForm::CompareClick() {}
bool TMainForm::OpenProjectFile(QObject *, const QString &) {
    return false;
}
