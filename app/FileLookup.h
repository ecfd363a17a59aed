#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>

// Looks files up without waiting on a file system that does not answer (a network share that
// went away): each path is asked on a thread of its own, and the caller waits a moment at most.
namespace FileLookup {

struct Facts {
    bool answered = false; // false: no answer within the wait, nothing else is known
    bool isFile = false;
    QDateTime modified; // invalid when unknown
};

inline constexpr std::chrono::milliseconds DefaultWait{2000};

// The facts of each path, in order. A path whose earlier lookup is still waiting is not asked
// again and has no answer. A lookup that never returns keeps only its own thread, which never
// keeps the process from ending.
QList<Facts> lookUp(const QStringList &paths, std::chrono::milliseconds wait = DefaultWait);

} // namespace FileLookup
