#include "platform/MessageValue.h"

namespace MessageValue {

QString shortened(const QString &value) {
    if (value.size() <= MaxChars)
        return value;
    qsizetype cut = MaxChars;
    // Never half a character outside the basic plane.
    if (value.at(cut - 1).isHighSurrogate())
        --cut;
    return value.left(cut) + QChar(0x2026);
}

} // namespace MessageValue
