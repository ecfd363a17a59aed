#pragma once

#include "platform/CodePage.h"

#include <QByteArray>
#include <QString>

#include <array>

// A project file as the comparison reads it: the type line and the 18 compared items, kept
// as the file stores them ("???" stays "???"). Unlike opening a project, nothing is
// converted, so a date that does not parse never stops the read.
namespace CaseFile {

inline constexpr int ValueCount = 18;
using Values = std::array<QString, ValueCount>;

struct Case {
    // 0 operational; any other value is read by the planning-and-design layout. A type line
    // that holds no number counts as 0.
    int type = 0;
    // Value k; empty where the file ends early or a numeric line has fewer values.
    Values values;
};

// The analysis-window field that stores value k ("edt_lannum", "lab_frashow", ...).
QString storedField(int k);

// Reads a file's bytes; lines may end with CR LF or LF alone.
Case read(const QByteArray &bytes, CodePage::Page page = CodePage::current());

} // namespace CaseFile
