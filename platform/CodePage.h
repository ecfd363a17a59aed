#pragma once

#include <QByteArray>
#include <QString>

// 8-bit text of the edition: CP950 (Big5) for the Chinese edition, CP1252 for the English.
namespace CodePage {

enum class Page { Big5, Latin1252 };

// The code page of the running edition.
Page current();

QString decode(const QByteArray &bytes, Page page);
QString decode(const QByteArray &bytes);

// Encodes text; returns false (and leaves out nothing silently) when a character cannot
// be held by the code page. firstBad receives the index of the first such character, and
// out then holds the characters before it.
bool encode(const QString &text, Page page, QByteArray &out, qsizetype *firstBad = nullptr);
bool encode(const QString &text, QByteArray &out, qsizetype *firstBad = nullptr);

// The index of the first character from index from on that the code page cannot hold (a
// surrogate pair counts as one, at its first half), or -1 when it holds them all.
qsizetype firstUnencodable(const QString &text, Page page, qsizetype from = 0);

// True when every character of text can be held by the edition's code page.
bool canEncode(const QString &text);

} // namespace CodePage
