/*
 * Builds the operational report page as HTML from the window's field and label texts. Four
 * sections, in the order of the sections array, each become one table: a heading and then one data
 * cell per Cell entry. A Cell ties its edition-specific label and closing markup to a member of
 * OperationalReportTexts through a pointer to member, so one loop fills every table. Labels,
 * headings and closings are picked for the running edition each time the page is built, so the
 * report follows the edition current at that call.
 */
#include "analysis/operational/OperationalReport.h"

#include "platform/Edition.h"

#include <span>

using HtmlReport::Row;

namespace {

// One data pair of a report table, with the texts of both editions.
struct Cell {
    // Starts or Continues: whether the cell opens a table row or joins the row already open. A row
    // ends when a closing text contains "</tr>".
    Row row;
    const char *label;
    const char *englishLabel;
    // The member of OperationalReportTexts whose text fills the cell, read as texts.*value.
    QString OperationalReportTexts::*value;
    // Markup that ends the cell, holding the unit where there is one. It ends with "</tr>" when
    // the cell is the last of its row.
    const char *closing;
    const char *englishClosing;
};

struct Section {
    const char *heading;
    const char *englishHeading;
    std::span<const Cell> cells;
};

// Both texts are UTF-8 literals. Editions::isEnglish is asked on every call, not cached.
QString text(const char *chinese, const char *english) {
    return QString::fromUtf8(Editions::isEnglish() ? english : chinese);
}

using T = OperationalReportTexts;
const Row S = Row::Starts;
const Row C = Row::Continues;

// Two rows of two pairs each: lanes with width, then shoulder with the fw factor.
const Cell geometry[] = {
    {S, "車道數(N)：", "No. of Lanes(N)：", &T::edt_lannum, "</td>", "</td>"},
    {C, "車道寬：", "Lane Width：", &T::edt_width, "          公尺</td></tr>",
     "          m</td></tr>"},
    {S, "路肩寬：", "Lateral Clearance：", &T::edt_shoulder, "          公尺</td>",
     "          m</td>"},
    {C, "車道寬與路肩寬調整因素(fw):", "Lane Width And Lateral Clearance Adj. Factor(fw):",
     &T::edt_fwidth, "</td></tr>", "</td></tr>"},
};

// The fHV cell starts a row and closes only its cell, so the table ends with that row left open.
const Cell heavyVehicles[] = {
    {S, "大車之小客車當量(E)：", "PCE of Heavy Vehicle(E)：", &T::edt_pcu, "</td>", "</td>"},
    {C, "大車比例(Pt)：", "% of Heavy Vehicle(Pt)：", &T::edt_heavy, "          %</td></tr>",
     "          %</td></tr>"},
    {S, "車種調整因素(fHV)：", "Heavy Vehicle Adj. Factor(fhv)：", &T::edt_fhv, "</td>", "</td>"},
};

const Cell demand[] = {
    {S, "單方向尖峰小時需求車流率(Q)：", "Peak-Hour Flow Rate(Q)：", &T::edt_flow,
     "          vph</td>", "          vph</td>"},
    {C, "尖峰小時係數(PHF)：", "PHF：", &T::edt_PHF, "</td></tr>", "</td></tr>"},
    {S, "尖峰15分鐘流率(q)：", "Peak 15min. Flow rate(q)：", &T::edt_p15flow, "          vph</td>",
     "          vph</td>"},
    {C, "需求流率(q)：", "Demand Flow Rate(q)：", &T::lab_frateshow, "          pcphpl</td></tr>",
     "          pcphpl</td></tr>"},
    // Continues although the row before it was closed: the page has it so.
    {C, "車輛使用內車道流率比例(r)：", "% of Car in Inner Lane(r)：", &T::edt_carrate,
     "          %</td>", "          %</td>"},
    {C, "基本狀況下內車道之當量需求流率(qb)：",
     "Equivalent Passenger Car Flow Rate in Inner Lane(qb)：", &T::lab_inner,
     "          pcphpl</td></tr>", "          pcphpl</td></tr>"},
};

// LOS sits alone in its own row. Only the Chinese closing carries a unit.
const Cell results[] = {
    {S, "內車道需求流率(qb)：", "Flow Rate in Inner Lane(qb)：", &T::lab_frashow,
     "          pcphpl</td>", "          pcphpl</td>"},
    {C, "平均行車速率(S)：", "Avg. Travel Speed(S)：", &T::lab_avsshow, "          km/hr</td></tr>",
     "          km/hr</td></tr>"},
    {S, "密度(D)：", "Density(D)：", &T::lab_denshow, "          pc/km/lane</td>",
     "          pc/km/lane</td>"},
    {C, "佔有率(K)：", "Occupancy(K)：", &T::lab_occshow, "          %</td></tr>",
     "          %</td></tr>"},
    {S, "服務水準(LOS)：", "LOS：", &T::lab_levshow, "          級</td></tr>",
     "          </td></tr>"},
};

// The array order is the page order. Each span takes its size from the array it is built from.
const Section sections[] = {
    {"幾何設計", "Geometric Design", geometry},
    // "&&" stands in the English heading as written.
    {"重車調整因素", "PCE&& % of Vehicles", heavyVehicles},
    {"需求流率", "Demand Flow Rate", demand},
    {"分析結果", "Result", results},
};

} // namespace

// Page order: head with title, watermark and logo, then project data, then the four section
// tables.
QString operationalReport(const OperationalReportTexts &texts, const QString &watermarkPath,
                          const QString &logoPath) {
    HtmlReport::PageText page;
    HtmlReport::ReportHead(page, HtmlReport::analysisTitle(), watermarkPath, logoPath);
    HtmlReport::addProjectData(page, texts);
    for (const Section &section : sections) {
        page.add(HtmlReport::tableStart());
        page.add(HtmlReport::sectionHeading(text(section.heading, section.englishHeading)));
        // Each cell's value text goes in as it stands, with no formatting.
        for (const Cell &cell : section.cells)
            page.add(HtmlReport::dataCell(cell.row, text(cell.label, cell.englishLabel),
                                          texts.*cell.value,
                                          text(cell.closing, cell.englishClosing)));
        page.add(HtmlReport::tableEnd());
    }
    // The body and the page stay unclosed, as every report of the program leaves them.
    return page.text();
}
