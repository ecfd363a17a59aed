#include "app/FileLookup.h"

#include <QFileInfo>
#include <QSet>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace FileLookup {
namespace {

// The paths whose lookups have not returned. Never freed: a lookup may return while the
// process ends.
struct Waiting {
    std::mutex mutex;
    QSet<QString> paths;
};

Waiting &waiting() {
    static auto *const instance = new Waiting;
    return *instance;
}

// One call's answers, shared with its threads, which may outlive the call.
struct Batch {
    std::mutex mutex;
    std::condition_variable answered;
    QList<Facts> facts;
    int open = 0;
};

Facts factsOf(const QString &path) {
    Facts facts;
    facts.answered = true;
    if (path.isEmpty())
        return facts;
    const QFileInfo info(path);
    facts.isFile = info.isFile();
    if (info.exists())
        facts.modified = info.lastModified();
    return facts;
}

} // namespace

QList<Facts> lookUp(const QStringList &paths, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto batch = std::make_shared<Batch>();
    batch->facts.resize(paths.size());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        {
            const std::lock_guard lock(waiting().mutex);
            if (waiting().paths.contains(path))
                continue;
            waiting().paths.insert(path);
        }
        {
            const std::lock_guard lock(batch->mutex);
            ++batch->open;
        }
        const auto run = [batch, i, path] {
            const Facts facts = factsOf(path);
            {
                const std::lock_guard lock(waiting().mutex);
                waiting().paths.remove(path);
            }
            const std::lock_guard lock(batch->mutex);
            batch->facts[i] = facts;
            --batch->open;
            batch->answered.notify_all();
        };
        try {
            // Detached: a thread stuck in the file system must not hold up the process's end.
            std::thread(run).detach();
        } catch (const std::system_error &) {
            {
                const std::lock_guard lock(waiting().mutex);
                waiting().paths.remove(path);
            }
            const std::lock_guard lock(batch->mutex);
            --batch->open;
        }
    }
    std::unique_lock lock(batch->mutex);
    batch->answered.wait_until(lock, deadline, [&] { return batch->open == 0; });
    return batch->facts;
}

} // namespace FileLookup
