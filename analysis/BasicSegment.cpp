/*
 * Implements the basic-segment arithmetic as free functions. TextToFloat turns each field text
 * into an extended-precision number, and Single and Quotient stop any overflow or division by zero
 * with an exception. ComputeAnalysis chains these with InterpolateSpeed and LosFromDensity to
 * produce every result text. InnerLaneShare and HeavyVehicleFactor serve the input handlers
 * instead, giving the inner-lane share and the heavy-vehicle factor text. No function keeps state
 * between calls, and the tables are only read.
 */
#include "analysis/BasicSegment.h"

#include "platform/ConversionError.h"
#include "platform/Edition.h"
#include "platform/NumberText.h"

#include <QCoreApplication>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace BasicSegment {

namespace {

// (|x - x0| * y1 + |x1 - x| * y0) / |x1 - x0|, in extended precision.
float interpolate(float x, float x0, float x1, float y0, float y1) {
    // Weights each end by the distance to the other end. For example, x=1500 between 1000 and 2000
    // with y0=0.3 and y1=0.2 gives (500*0.2 + 500*0.3)/1000 = 0.25. An x exactly at one end
    // returns that end's y.
    const long double lx = x;
    return static_cast<float>((std::fabs(lx - x0) * y1 + std::fabs(x1 - lx) * y0) /
                              std::fabs(static_cast<long double>(x1) - x0));
}

} // namespace

float Single(long double x) {
    // 1e39 does not fit a float and becomes infinity, so it throws; a NaN input throws the same
    // way.
    const float single = static_cast<float>(x);
    if (!std::isfinite(single))
        throw std::overflow_error("Floating point overflow");
    return single;
}

long double Quotient(long double dividend, long double divisor) {
    if (divisor == 0)
        throw std::domain_error("Floating point division by zero");
    return dividend / divisor;
}

QString HeavyVehicleFactor(std::span<const float> shares, std::span<const float> equivalents) {
    // Extra entries in the longer span are ignored. For Pt=10 and E=2: sum = 0.1*2 + 0.9*1 = 1.1,
    // and 1/1.1 = 0.90909. Times 1000 that is 909.09, which rounds up to 910 and gives "0.91".
    const std::size_t count = std::min(shares.size(), equivalents.size());
    float sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += shares[i] * equivalents[i];
    float f = Single(Quotient(1.0L, Single(sum)));
    // Rounded up to thousandths, but a product one unit of its last place above a whole
    // number of thousandths is that number: 1/1.6 held as 0.62500006 stays 0.625.
    const float thousandths = std::ceil(std::nextafter(f * 1000.0f, -INFINITY));
    // Outside int range the cast would overflow, so the unrounded value is kept.
    if (std::fabs(thousandths) < static_cast<float>(INT_MAX))
        f = static_cast<float>(static_cast<int>(thousandths) * 0.001);
    return NumberText::gcvt(f, 4);
}

QString HeavyVehicleFactor(float heavyPercent, float pcu) {
    const double heavy = heavyPercent * 0.01;
    const float shares[] = {static_cast<float>(heavy), static_cast<float>(1.0 - heavy)};
    const float equivalents[] = {pcu, 1.0f};
    return HeavyVehicleFactor(shares, equivalents);
}

float InnerLaneShare(const RateTable &table, unsigned lanes, float flow) {
    switch (lanes) {
    case 1:
        return 1.0f;
    case 2:
        return 0.5f;
    case 3:
        break;
    case 4:
        return 0.28f;
    case 5:
        return 0.22f;
    case 6:
        return 0.18f;
    default:
        return -1.0f;
    }
    // Only 3 lanes read the table. A flow above its last row takes the last share, and a flow
    // below its first row finds no interval and gives -1.
    if (table.isEmpty())
        return -1.0f;
    const auto &rows = table.rows();
    const auto &last = rows[RateTable::Rows - 1];
    if (flow > last.flow)
        return last.share;
    for (int i = 0; i + 1 < RateTable::Rows; ++i) {
        const auto &lo = rows[i];
        const auto &hi = rows[i + 1];
        if (lo.flow <= flow && flow <= hi.flow)
            return interpolate(flow, lo.flow, hi.flow, lo.share, hi.share);
    }
    return -1.0f;
}

float InterpolateSpeed(const SpeedFlowTable &table, float lanes, float qb) {
    const bool manyLanes = lanes >= 3;
    const auto &flow = table.TableFlow();
    const auto &speed = manyLanes ? table.TableSpeed3() : table.TableSpeed2();
    const int intervals =
        manyLanes ? SpeedFlowTable::LastRowManyLanes : SpeedFlowTable::LastRowFewLanes;
    // intervals is the index of the last row used, so flow[i + 1] never goes past it. A qb exactly
    // on a row boundary matches the lower interval first.
    for (int i = 0; i < intervals; ++i) {
        if (flow[i] <= qb && qb <= flow[i + 1])
            return interpolate(qb, flow[i], flow[i + 1], speed[i], speed[i + 1]);
    }
    return -1.0f;
}

QString LosFromDensity(float density, Window window) {
    if (density >= 0 && density <= 13)
        return QStringLiteral("A");
    if (density > 13 && density <= 20)
        return QStringLiteral("B");
    if (density > 20 && density <= 28)
        return QStringLiteral("C");
    if (density > 28 && density <= 38)
        return QStringLiteral("D");
    if (density > 38 && density <= 50)
        return QStringLiteral("E");
    if (density > 50)
        return QStringLiteral("F");
    // The two windows spell the English text differently.
    return window == Window::Planning
               ? QCoreApplication::translate("BasicSegment", "流率過大", "planning window")
               : QCoreApplication::translate("BasicSegment", "流率過大", "operational window");
}

