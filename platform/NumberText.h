#pragma once

#include <QString>

// Number texts as the C library writes them.
namespace NumberText {

// As gcvt(value, digits): %g with the given precision (trailing zeros and point dropped,
// exponent form when the exponent is below -4 or not below digits).
QString gcvt(double value, int digits);

// printf-style fixed texts used for speed ("%4.1f") and density/occupancy ("%3.1f").
QString fixed(double value, int width, int decimals);
inline QString speed(double value) {
    return fixed(value, 4, 1);
}
inline QString density(double value) {
    return fixed(value, 3, 1);
}

// The shortest decimal text of a whole number held in a double (12.0 -> "12").
QString whole(double value);

} // namespace NumberText
