// The main window's document commands: open a project file, save, save as, close, and the
// report commands on the active analysis window.
#include "app/MainWindow.h"

#include "analysis/operational/OperationalWindow.h"
#include "analysis/planning/PlanningModel.h"
#include "analysis/planning/PlanningWindow.h"
#include "app/ProjectFile.h"
#include "app/ProjectForms.h"
#include "platform/Dialogs.h"
#include "platform/Edit.h"
#include "platform/FileDialogs.h"
#include "platform/WebBrowser.h"

#include <QLabel>
#include <QScopedValueRollback>

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

namespace {

AnalysisForm *activeAnalysisWindow() {
    return qobject_cast<AnalysisForm *>(MainForm->ActiveMDIChild());
}

// The active analysis window, with the field the user is still in committed as leaving it
// would: the commands save and print what the window shows.
AnalysisForm *committedWindow() {
    AnalysisForm *w = activeAnalysisWindow();
    if (w)
        w->CommitFocusedField();
    return w;
}

// The active analysis window, its report file in place for the engine to print or save.
AnalysisForm *reportWindow() {
    AnalysisForm *w = committedWindow();
    if (w)
        w->RestoreReportFile();
    return w;
}

ProjectFile::Type typeOf(const AnalysisForm *window) {
    return qobject_cast<const TChiForm *>(window) ? ProjectFile::Type::Operational
                                                  : ProjectFile::Type::Planning;
}

// Steps 6 to 8 of the open: the fields, the planning state, the modified marks and the chart.
void fillWindow(AnalysisForm *window, const ProjectFile::ReadResult &read) {
    {
        const QScopedValueRollback filling(window->fillingFromFile, true);
        ProjectForms::fill(window, read);
    }
    if (auto *planning = qobject_cast<TChiForm1 *>(window)) {
        // The design level's service flow, as a change of the level sets it; lab_msf keeps
        // the stored text.
        if (read.has(ProjectFile::Field::cbo_lev))
            planning->ServiceFlow =
                PlanningModel::ServiceFlow(planning->cbo_lev->currentText(), planning->ServiceFlow);
        if (read.has(ProjectFile::Field::lab_un))
            planning->lab_un->setVisible(read.noteShown);
    }
    ProjectForms::clearModifiedFlags(window);
    window->LevelChanged = 0;
    window->TypeChanged = 0;
    // From the window's texts: lines missing from a short file left their defaults there.
    const float qb = float(ProjectFile::chartFlow(window->lab_inner->text()));
    const float lanes = float(ProjectFile::chartLanes(window->edt_lannum->text()));
    if (auto *operational = qobject_cast<TChiForm *>(window))
        operational->DrawSpeedFlowChart(qb, lanes);
    else if (auto *planning = qobject_cast<TChiForm1 *>(window))
        planning->DrawSpeedFlowChart(qb, lanes);
}

} // namespace