double RoundHalfUp(double x, int n) {
    const double p = std::pow(10.0, n);
    // 2.5 with n=0 gives floor(3.0) = 3, while -2.5 gives floor(-2.0) = -2, so halves always go
    // toward plus infinity.
    return static_cast<double>(std::floor(static_cast<long double>(x) * p + 0.5L) / p);
}

long double TextToFloat(const QString &text) {
    const QString trimmed = text.trimmed();
    QByteArray ascii;
    ascii.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        // Any character outside ASCII, such as a full-width digit, is rejected before parsing.
        if (c.unicode() > 127)
            throw ConversionError::notFloat(text);
        ascii.append(static_cast<char>(c.unicode()));
    }
    const char *s = ascii.constData();
    const char *end = s + ascii.size();
    bool negative = false;
    // The sign is consumed here and applied at the end, because from_chars accepts a leading '-'
    // but not a leading '+'.
    if (s != end && (*s == '+' || *s == '-')) {
        negative = *s == '-';
        ++s;
    }
    // Only plain decimal texts: from_chars alone would also take "inf", "nan" and the like.
    const char *body = s;
    int digits = 0;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    while (s != end && isDigit(*s)) {
        ++s;
        ++digits;
    }
    if (s != end && *s == '.') {
        ++s;
        while (s != end && isDigit(*s)) {
            ++s;
            ++digits;
        }
    }
    // "." and "-" have no digit and fail here, while ".5" and "5." pass with one digit.
    if (digits == 0)
        throw ConversionError::notFloat(text);
    if (s != end && (*s == 'e' || *s == 'E')) {
        ++s;
        if (s != end && (*s == '+' || *s == '-'))
            ++s;
        if (s == end || !isDigit(*s))
            throw ConversionError::notFloat(text);
        while (s != end && isDigit(*s))
            ++s;
    }
    if (s != end)
        throw ConversionError::notFloat(text);
    long double value = 0;
    // Parsing starts after the sign, over text that the scan above has already accepted in full.
    const auto [ptr, ec] = std::from_chars(body, end, value);
    if (ec != std::errc() || ptr != end)
        throw ConversionError::notFloat(text);
    return negative ? -value : value;
}

AnalysisResult ComputeAnalysis(const AnalysisFields &fields, const SpeedFlowTable &table,
                               Window window) {
    const long double qValue = TextToFloat(fields.edt_p15flow);
    // The lane count is truncated, so "2.7" gives 2 lanes; a value beyond int range throws as not
    // an integer.
    const long double lanesValue = std::trunc(TextToFloat(fields.edt_lannum));
    if (!(std::fabs(lanesValue) <= INT_MAX))
        throw ConversionError::notInteger(fields.edt_lannum);
    const int lanes = static_cast<int>(lanesValue);
    const long double rValue = TextToFloat(fields.edt_carrate) * 0.01;
    const long double fwValue = TextToFloat(fields.edt_fwidth);
    const long double fhvValue = TextToFloat(fields.edt_fhv);
    // Every text is read before a value too large for a single stops the computation.
    const float q = Single(qValue);
    const float r = Single(rValue);
    const float fw = Single(fwValue);
    const float fhv = Single(fhvValue);

    // Reached only through texts the field checks never let through (a project file's "0").
    const long double divisor = static_cast<long double>(fhv) * fw;
    if (divisor == 0)
        throw std::domain_error("Floating point division by zero");
    // For q=3000, r=50 % (0.5), fHV=0.91 and fw=1: qb = 1500/0.91 = 1648.35 vph.
    const double qb = static_cast<double>(static_cast<long double>(q) * r / divisor);
    if (!std::isfinite(static_cast<float>(qb)))
        throw std::overflow_error("Floating point overflow");

    AnalysisResult result;
    result.qb = qb;
    if (Editions::isEnglish())
        result.lab_inner = NumberText::gcvt(qb, window == Window::Planning ? 5 : 6);
    else
        result.lab_inner = NumberText::whole(RoundHalfUp(qb, 0));

    const float speed = InterpolateSpeed(table, static_cast<float>(lanes), static_cast<float>(qb));
    // A qb outside the table's domain (-1), or a speed of 0 that would divide by zero, shows no
    // speed, density or occupancy and gives level F.
    if (speed == -1.0f || speed == 0.0f) {
        const QString none = QStringLiteral("-");
        result.lab_avsshow = none;
        result.lab_denshow = none;
        result.lab_levshow = QStringLiteral("F");
        result.lab_occshow = none;
    } else {
        const float density = static_cast<float>(static_cast<long double>(qb) / speed);
        // Occupancy is density * 0.633, so a density of 20 gives 12.66.
        const float occupancy = static_cast<float>(static_cast<long double>(density) * 6.33 * 0.1);
        result.lab_avsshow = NumberText::speed(speed);
        result.lab_denshow = NumberText::density(density);
        result.lab_levshow = LosFromDensity(density, window);
        result.lab_occshow = NumberText::density(occupancy);
    }

    // The chart follows the flow as shown: rounded in the Chinese edition.
    result.chartFlow = static_cast<float>(TextToFloat(result.lab_inner));
    result.chartLanes = static_cast<float>(lanes);
    result.lab_frateshow = fields.edt_p15flow;
    result.lab_frashow = result.lab_inner;
    return result;
}

} // namespace BasicSegment
