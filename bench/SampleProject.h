#pragma once

#include <QString>

class AnalysisForm;
class TChiForm;
class TMainForm;

// The project file the open rows open: the operational window's inputs, saved once.
namespace SampleProject {

// Where the sample project lies.
QString path();

// Saves w's inputs as a project file at where and returns that path.
QString write(TChiForm *w, const QString &where = path());

// The analysis window that shows the file at path, or none.
AnalysisForm *windowOf(TMainForm *main, const QString &path);

// Closes every window that shows the file at path.
void closeWindowsOf(TMainForm *main, const QString &path);

} // namespace SampleProject
