#include "platform/PageInPlace.h"

#include <QVariant>
#include <QWebEnginePage>

namespace PageInPlace {

void replace(QWebEnginePage *page, const QByteArray &bytes, const QString &defaultEncoding,
             std::function<void(bool)> done) {
    // The bytes go as base64 and the engine decodes them as a load does: a page without a
    // charset takes the default encoding, unless the engine guessed another one from bytes
    // that are plain ASCII (for those any guess gives the same text). document.open() keeps
    // the address and adds no history entry; the parser sees the text as a load does (no
    // doctype: the same quirks mode). The scroll position stays where the user left it.
    static const QString script = QStringLiteral(
        "(function (data, fallback) {"
        "  if (document.contentType !== 'text/html') return false;"
        "  var raw = atob(data);"
        "  var bytes = new Uint8Array(raw.length), ascii = true;"
        "  for (var i = 0; i < raw.length; ++i) {"
        "    bytes[i] = raw.charCodeAt(i);"
        "    if (bytes[i] > 127) ascii = false;"
        "  }"
        "  var shown = new TextDecoder(document.characterSet);"
        "  if (!ascii && shown.encoding !== new TextDecoder(fallback).encoding) return false;"
        "  var text = shown.decode(bytes);"
        "  var x = window.scrollX, y = window.scrollY;"
        "  document.open();"
        "  document.write(text);"
        "  document.close();"
        "  window.scrollTo(x, y);"
        "  return true;"
        "})('%1', '%2')");
    page->runJavaScript(
        script.arg(QString::fromLatin1(bytes.toBase64()), defaultEncoding),
        [done = std::move(done)](const QVariant &result) { done(result.toBool()); });
}

} // namespace PageInPlace
