/*
 * Builds the comparison page as HTML text: a header row naming the present cases, then the ticked
 * rows under an input heading and an output heading. Each row is a label cell and one value cell
 * per present case. A fixed row table ties each report row to its check box, labels, unit and the
 * CaseFile value it shows. check() decides, before any page is built, whether the columns can be
 * compared.
 */
#include "comparison/CompareReport.h"

#include "analysis/HtmlReport.h"

namespace CompareReport {
namespace {

QString u(const char *utf8) {
    return QString::fromUtf8(utf8);
}

struct Row {
    const char *checkBox;
    const char *label;         // the operational panel's
    const char *planningLabel; // nullptr: the same
    int value;                 // k of CaseFile::Values
    const char *unit;          // "" for none
};

// In the order of the page, which is not the order of the boxes on the panels.
const Row rows[RowCount] = {
    {"chk_lannum", "單向車道數(N)", nullptr, 0, ""},
    {"chk_width", "車道寬", nullptr, 1, "m"},
    {"chk_shoulder", "路肩寬", nullptr, 2, "m"},
    {"chk_fwidth", "車道寬與路肩寬調整因素(fw)", nullptr, 8, ""},
    {"chk_pcu", "大車之小客車當量(E)", nullptr, 7, ""},
    {"chk_heavy", "大車比例(Pt)", nullptr, 6, "%"},
    {"chk_fhv", "重車調整因素(fhv)", nullptr, 10, ""},
    {"chk_flow", "單向尖峰小時需求流率(Q)", nullptr, 3, "vph"},
    {"chk_PHF", "尖峰小時係數(PHF)", nullptr, 4, ""},
    {"chk_p15flow", "尖峰15分鐘流率(q)", "單向尖峰15分鐘流率(q)", 5, "vph"},
    {"chk_carrate", "車輛使用內車道流率比例(r)", "車輛使用內車道之比例(r)", 9, "%"},
    {"chk_frateshow", "需求流率(q)", nullptr, 11, "pcphpl"},
    {"chk_inner", "基本狀況下內車道之對等需求流率(qb)", nullptr, 12, "pcphpl"},
    {"chk_frashow", "內車道需求流率(qb)", nullptr, 13, "pcphpl"},
    {"chk_denshow", "密度(D)", nullptr, 14, "pcpkpl"},
    {"chk_avsshow", "平均行車速率(S)", nullptr, 16, "kph"},
    {"chk_occshow", "佔有率(K)", nullptr, 17, "%"},
    {"chk_levshow", "服務水準(LOS)", nullptr, 15, "級"},
};

// The first eleven rows are the inputs; the rows up to the tenth close inside the third
// case's cell, the later ones always with a piece of their own.
constexpr int InputRows = 11;
constexpr int RowsClosedInCell = 10;

const char *const headings[ColumnCount] = {"案例一", "案例二", "案例三"};

void addRow(HtmlReport::PageText &page, int r, const Columns &columns, Panel panel) {
    const Row &row = rows[r];
    const char *label =
        panel == Panel::Planning && row.planningLabel ? row.planningLabel : row.label;
    // Row 7 (chk_flow) gets a 250-wide label cell, every other row 200.
    page.add(
        u(r == 7 ? "<tr><td width=250 align=\"center\">" : "<tr><td width=200 align=\"center\">") +
        u(label) + u("</td>"));
    // A unit follows the value after ten spaces, e.g. "3.5", ten spaces, then "m"; rows with an
    // empty unit add nothing.
    const QString unit = *row.unit ? QString(10, QLatin1Char(' ')) + u(row.unit) : QString();
    const bool closedInCell = r < RowsClosedInCell;
    for (int c = 0; c < ColumnCount; ++c) {
        if (!columns[c].present)
            continue;
        const bool last = closedInCell && c == ColumnCount - 1;
        // values[row.value] maps report row to CaseFile value, e.g. row 3 (chk_fwidth) shows value
        // 8; the stored text is escaped before it enters the page.
        page.add(u("<td width=100 align=\"center\">") +
                 HtmlReport::escape(columns[c].values[row.value]) + unit +
                 u(last ? "</td></tr>" : "</td>"));
    }
    // Closes the row unless the third case's cell already did; e.g. row 3 with only cases one and
    // two, or any row from 10 on, gets this </tr>, so each row closes once.
    if (!closedInCell || !columns[ColumnCount - 1].present)
        page.add(u("</tr>"));
}

} // namespace

QString rowCheckBox(int row) {
    return QString::fromLatin1(rows[row].checkBox);
}

Check check(const Columns &columns) {
    // Types are compared only between present columns, and any differing pair, e.g. 1 against 2,
    // counts as mixed, even though both read the planning layout.
    static const int pairs[][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto &pair : pairs) {
        const Column &a = columns[pair[0]];
        const Column &b = columns[pair[1]];
        if (a.present && b.present && a.type != b.type)
            return Check::MixedTypes;
    }
    // Reached with no mixed pair: one present column is enough to pass.
    for (const Column &column : columns) {
        if (column.present)
            return Check::Passed;
    }
    return Check::NoCase;
}

QString title() {
    return u("QRN RUVA Vantora案例比較分析");
}

QString page(const Columns &columns, const std::bitset<RowCount> &ticked, Panel panel,
             const QString &watermarkPath, const QString &logoPath) {
    HtmlReport::PageText page;
    HtmlReport::ReportHead(page, title(), watermarkPath, logoPath);
    page.add(HtmlReport::tableStart());
    page.add(u("<tr><td width=200 align=\"center\"></td>"));
    // Heading cells appear only for present cases, matching the value cells addRow leaves out.
    for (int c = 0; c < ColumnCount; ++c) {
        if (columns[c].present)
            page.add(u("<th width=100 align=\"center\">") + u(headings[c]) + u("</td>"));
    }
    page.add(u("</tr>"));
    // The input and output heading rows appear even when none of their rows is ticked.
    page.add(u("<tr><th width=200 align=\"center\">輸入條件</th></tr>"));
    for (int r = 0; r < InputRows; ++r) {
        if (ticked.test(r))
            addRow(page, r, columns, panel);
    }
    page.add(u("<tr><th width=200 align=\"center\">輸出結果</th></tr>"));
    for (int r = InputRows; r < RowCount; ++r) {
        if (ticked.test(r))
            addRow(page, r, columns, panel);
    }
    // The table, the body and the page stay unclosed, as in every report of the program.
    return page.text();
}

} // namespace CompareReport
