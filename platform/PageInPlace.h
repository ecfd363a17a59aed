#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QWebEnginePage;

// Replaces the HTML document a page shows with new bytes of the same file, in place: the
// page keeps its address and its history. Much quicker than loading the file again, which
// builds a new document in the engine.
namespace PageInPlace {

// done(true) once the page holds the new document, parsed as a load of the file parses it.
// done(false) when only a load can show the bytes as a load would: the page shows no HTML
// document (a folder listing, a picture, an error), or the engine guessed the shown
// document's character set where the new bytes need the default one (defaultEncoding).
void replace(QWebEnginePage *page, const QByteArray &bytes, const QString &defaultEncoding,
             std::function<void(bool)> done);

} // namespace PageInPlace
