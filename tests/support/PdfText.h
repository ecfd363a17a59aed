#pragma once

#include <QByteArray>
#include <QString>

// The text a reader takes from a printed PDF file.
namespace PdfText {

// The text poppler's pdftotext extracts, in the order the pages draw it. Empty, with the
// reason in *error, when the tool is missing or fails.
QString extract(const QString &pdfPath, QString *error);

// Every character that the fonts' ToUnicode maps give their glyphs: what a reader copies for
// a glyph where the page names no other text for it.
QString glyphText(const QByteArray &pdf);

} // namespace PdfText
