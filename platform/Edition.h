#pragma once

#include <QString>

// The one place that says which edition runs. Behaviour that differs between the
// Chinese and the English edition branches on this value, never on a build flag.
enum class Edition { Chinese, English };

namespace Editions {
Edition current();
bool isEnglish();
// Switches the edition and installs its translations: the embedded English one for the
// English edition, Qt's own Traditional Chinese one for the Chinese edition. Switching
// removes the other edition's, so one test binary can run both editions.
void activate(Edition edition);
} // namespace Editions
