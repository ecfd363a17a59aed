#pragma once

#include "app/ProjectFile.h"

class QWidget;

// Copies a project between an analysis window's controls (found by their object names)
// and the project file's plain struct.
namespace ProjectForms {

// The texts of the window's controls.
ProjectFile::Project collect(const QWidget *window, ProjectFile::Type type);

// Fills the controls that the file held, in file order; each up-down follows right after
// its value. Raises the conversion error of a date that did not convert after the lines
// before it are filled.
void fill(QWidget *window, const ProjectFile::ReadResult &read);

// Clears the modified flag of every input edit of the window.
void clearModifiedFlags(QWidget *window);

} // namespace ProjectForms