bool TMainForm::OpenProjectFile(QObject *, const QString &path) {
    const ProjectFile::LoadResult loaded = ProjectFile::load(path);
    if (loaded.status != ProjectFile::LoadResult::Status::Ok) {
        Dialogs::beep(Dialogs::Beep::Stop);
        Dialogs::messageBox(loaded.message.isEmpty() ? tr("檔案不存在，無法開啟") : loaded.message,
                            tr("錯誤訊息視窗"), Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
        return false;
    }
    const QByteArray &bytes = loaded.bytes;

    // Already open: the window whose caption is the path becomes the active one.
    const QList<QMdiSubWindow *> children = mdi_->subWindowList();
    for (QMdiSubWindow *child : children) {
        if (child->windowTitle() == path) {
            mdi_->setActiveSubWindow(child);
            Dialogs::beep(Dialogs::Beep::Exclamation);
            Dialogs::messageBox(tr("檔案已經開啟！"), tr("警告訊息視窗"), Dialogs::Buttons::Ok,
                                Dialogs::Icon::Exclamation);
            return false;
        }
    }

    const ProjectFile::ReadResult read = ProjectFile::read(bytes);
    // Reading stopped at the date: a window bound to the file would hold defaults for the
    // rest of it, and a plain Save would write them over the file. No window is opened.
    if (read.error)
        throw *read.error;
    AnalysisForm *window = nullptr;
    if (read.project.type == ProjectFile::Type::Planning)
        window = new TChiForm1;
    else
        window = new TChiForm;
    window->ProjectPath = path;
    window->DocumentName = path;
    window->setWindowTitle(path);
    FileSaveItem->setEnabled(false);
    sbtn_save->setEnabled(false);

    // The report shows the project as opened, not the state half-way through the fill: it is
    // written once, at the end, also when a line does not convert and the open stops there.
    try {
        fillWindow(window, read);
    } catch (...) {
        window->WriteHtmlReport();
        throw;
    }
    window->WriteHtmlReport();
    // The fill wrote the field's text after the window had selected it.
    window->focusFirstInputField();
    return true;
}

void TMainForm::FileSave() {
    AnalysisForm *w = committedWindow();
    if (!w)
        return;
    if (w->ProjectPath.isEmpty()) {
        saveWindowAs(w);
        return;
    }
    saveWindow(w);
}

bool TMainForm::saveWindow(AnalysisForm *w) {
    const ProjectFile::WriteResult written =
        ProjectFile::write(ProjectForms::collect(w, typeOf(w)));
    QString error = written.ok() ? ProjectFile::saveProjectFile(w->ProjectPath, written.bytes)
                                 : written.error->message();
    if (!error.isEmpty()) {
        // Nothing was written: the window keeps its changes and its old file.
        Dialogs::beep(Dialogs::Beep::Stop);
        Dialogs::messageBox(error, tr("錯誤訊息視窗"), Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
        return false;
    }
    w->setWindowTitle(w->ProjectPath);
    w->DocumentName = w->ProjectPath;
    FileSaveItem->setEnabled(false);
    sbtn_save->setEnabled(false);
    w->Tag = 0;
    AddRecentFile(w->ProjectPath);
    ProjectForms::clearModifiedFlags(w);
    w->LevelChanged = 0;
    w->TypeChanged = 0;
    return true;
}

void TMainForm::FileSaveAs() {
    if (AnalysisForm *w = committedWindow())
        saveWindowAs(w);
}

void TMainForm::saveWindowAs(AnalysisForm *w) {
    FileDialogs::Request request;
    request.initialPath = w->windowTitle() + QStringLiteral(".ZUZ");
    request.filter = FileDialogs::projectFilter();
    request.defaultExt = QStringLiteral("ZUZ");
    const QString name = FileDialogs::getSaveFileName(this, request);
    if (name.isEmpty()) {
        w->SaveAsCancelled = 1;
        return;
    }
    const QString previous = w->ProjectPath;
    w->ProjectPath = name;
    if (!saveWindow(w))
        w->ProjectPath = previous; // nothing written: the window keeps the file it had
    w->SaveAsCancelled = 0;
}

void TMainForm::FileCloseClick() {
    if (MDIChildCount() == 0) {
        SetDocumentCommands(false);
        return;
    }
    if (QMdiSubWindow *child = ActiveMDIChild())
        child->close();
}

void TMainForm::FilePreviewItemClick() {
    if (AnalysisForm *w = reportWindow())
        w->CppWeb->ExecWB(WebBrowser::PrintPreview, WebBrowser::DontPromptUser);
}

void TMainForm::FilePrint() {
    if (AnalysisForm *w = reportWindow())
        w->CppWeb->ExecWB(WebBrowser::Print, WebBrowser::PromptUser);
}

void TMainForm::FileOutItemClick() {
    if (AnalysisForm *w = reportWindow())
        w->CppWeb->ExecWB(WebBrowser::SaveAs, WebBrowser::PromptUser);
}
