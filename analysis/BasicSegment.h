#pragma once

#include "analysis/SpeedFlowTables.h"

#include <QString>

#include <span>

// The basic-segment model shared by the operational and the planning-and-design window:
// pure functions from field texts and the two tables to result texts. Numbers keep the
// precisions the windows always used: single (float) where a value is held, double for the
// inner-lane flow qb, extended (long double) for intermediate products.
namespace BasicSegment {

enum class Window { Operational, Planning };

// The windows' arithmetic stops in the exception box rather than go on with a value that is
// no number: a value too large for a single is "Floating point overflow", a divisor of 0 "Floating
// point division by zero". Nothing that is no finite number reaches a field, a label or a file.
float Single(long double x);                                     // throws std::overflow_error
long double Quotient(long double dividend, long double divisor); // throws std::domain_error

// fHV = 1 / sum(shares[i] * equivalents[i]), rounded up to three decimals and written with
// 4 significant digits ("0.5", "1", "0.667"). Both spans have the same length (the count).
// Throws as Single and Quotient for a sum of 0 or a factor too large.
QString HeavyVehicleFactor(std::span<const float> shares, std::span<const float> equivalents);
// The input handlers' call: shares {Pt * 0.01, 1 - Pt * 0.01}, equivalents {E, 1.0}, where Pt
// is the percentage of heavy vehicles and E their passenger-car equivalent.
QString HeavyVehicleFactor(float heavyPercent, float pcu);

// Share of the vehicles in the inner lane (a fraction) for the given lanes and peak-hour flow
// (vph): fixed for 1, 2, 4, 5 and 6 lanes, from the share table for 3 lanes; -1 where there
// is no value (other lanes, a flow below the table, an empty table).
float InnerLaneShare(const RateTable &table, unsigned lanes, float flow);

// Average travel speed (km/hr) at the inner-lane flow qb, interpolated in the speed–flow
// table (column and domain by lanes: fewer than 3 or 3 and more); -1 outside the domain.
float InterpolateSpeed(const SpeedFlowTable &table, float lanes, float qb);

// "A" ... "F" from the density (pc/km/lane), upper bounds inclusive; a negative density or
// one that is no number gives the window's over-capacity text.
QString LosFromDensity(float density, Window window);

// x rounded half up to n decimals (2.5 -> 3, 0.125 with 2 -> 0.13).
double RoundHalfUp(double x, int n);

// The text-to-number conversion of every field: blanks around, an optional sign, digits with
// at most one '.', an optional exponent. Throws ConversionError otherwise (a lone "." too).
long double TextToFloat(const QString &text);

// The field texts that ComputeAnalysis reads.
struct AnalysisFields {
    QString edt_p15flow; // peak 15-minute flow rate q (vph)
    QString edt_lannum;  // number of lanes N
    QString edt_carrate; // inner-lane share r (%)
    QString edt_fwidth;  // width factor fw
    QString edt_fhv;     // heavy-vehicle factor fHV
};

// What the window shows, in the order it writes it: lab_inner; lab_avsshow, lab_denshow,
// lab_levshow, lab_occshow; the chart (DrawSpeedFlowChart(chartFlow, chartLanes));
// lab_frateshow, lab_frashow.
struct AnalysisResult {
    QString lab_inner;
    QString lab_avsshow;
    QString lab_denshow;
    QString lab_levshow;
    QString lab_occshow;
    float chartFlow = 0;  // the number shown in lab_inner
    float chartLanes = 0; // N
    QString lab_frateshow;
    QString lab_frashow;
    double qb = 0; // unrounded inner-lane flow (the planning note compares it)
};

// Reads q, N, r, fw and fHV from the texts, in this order (a text that is no number throws
// ConversionError before anything is computed), and computes every result text.
// Throws std::domain_error when fHV * fw is 0 (the division by zero the windows' arithmetic
// reports) and std::overflow_error when a value does not fit a single. The table is required: there
// is no result without a complete speed–flow table.
AnalysisResult ComputeAnalysis(const AnalysisFields &fields, const SpeedFlowTable &table,
                               Window window);

} // namespace BasicSegment
