/*
 * Names the benchmark's sample project file in the working folder and writes it from an
 * operational window's collected inputs, stopping the program if saving fails. windowOf and
 * closeWindowsOf find MDI sub-windows whose title equals the full path of the file, so a window
 * counts only when its title is exactly that path.
 */
#include "SampleProject.h"

#include "analysis/AnalysisForm.h"
#include "analysis/operational/OperationalWindow.h"
#include "app/MainWindow.h"
#include "app/ProjectFile.h"
#include "app/ProjectForms.h"
#include "platform/Paths.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace SampleProject {

QString path() {
    return Paths::workingFolder() + QStringLiteral("/sample.ZUZ");
}

QString write(TChiForm *w, const QString &where) {
    const ProjectFile::WriteResult saved =
        ProjectFile::write(ProjectForms::collect(w, ProjectFile::Type::Operational));
    QFile file(where);
    // Thanks to the short-circuit, the file is opened only after the project bytes were produced,
    // and a failed write stops the program.
    if (!saved.ok() || !file.open(QIODevice::WriteOnly) || file.write(saved.bytes) < 0)
        qFatal("cannot write the sample project");
    return where;
}

AnalysisForm *windowOf(TMainForm *main, const QString &path) {
    // Each sub-window is itself cast to AnalysisForm, and the first with a matching title is
    // returned.
    for (QMdiSubWindow *child : main->mdiArea()->subWindowList())
        if (auto *w = qobject_cast<AnalysisForm *>(child); w && w->windowTitle() == path)
            return w;
    return nullptr;
}

void closeWindowsOf(TMainForm *main, const QString &path) {
    for (QMdiSubWindow *child : main->mdiArea()->subWindowList())
        if (child->windowTitle() == path)
            child->close();
}

} // namespace SampleProject
