/*
 * Each function formats a double with snprintf into a 64-byte buffer and reads the result back as
 * Latin-1.
 */
#include "platform/NumberText.h"

#include <cmath>
#include <cstdio>

namespace NumberText {

QString gcvt(double value, int digits) {
    char buf[64];
    // For example, 3 digits and 0.00001234 give "1.23e-05", because the exponent -5 is below -4.
    std::snprintf(buf, sizeof buf, "%.*g", digits, value);
    return QString::fromLatin1(buf);
}

QString fixed(double value, int width, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value);
    return QString::fromLatin1(buf);
}

QString whole(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return QString::fromLatin1(buf);
}

} // namespace NumberText
