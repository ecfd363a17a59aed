#include "analysis/planning/PlanningModel.h"

#include "platform/Edition.h"
#include "platform/NumberText.h"

#include <QCoreApplication>

#include <cmath>
#include <optional>
#include <stdexcept>

namespace PlanningModel {

namespace {

std::optional<int> rank(const QString &level) {
    static const QString levels[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                     QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")};
    for (int i = 0; i < 6; ++i) {
        if (level == levels[i])
            return i + 1;
    }
    return std::nullopt;
}

// The notes, in the order of the comparison (worse, better, equal); short and long forms.
const char *const shortNotes[] = {
    QT_TRANSLATE_NOOP("PlanningModel", "註：分析結果不能滿足設計服務水準，建議可增加車道數。"),
    QT_TRANSLATE_NOOP("PlanningModel", "註：分析結果優於設計服務水準。"),
    QT_TRANSLATE_NOOP("PlanningModel", "註：分析結果符合設計服務水準。"),
};
const char *const longNotes[] = {
    shortNotes[0],
    QT_TRANSLATE_NOOP("PlanningModel",
                      "註：分析結果優於設計服務水準，但服務流率超過建議標準，建議可增加車道數。"),
    QT_TRANSLATE_NOOP("PlanningModel",
                      "註：分析結果符合設計服務水準，但服務流率超過建議標準，建議可增加車道數。"),
};

} // namespace

float ServiceFlow(const QString &level, float current) {
    if (level == QLatin1String("A"))
        return 750.0f;
    if (level == QLatin1String("B"))
        return 1200.0f;
    if (level == QLatin1String("C"))
        return 1600.0f;
    if (level == QLatin1String("D"))
        return 1900.0f;
    return current;
}

QString ServiceFlowText(float serviceFlow) {
    return NumberText::gcvt(serviceFlow, 7);
}

float DesignHourFlow(long double adt, float k, float d) {
    return BasicSegment::Single(adt * k * d);
}

float DailyTraffic(long double flow, float k, float d) {
    // K or D of 0, or so small that ADT is too large (only from a project file), must not
    // write "inf".
    return BasicSegment::Single(BasicSegment::Quotient(flow, static_cast<long double>(k) * d));
}

QString FlowText(float value, int englishDigits) {
    if (Editions::isEnglish())
        return NumberText::gcvt(value, englishDigits);
    return NumberText::whole(BasicSegment::RoundHalfUp(value, 0));
}

int CompareLos(const QString &result, const QString &design) {
    const auto resultRank = rank(result);
    const auto designRank = rank(design);
    // A level without a rank (the over-capacity text) meets no design level.
    if (!resultRank || !designRank)
        return 0;
    if (*designRank >= *resultRank)
        return *resultRank < *designRank ? 1 : 2;
    return 0;
}

QString AdviceNote(int comparison, double qb, float serviceFlow) {
    const int c = comparison == 1 || comparison == 2 ? comparison : 0;
    const char *note = qb > serviceFlow ? longNotes[c] : shortNotes[c];
    return QCoreApplication::translate("PlanningModel", note);
}

QString RecommendedLanes(const PlanningFields &fields, float serviceFlow) {
    const float q = static_cast<float>(BasicSegment::TextToFloat(fields.edt_p15flow));
    // N is read here too: a lanes text that is no number stops before anything is written.
    BasicSegment::TextToFloat(fields.edt_lannum);
    if (!(serviceFlow > 0))
        throw std::domain_error("Floating point division by zero");
    const long double lanes = std::trunc(static_cast<long double>(q) / serviceFlow) + 1;
    // Beyond 2^53 a lane count is no longer a whole number worth showing.
    if (!(std::fabs(lanes) <= 9007199254740992.0L))
        throw std::overflow_error("Floating point overflow");
    return QString::number(static_cast<qint64>(lanes));
}

PlanningResult ComputeAnalysis(const PlanningFields &fields, const SpeedFlowTable &table,
                               float serviceFlow) {
    PlanningResult result;
    const QString lanes = RecommendedLanes(fields, serviceFlow);
    static_cast<BasicSegment::AnalysisResult &>(result) =
        BasicSegment::ComputeAnalysis(fields, table, BasicSegment::Window::Planning);
    result.lab_langive = lanes;
    result.lab_lanN = fields.edt_lannum;
    // The result level is what lab_levshow shows ("F" when no speed was found).
    result.lab_un =
        AdviceNote(CompareLos(result.lab_levshow, fields.cbo_lev), result.qb, serviceFlow);
    return result;
}

} // namespace PlanningModel
