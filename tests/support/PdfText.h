#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The text a reader takes from a printed PDF file.
namespace PdfText {

// The text poppler's pdftotext extracts, in the order the pages draw it. Empty, with the
// reason in *error, when the tool is missing or fails.
QString extract(const QString &pdfPath, QString *error);

// Every character that the fonts' ToUnicode maps give their glyphs: what a reader copies for
// a glyph where the page names no other text for it.
QString glyphText(const QByteArray &pdf);

// A font of the file: its name without the subset's tag ("ABCDEF+"), the text its ToUnicode
// map gives its glyphs, and its embedded font program (empty where it has none).
struct Font {
    QString name;
    QString text;
    QByteArray program;
};
QList<Font> fonts(const QByteArray &pdf);

} // namespace PdfText
