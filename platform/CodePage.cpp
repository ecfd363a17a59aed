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
    // Encode character by character so the first unencodable one can be named.
    out.clear();
    QStringEncoder encoder(codecName(page));
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QByteArray piece = encoder.encode(QStringView(text).mid(i, len));
        if (encoder.hasError()) {
            if (firstBad)
                *firstBad = i;
            return false;
        }
        out += piece;
        i += len;
    }
    return true;
}

bool encode(const QString &text, QByteArray &out, qsizetype *firstBad) {
    return encode(text, current(), out, firstBad);
}

bool canEncode(const QString &text) {
    QByteArray ignored;
    return encode(text, ignored);
}

} // namespace CodePage
