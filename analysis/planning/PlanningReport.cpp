/*
 * Builds the planning-and-design window's HTML report page from texts already copied out of the
 * window. Each report table is a static array of Cell records, each pairing a row position with a
 * label and a closing in both editions and with a pointer to the PlanningReportTexts member that
 * holds the value. addCells walks one array and adds one data cell per record. planningReport
 * writes the head and the project data, then four tables in a fixed order, choosing the edition's
 * text at every call. It adds the daily-traffic rows only for the planning type.
 */
#include "analysis/planning/PlanningReport.h"

#include "platform/Edition.h"

#include <span>

using HtmlReport::Row;
using HtmlReport::ValueCell;

namespace {

// One data pair of a report table, with the texts of both editions.
struct Cell {
    // Starts opens a new table row and Continues joins the row opened before it. The closings
    // below agree with this: every record followed by a Starts record ends in "</tr>", and every
    // record followed by a Continues record leaves the row open.
    Row row;
    const char *label;
    const char *englishLabel;
    // A pointer to member, so that one static table serves any PlanningReportTexts; addCells reads
    // it as texts.*value.
    QString PlanningReportTexts::*value;
    const char *closing;
    const char *englishClosing;
};

// Chooses by the running edition at each call rather than once, so the static tables keep both
// texts and no text is fixed at start-up; both arguments are read as UTF-8.
QString text(const char *chinese, const char *english) {
    return QString::fromUtf8(Editions::isEnglish() ? english : chinese);
}

// Cells are added in array order, so an array's order is the order on the page; `form` is passed
// unchanged to every cell of one call.
void addCells(HtmlReport::PageText &page, std::span<const Cell> cells, ValueCell form,
              const PlanningReportTexts &texts) {
    for (const Cell &cell : cells)
        page.add(HtmlReport::dataCell(cell.row, text(cell.label, cell.englishLabel),
                                      texts.*cell.value, text(cell.closing, cell.englishClosing),
                                      form));
}

using T = PlanningReportTexts;
// Short names that keep each record of the tables below on one line.
const Row S = Row::Starts;
const Row C = Row::Continues;

// The first record is Continues because the "Type" cell written just before it opens the row.
const Cell geometry[] = {
    {C, "設計車道數(N)：", "No. of Lanes(N)：", &T::edt_lannum, "</td></tr>", "</td></tr>"},
    {S, "車道寬：", "Lane Width：", &T::edt_width, "          公尺</td>", "          m</td>"},
    {C, "路肩寬：", "Lateral Clearance：", &T::edt_shoulder, "          公尺</td></tr>",
     "          m</td></tr>"},
    {S, "車道寬與路肩寬調整因素(fw)：", "Lane Width And Lateral Clearance Adj. Factor(fw)：",
     &T::edt_fwidth, "</td></tr>", "</td></tr>"},
};

// The last record closes its cell but not its row; planningReport then adds the design-level cell
// as Continues, which ends that row.
const Cell heavyVehicles[] = {
    {S, "大車之小客車當量(E)：", "PCE of Heavy Vehicle(E)：", &T::edt_pcu, "</td>", "</td>"},
    {C, "大車比例(Pt)：", "% of Heavy Vehicle(Pt)：", &T::edt_heavy, "          %</td></tr>",
     "          %</td></tr>"},
    {S, "車種調整因素(fHV)：", "Heavy Vehicle Adj. Factor(fhv)：", &T::edt_fhv, "          </td>",
     "          </td>"},
};

// Kept in its own array so that it can be added after the design-level cell, which is not part of
// any table.
const Cell serviceFlow[] = {
    {S, "內車道建議服務流率：", "Service Flow Rate in Inner Lane：", &T::lab_msf,
     "          pcphpl</td></tr>", "          pcphpl</td></tr>"},
};

// Planning only: the daily traffic and the factors that give the design-hour flow.
const Cell dailyTraffic[] = {
    {S, "雙向年平均日流量(ADT)：", "Design Year Average Daily Traffic (ADT)：", &T::edt_adt,
     "          vpd</td>", "          vpd</td>"},
    {C, "設計小時流量係數(K)：", "Design Hour Flow Factor(K)：", &T::edt_K, "</td></tr>",
     "</td></tr>"},
    {S, "流量方向分佈係數(D)：", "Direction Factor(D)：", &T::edt_D, "</td></tr>", "</td></tr>"},
};

// The unit "v" and the closings without "</td>" stand in the page as written.
const Cell demand[] = {
    {S, "單向尖峰小時需求車流率(Q)：", "Peak-Hour Flow Rate(Q)：", &T::edt_flow,
     "          vph</td>", "          vph</td>"},
    {C, "尖峰小時係數(PHF)：", "PHF：", &T::edt_PHF, "</td></tr>", "</td></tr>"},
    {S, "單向尖峰15分鐘流率(q)：", "Peak 15-min Flow Rate(q)：", &T::edt_p15flow,
     "          v</td>", "          v</td>"},
    {C, "需求流率(q)：", "Demand Flow Rate(q)：", &T::lab_frateshow, "          pcphpl</tr>",
     "          pcphpl</tr>"},
    {S, "車輛使用內車道之比例(r)：", "% of Car in Inner Lane(r)：", &T::edt_carrate,
     "          %</td>", "          %</td>"},
    {C, "基本狀況下內車道之當量需求流率(qb)：",
     "Equivalent Passenger Car Flow Rate in Inner Lane(qb)：", &T::lab_inner,
     "          pcphpl</tr>", "          pcphpl</tr>"},
};

// Seven records in four rows: N and the recommended lanes, S and D, qe and occupancy, then LOS
// alone, which ends its row itself.
const Cell results[] = {
    {S, "設計車道數(N)：", "Design No. of Lanes(N)：", &T::lab_lanN, "</td>", "</td>"},
    {C, "建議車道數(N)：", "Suggest No. of Lanes(N)：", &T::lab_langive, "</td></tr>",
     "</td></tr>"},
    {S, "平均行車速率(S)：", "Avg.Travel Speed(S)：", &T::lab_avsshow, "          km/hr</td>",
     "          km/hr</td>"},
    {C, "密度(D)：", "Density(D)：", &T::lab_denshow, "          pc/km/lan</td></tr>",
     "          pc/km/lan</td></tr>"},
    {S, "內車道需求流率(qe)：", "Flow Rate in Inner Lane(qe)：", &T::lab_frashow,
     "          pcphpl</td>", "          pcphpl</td>"},
    {C, "佔有率(K)：", "Occupancy(K)：", &T::lab_occshow, "          %</td></tr>",
     "          %</td></tr>"},
    {S, "服務水準(LOS)：", "LOS：", &T::lab_levshow, "          級</td></tr>",
     "          </td></tr>"},
};

// Maps the combo's item index to a level letter: 0 gives "A" and 4 gives "E". 5 and any index out
// of range, such as -1, give "F".
QString levelLetter(int item) {
    static const char letters[] = "ABCDE";
    return QString(QLatin1Char(item >= 0 && item < 5 ? letters[item] : 'F'));
}

} // namespace

