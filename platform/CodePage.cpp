#include "platform/CodePage.h"

#include "platform/Edition.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace CodePage {
namespace {

const char *codecName(Page page) {
    // "CP950" decodes wrongly in Qt's ICU backend; "windows-950" is the right name.
    return page == Page::Big5 ? "windows-950" : "windows-1252";
}

// True when text[from, to) holds a character the code page cannot hold. A surrogate half
// just before from (but not before floor) is taken along: it is judged with what follows it.
bool fails(const QString &text, Page page, qsizetype floor, qsizetype from, qsizetype to) {
    if (from > floor && text.at(from - 1).isHighSurrogate())
        --from;
    QStringEncoder encoder(codecName(page));
    const QByteArray piece = encoder.encode(QStringView(text).sliced(from, to - from));
    return encoder.hasError();
}

} // namespace

qsizetype firstUnencodable(const QString &text, Page page, qsizetype from) {
    // Both code pages hold ASCII. Past it, forward in growing steps, then halving the last
    // one: the search costs about the length up to the character it finds, and opens few
    // encoders (opening one costs more than encoding a line).
    qsizetype good = from; // text[from, good) encodes
    while (good < text.size() && text.at(good).unicode() < 0x80)
        ++good;
    qsizetype bad = -1; // text[from, bad) does not
    for (qsizetype step = 1; good < text.size(); step *= 2) {
        const qsizetype to = std::min(good + step, text.size());
        if (fails(text, page, from, good, to)) {
            bad = to;
            break;
        }
        good = to;
    }
    if (bad < 0)
        return -1;
    while (bad - good > 1) {
        const qsizetype mid = good + (bad - good) / 2;
        if (fails(text, page, from, good, mid))
            bad = mid;
        else
            good = mid;
    }
    // An unpaired or unheld surrogate half is found once the character after it is seen.
    if (bad - 2 >= from && text.at(bad - 2).isHighSurrogate())
        return bad - 2;
    return bad - 1;
}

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
    const qsizetype bad = firstUnencodable(text, page, 0);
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
