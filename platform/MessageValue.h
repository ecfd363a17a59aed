#pragma once

#include <QString>

// A value that a message quotes (a field's text, a line of a file), cut to a readable
// length: a box that quotes a line of a megabyte is far wider than the screen and takes
// seconds to lay out.
namespace MessageValue {

inline constexpr qsizetype MaxChars = 40;

// The value itself when it holds at most MaxChars characters, else its first MaxChars
// characters followed by an ellipsis.
QString shortened(const QString &value);

} // namespace MessageValue