QString planningReport(const PlanningReportTexts &texts, const QString &watermarkPath,
                       const QString &logoPath) {
    using namespace HtmlReport;
    // Only item index 0 counts as planning; every other index, -1 included, reports as design and
    // leaves out the daily-traffic rows.
    const bool planning = texts.radgro_type == 0;
    PageText page;
    ReportHead(page, analysisTitle(), watermarkPath, logoPath);
    addProjectData(page, texts);

    // Each section is its own table, started before its heading and ended after its last cell.
    page.add(tableStart());
    page.add(sectionHeading(text("型態與幾何設計", "Geometric Design")));
    page.add(dataCell(S, text("選擇型態：", "Type："),
                      planning ? text("規劃分析", "Planning Analysis")
                               : text("設計分析", "Design Analysis"),
                      QStringLiteral("</td>")));
    // The first two tables pass AlignFirst and the last two WidthFirst, each for every cell of its
    // addCells calls.
    addCells(page, geometry, ValueCell::AlignFirst, texts);
    page.add(tableEnd());

    page.add(tableStart());
    // "&&" stands in the English heading as written.
    page.add(sectionHeading(text("重車調整因素與設計目標", "PCE&& % of Vehicles  &&  Design LOS")));
    addCells(page, heavyVehicles, ValueCell::AlignFirst, texts);
    // The design level comes from the combo's index through levelLetter, not from any text. The
    // cell joins the row left open by the fHV record.
    page.add(dataCell(C, text("設計服務水準：", "Design LOS："), levelLetter(texts.cbo_lev),
                      text("          級</td></tr>", "          </td></tr>")));
    addCells(page, serviceFlow, ValueCell::AlignFirst, texts);
    page.add(tableEnd());

    page.add(tableStart());
    page.add(sectionHeading(text("需求流率", "Demand Flow Rate")));
    // In design mode the demand table begins at Q, without ADT, K or D.
    if (planning)
        addCells(page, dailyTraffic, ValueCell::WidthFirst, texts);
    addCells(page, demand, ValueCell::WidthFirst, texts);
    page.add(tableEnd());

    page.add(tableStart());
    page.add(sectionHeading(text("分析結果", "Result")));
    addCells(page, results, ValueCell::WidthFirst, texts);
    // The note is escaped before it goes into the HTML. Spanning four columns, it takes a row of
    // its own under the results.
    page.add(QStringLiteral("<tr><td colspan=4 align=\"left\">") + escape(texts.lab_un) +
             QStringLiteral("</td></tr>"));
    // The last table, the body and the page stay unclosed, as every report of the program
    // leaves them.
    return page.text();
}
