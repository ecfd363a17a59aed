#pragma once

#include "platform/SmallFile.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// Asks the file system about files without waiting on one that does not answer (a network
// share that went away): each path is asked on a thread of its own, and the caller waits a
// moment at most. A path whose earlier question is still waiting is not asked again and has
// no answer. A question that never returns keeps only its own thread, which never keeps the
// process from ending.
namespace FileLookup {

struct Facts {
    bool answered = false; // false: no answer within the wait, nothing else is known
    bool isFile = false;
    QDateTime modified; // invalid when unknown
};

inline constexpr std::chrono::milliseconds DefaultWait{2000};

// The facts of each path, in order; a path given twice has the same facts at both places.
QList<Facts> lookUp(const QStringList &paths, std::chrono::milliseconds wait = DefaultWait);

// The file read whole under SmallFile::read's rules; none when it did not answer in time.
std::optional<SmallFile::Result> read(const QString &path, qint64 maxBytes,
                                      std::chrono::milliseconds wait = DefaultWait);

} // namespace FileLookup
