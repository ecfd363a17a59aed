#pragma once

#include "analysis/BasicSegment.h"
#include "analysis/SpeedFlowTables.h"

#include <QString>

// What the planning-and-design window computes beyond the basic segment: the design-hour
// flow, the service flow of the design level, the recommended number of lanes and the advice
// note. Pure functions from field texts to label texts, in the running edition.
namespace PlanningModel {

// The window's ServiceFlow (pcphpl) until a design level is chosen.
constexpr float InitialServiceFlow = 1600.0f;

// The recommended service flow of a design level: 750 for "A", 1200 for "B", 1600 for "C",
// 1900 for "D". Every other level ("E", "F") has none of its own and keeps `current`.
float ServiceFlow(const QString &level, float current);
// ServiceFlow as lab_msf shows it: the shortest decimal text (750, 1200, ...).
QString ServiceFlowText(float serviceFlow);

// Q = ADT x K x D (vph): ADT as read from its text, times K, then times D, held as single.
// Both throw as BasicSegment::Single and BasicSegment::Quotient.
float DesignHourFlow(long double adt, float k, float d);
// ADT = Q / (K x D) (vpd), held as single.
float DailyTraffic(long double flow, float k, float d);
// A derived flow as its field shows it: rounded half up to a whole number in the Chinese
// edition, with `englishDigits` significant digits in the English edition (5 for Q, 6 for q
// and ADT).
QString FlowText(float value, int englishDigits);

// Result level against design level: 0 the result is worse, 1 better, 2 equal. Levels rank
// "A" 1 ... "F" 6 (whole text, case-sensitive). A result without a rank (the over-capacity
// text) counts as worse than any design level, as does a design level without a rank.
int CompareLos(const QString &result, const QString &design);

// The note for lab_un: worse; better or equal, each in its long form when qb exceeds the
// service flow (qb unrounded, strictly greater).
QString AdviceNote(int comparison, double qb, float serviceFlow);

// The texts ComputeAnalysis reads.
struct PlanningFields : BasicSegment::AnalysisFields {
    QString cbo_lev; // the design level's text, "A" ... "F"
};

// What the window shows, in the order it writes it: lab_langive; then, as the basic segment,
// lab_inner, lab_avsshow, lab_denshow, lab_levshow, lab_occshow and the chart; lab_lanN;
// lab_un (the window then shows lab_un); lab_frateshow, lab_frashow.
struct PlanningResult : BasicSegment::AnalysisResult {
    QString lab_langive;
    QString lab_lanN;
    QString lab_un;
};

// The recommended number of lanes, floor(q / serviceFlow) + 1, as text. Reads q and N (a text
// that is no number throws ConversionError). The window writes it before ComputeAnalysis,
// so that it stands even when r, fw or fHV then fail.
// Throws std::domain_error for a service flow that is not positive.
QString RecommendedLanes(const PlanningFields &fields, float serviceFlow);

// Every result of the window: RecommendedLanes, then the basic segment computed as the
// planning window shows it (lab_inner with 5 significant digits in the English edition),
// the design lanes and the note. Throws as RecommendedLanes and BasicSegment::ComputeAnalysis.
PlanningResult ComputeAnalysis(const PlanningFields &fields, const SpeedFlowTable &table,
                               float serviceFlow);

} // namespace PlanningModel
