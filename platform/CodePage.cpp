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

// True when text[from, to) holds a character the code page cannot hold. from never splits a
// surrogate pair: a pair cut there is taken whole.
bool fails(const QString &text, Page page, qsizetype from, qsizetype to) {
    if (from > 0 && text.at(from - 1).isHighSurrogate())
        --from;
    QStringEncoder encoder(codecName(page));
    const QByteArray piece = encoder.encode(QStringView(text).sliced(from, to - from));
    return encoder.hasError();
}

// The index of the first character of text that the code page cannot hold, text holding one:
// the shortest prefix that fails to encode ends with it. The search runs forward in growing
// steps, then halves the last step, so that it costs about the length up to that character.
// A surrogate pair counts as one character, at the index of its first half.
qsizetype firstUnencodable(const QString &text, Page page) {
    qsizetype good = 0;          // text[0, good) encodes
    qsizetype bad = text.size(); // text[0, bad) does not
    for (qsizetype step = 64; good + step < bad; step *= 2) {
        if (fails(text, page, good, good + step)) {
            bad = good + step;
            break;
        }
        good += step;
    }
    while (bad - good > 1) {
        const qsizetype mid = good + (bad - good) / 2;
        if (fails(text, page, good, mid))
            bad = mid;
        else
            good = mid;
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
