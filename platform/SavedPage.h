#pragma once

#include <QByteArray>
#include <QUrl>

// Whether the file the web engine calls a finished save holds the page it was asked to
// save: the engine reports a save as complete even when its disk was full and it wrote
// nothing.
namespace SavedPage {

// saved: what the engine wrote. page: the page's address. archive: saved as a web archive
// (MHTML), else as the page's own HTML. pageFile: a local page's file as it stood when the
// save began.
// An empty save never holds a page. A local page saved as HTML is its file byte for byte (as it
// stood then or stands now: a report may be rewritten meanwhile); an archive is the engine's
// MHTML of that address, complete to its closing boundary; any other page is not empty.
bool holdsPage(const QByteArray &saved, const QUrl &page, bool archive, const QByteArray &pageFile);

} // namespace SavedPage
