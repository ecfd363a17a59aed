#pragma once

#include <QString>

class WebBrowser;

// What a browser control shows, read from the engine (waits for its answer).

// The text of the page, trimmed.
QString pageText(WebBrowser &browser);
// The document as the engine parsed it: its mode, its character set and its markup.
QString pageDocument(WebBrowser &browser);
// The document a fresh browser control shows after loading the address.
QString loadedDocument(const QString &address);
