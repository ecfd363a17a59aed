#include "platform/SavedPage.h"

#include <QFile>

namespace SavedPage {

namespace {

// The value of a header of the archive's head; a long header may be folded over lines.
QByteArray headerValue(const QByteArray &head, const QByteArray &name) {
    QByteArray unfolded = head;
    unfolded.replace("\r\n\t", " ").replace("\r\n ", " ");
    for (const QByteArray &line : unfolded.split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.startsWith(name + ':'))
            return l.mid(name.size() + 1).trimmed();
    }
    return {};
}

bool isArchiveOf(const QByteArray &saved, const QUrl &page) {
    const qsizetype headEnd = saved.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    const QByteArray head = saved.left(headEnd);
    if (QUrl::fromEncoded(headerValue(head, "Snapshot-Content-Location")) != page)
        return false;
    const QByteArray type = headerValue(head, "Content-Type");
    const qsizetype at = type.indexOf("boundary=\"");
    if (at < 0)
        return false;
    const qsizetype from = at + 10;
    const qsizetype to = type.indexOf('"', from);
    if (to <= from)
        return false;
    return saved.trimmed().endsWith("--" + type.mid(from, to - from) + "--");
}

} // namespace

bool holdsPage(const QByteArray &saved, const QUrl &page, bool archive,
               const QByteArray &pageFile) {
    // An empty save is never the page: there is nothing to export, and the engine calls a save
    // into a full folder complete.
    if (saved.isEmpty())
        return false;
    if (archive)
        return isArchiveOf(saved, page);
    if (!page.isLocalFile())
        return true;
    QFile now(page.toLocalFile());
    if (!now.open(QIODevice::ReadOnly))
        return saved == pageFile;
    return saved == now.readAll() || saved == pageFile;
}

} // namespace SavedPage
