#include "platform/CodePage.h"

#include "platform/Edition.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace CodePage {
namespace {

const char *codecName(Page page) {
    // "CP950" decodes wrongly in Qt's ICU backend; "windows-950" is the right name.
    return page == Page::Big5 ? "windows-950" : "windows-1252";
}

// The index of the first character of text that the code page cannot hold, text holding one:
// the shortest prefix that fails to encode ends with it. A surrogate pair counts as one
// character, at the index of its first half.
qsizetype firstUnencodable(const QString &text, Page page) {
    qsizetype good = 0;          // a prefix this long encodes
    qsizetype bad = text.size(); // a prefix this long does not
    while (bad - good > 1) {
        const qsizetype mid = good + (bad - good) / 2;
        QStringEncoder encoder(codecName(page));
        const QByteArray prefix = encoder.encode(QStringView(text).left(mid));
        (encoder.hasError() ? bad : good) = mid;
    }
    // An unpaired or unheld surrogate half is found once the character after it is seen.
    if (bad >= 2 && text.at(bad - 2).isHighSurrogate())
        return bad - 2;
    return bad - 1;
}

} // namespace

Page current() {
    return Editions::isEnglish() ? Page::Latin1252 : Page::Big5;
}

QString decode(const QByteArray &bytes, Page page) {
    QStringDecoder decoder(codecName(page));
    return decoder.decode(bytes);
}

QString decode(const QByteArray &bytes) {
    return decode(bytes, current());
}

bool encode(const QString &text, Page page, QByteArray &out, qsizetype *firstBad) {
    QStringEncoder encoder(codecName(page));
    out = encoder.encode(text);
    if (!encoder.hasError())
        return true;
    // Only a text that does not fit pays for the search.
    const qsizetype bad = firstUnencodable(text, page);
    QStringEncoder head(codecName(page));
    out = head.encode(QStringView(text).left(bad));
    if (firstBad)
        *firstBad = bad;
    return false;
}

bool encode(const QString &text, QByteArray &out, qsizetype *firstBad) {
    return encode(text, current(), out, firstBad);
}

bool canEncode(const QString &text) {
    QByteArray ignored;
    return encode(text, ignored);
}

} // namespace CodePage
