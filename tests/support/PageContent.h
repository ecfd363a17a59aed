#pragma once

#include <QString>

class WebBrowser;

// What a browser control shows, read from the engine (waits for its answer).

// The text of the page, trimmed.
QString pageText(WebBrowser &browser);
// The document as the engine parsed it: its mode, its character set and its markup.
QString pageDocument(WebBrowser &browser);
// The document a fresh browser control shows after loading the address.
// When a view does not answer, or answers without a document, each of the two gives a failure
// text of its own, so that comparing them never passes on views that show nothing.
QString loadedDocument(const QString &address);
