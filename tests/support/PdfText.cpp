#include "support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace PdfText {

namespace {

// A zlib stream (FlateDecode); empty for anything else, such as a JPEG picture.
QByteArray inflate(const QByteArray &data) {
    if (data.size() < 2 || quint8(data[0]) != 0x78 ||
        ((quint8(data[0]) << 8) | quint8(data[1])) % 31 != 0)
        return {};
    // qUncompress wants the size first; it grows its buffer when the guess is short.
    QByteArray sized(4, '\0');
    const quint32 guess = quint32(data.size()) * 8;
    for (int i = 0; i < 4; ++i)
        sized[i] = char(guess >> (24 - 8 * i));
    return qUncompress(sized + data);
}

QString utf16(const QByteArray &hex) {
    const QByteArray bytes = QByteArray::fromHex(hex);
    QString text;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t((quint8(bytes[i]) << 8) | quint8(bytes[i + 1])));
    return text;
}

// The destinations of a ToUnicode map's bfchar and bfrange entries.
QString mapText(const QByteArray &cmap) {
    QString text;
    static const QRegularExpression section(QStringLiteral("begin(bfchar|bfrange)(.*?)end\\1"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]*)>|\\[|\\]"));
    const QString source = QString::fromLatin1(cmap);
    for (const auto &s : section.globalMatch(source)) {
        QStringList tokens;
        for (const auto &h : hex.globalMatch(s.captured(2)))
            tokens << h.captured(0);
        const bool range = s.captured(1) == QLatin1String("bfrange");
        for (qsizetype i = 0; i < tokens.size();) {
            if (!range) {
                text += utf16(tokens.value(i + 1).mid(1).chopped(1).toLatin1());
                i += 2;
                continue;
            }
            const uint lo = tokens.value(i).mid(1).chopped(1).toUInt(nullptr, 16);
            const uint hi = tokens.value(i + 1).mid(1).chopped(1).toUInt(nullptr, 16);
            i += 2;
            if (tokens.value(i) == QLatin1String("[")) {
                for (++i; i < tokens.size() && tokens[i] != QLatin1String("]"); ++i)
                    text += utf16(tokens[i].mid(1).chopped(1).toLatin1());
                ++i;
                continue;
            }
            // One destination for the first code, counted up for the rest.
            QString first = utf16(tokens.value(i).mid(1).chopped(1).toLatin1());
            ++i;
            for (uint code = lo; code <= hi && !first.isEmpty(); ++code) {
                text += first;
                first.back() = QChar(char16_t(first.back().unicode() + 1));
            }
        }
    }
    return text;
}

} // namespace

QString extract(const QString &pdfPath, QString *error) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        *error = QStringLiteral("pdftotext (poppler-utils) is not installed");
        return {};
    }
    QProcess process;
    process.start(tool, {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                         pdfPath, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error = QStringLiteral("pdftotext failed: ") +
                 QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString glyphText(const QByteArray &pdf) {
    QString text;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream", at)) >= 0) {
        if (at >= 3 && pdf.mid(at - 3, 3) == "end") {
            at += 6;
            continue;
        }
        qsizetype start = at + 6;
        if (pdf.mid(start, 1) == "\r")
            ++start;
        if (pdf.mid(start, 1) == "\n")
            ++start;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        const QByteArray plain = inflate(pdf.mid(start, end - start));
        if (plain.contains("begincmap"))
            text += mapText(plain);
        at = end + 9;
    }
    return text;
}

} // namespace PdfText
