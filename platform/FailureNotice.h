#pragma once

#include <QString>

// A write that fails again at every rewrite of one file (a report after every input) is
// told once, with the stop beep, and told again only after a write has succeeded.
class FailureNotice {
public:
    // error: the message of a failed write; empty after a write that succeeded.
    void report(const QString &error);

private:
    bool shown_ = false;
};
