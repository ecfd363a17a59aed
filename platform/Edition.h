#pragma once

#include <QString>

// The one place that says which edition runs. Behaviour that differs between the
// Chinese and the English edition branches on this value, never on a build flag.
enum class Edition { Chinese, English };

namespace Editions {
Edition current();
bool isEnglish();
// Switches the edition and installs (English) or removes (Chinese) the embedded
// English translation, so one test binary can run both editions.
void activate(Edition edition);
} // namespace Editions
