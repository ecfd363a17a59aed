#pragma once

#include "comparison/CaseFile.h"

#include <QString>

#include <array>
#include <bitset>

// The comparison report: up to three project files side by side, one row per chosen
// quantity.
namespace CompareReport {

// The row panel whose check boxes chose the rows; two labels differ between them.
enum class Panel { Operational, Planning };

inline constexpr int RowCount = 18;
inline constexpr int ColumnCount = 3;

// A case column: present when its path field is not empty.
struct Column {
    bool present = false;
    int type = 0;
    CaseFile::Values values;
};
using Columns = std::array<Column, ColumnCount>;

// The check box of report row r (0-based) on the operational panel ("chk_lannum"); the
// planning panel's box carries the same name followed by 1.
QString rowCheckBox(int row);

// Whether a set of cases may be compared.
enum class Check { Passed, MixedTypes, NoCase };
Check check(const Columns &columns);

QString title();

// The page (write it with HtmlReport::write). ticked holds the state of each row's check box.
QString page(const Columns &columns, const std::bitset<RowCount> &ticked, Panel panel,
             const QString &watermarkPath, const QString &logoPath);

} // namespace CompareReport
