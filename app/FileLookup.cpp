#include "app/FileLookup.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace FileLookup {
namespace {

// The paths whose questions have not returned. Never freed: a question may return while the
// process ends.
struct Waiting {
    std::mutex mutex;
    QSet<QString> paths;

    // False when the path's earlier question still waits.
    bool take(const QString &path) {
        const std::lock_guard lock(mutex);
        if (paths.contains(path))
            return false;
        paths.insert(path);
        return true;
    }
    void release(const QString &path) {
        const std::lock_guard lock(mutex);
        paths.remove(path);
    }
};

Waiting &waiting() {
    static auto *const instance = new Waiting;
    return *instance;
}

// One call's answers, shared with its threads, which may outlive the call.
template <typename Answer> struct Batch {
    std::mutex mutex;
    std::condition_variable answered;
    QList<std::optional<Answer>> answers;
    int open = 0;
};

// The answer of each distinct path, asked on detached threads: a thread stuck in the file
// system is never waited for, neither here beyond the deadline nor when the process ends.
template <typename Answer>
QList<std::optional<Answer>> askEach(const QStringList &paths,
                                     std::function<Answer(const QString &)> ask,
                                     std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    QStringList distinct;
    QList<qsizetype> slotOf;
    QHash<QString, qsizetype> seen;
    for (const QString &path : paths) {
        auto it = seen.constFind(path);
        if (it == seen.constEnd()) {
            it = seen.insert(path, distinct.size());
            distinct << path;
        }
        slotOf << *it;
    }
    auto batch = std::make_shared<Batch<Answer>>();
    batch->answers.resize(distinct.size());
    for (qsizetype i = 0; i < distinct.size(); ++i) {
        const QString path = distinct.at(i);
        if (!waiting().take(path))
            continue;
        {
            const std::lock_guard lock(batch->mutex);
            ++batch->open;
        }
        const auto run = [batch, ask, i, path] {
            Answer answer = ask(path);
            waiting().release(path);
            const std::lock_guard lock(batch->mutex);
            batch->answers[i] = std::move(answer);
            --batch->open;
            batch->answered.notify_all();
        };
        try {
            std::thread(run).detach();
        } catch (const std::system_error &) {
            waiting().release(path);
            const std::lock_guard lock(batch->mutex);
            --batch->open;
        }
    }
    std::unique_lock lock(batch->mutex);
    batch->answered.wait_until(lock, deadline, [&] { return batch->open == 0; });
    QList<std::optional<Answer>> answers;
    for (const qsizetype slot : slotOf)
        answers << batch->answers.at(slot);
    return answers;
}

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
    QList<Facts> facts;
    for (const auto &answer : askEach<Facts>(paths, factsOf, wait))
        facts << answer.value_or(Facts());
    return facts;
}

std::optional<SmallFile::Result> read(const QString &path, qint64 maxBytes,
                                      std::chrono::milliseconds wait) {
    return askEach<SmallFile::Result>(
               {path}, [maxBytes](const QString &p) { return SmallFile::read(p, maxBytes); }, wait)
        .constFirst();
}

} // namespace FileLookup
