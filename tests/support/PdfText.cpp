/*
 * Reads a PDF's text two ways for tests. One runs the external pdftotext tool. The other is a
 * byte-level parser that finds objects by their "n 0 obj" markers, inflates FlateDecode streams
 * and collects the destination strings of ToUnicode CMaps. fonts() walks every font dictionary,
 * resolving ToUnicode, FontDescriptor (directly or through the first DescendantFonts entry) and
 * the embedded font file. glyphText() instead inflates every stream and keeps those that hold a
 * CMap.
 */
#include "support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cctype>

namespace PdfText {

namespace {

// A zlib stream (FlateDecode); empty for anything else, such as a JPEG picture.
QByteArray inflate(const QByteArray &data) {
    // The zlib header check: the first byte is 0x78, and both bytes read big-endian are a multiple
    // of 31; 0x78 0x9C gives 30876 = 31 × 996.
    if (data.size() < 2 || quint8(data[0]) != 0x78 ||
        ((quint8(data[0]) << 8) | quint8(data[1])) % 31 != 0)
        return {};
    // qUncompress wants the size first; it grows its buffer when the guess is short.
    QByteArray sized(4, '\0');
    // The guess is eight times the compressed size, written big-endian: 100 bytes give 800, stored
    // as 00 00 03 20.
    const quint32 guess = quint32(data.size()) * 8;
    for (int i = 0; i < 4; ++i)
        sized[i] = char(guess >> (24 - 8 * i));
    return qUncompress(sized + data);
}

QString utf16(const QByteArray &hex) {
    const QByteArray bytes = QByteArray::fromHex(hex);
    QString text;
    // Pairs of bytes form big-endian UTF-16 units, so "0041" gives "A". An odd trailing byte is
    // dropped, and a surrogate pair arrives as two units that join into one character.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t((quint8(bytes[i]) << 8) | quint8(bytes[i + 1])));
    return text;
}

// The destinations of a ToUnicode map's bfchar and bfrange entries.
QString mapText(const QByteArray &cmap) {
    QString text;
    static const QRegularExpression section(QStringLiteral("begin(bfchar|bfrange)(.*?)end\\1"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // Tokens are hex strings with their angle brackets, or the lone brackets that open and close a
    // bfrange's array of destinations.
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]*)>|\\[|\\]"));
    const QString source = QString::fromLatin1(cmap);
    for (const auto &s : section.globalMatch(source)) {
        QStringList tokens;
        for (const auto &h : hex.globalMatch(s.captured(2)))
            tokens << h.captured(0);
        const bool range = s.captured(1) == QLatin1String("bfrange");
        for (qsizetype i = 0; i < tokens.size();) {
            if (!range) {
                // A bfchar entry is a source and destination pair, and only the destination is
                // kept: <01> <0041> adds "A".
                text += utf16(tokens.value(i + 1).mid(1).chopped(1).toLatin1());
                i += 2;
                continue;
            }
            // The bounds are source codes; they only count how many destinations a range without
            // an array yields.
            const uint lo = tokens.value(i).mid(1).chopped(1).toUInt(nullptr, 16);
            const uint hi = tokens.value(i + 1).mid(1).chopped(1).toUInt(nullptr, 16);
            i += 2;
            if (tokens.value(i) == QLatin1String("[")) {
                // Array form: one destination per listed entry up to the closing bracket, which
                // the ++i after the loop steps over.
                for (++i; i < tokens.size() && tokens[i] != QLatin1String("]"); ++i)
                    text += utf16(tokens[i].mid(1).chopped(1).toLatin1());
                ++i;
                continue;
            }
            // One destination for the first code, counted up for the rest.
            QString first = utf16(tokens.value(i).mid(1).chopped(1).toLatin1());
            ++i;
            // Each further code adds one to the last UTF-16 unit: <01> <03> <0041> gives "ABC".
            for (uint code = lo; code <= hi && !first.isEmpty(); ++code) {
                text += first;
                first.back() = QChar(char16_t(first.back().unicode() + 1));
            }
        }
    }
    return text;
}

// Where the body of object `number` starts ("n 0 obj" passed), or -1.
qsizetype objectAt(const QByteArray &pdf, const QByteArray &number) {
    // A match counts only where no digit comes before it, so object 2 is not found inside "12 0
    // obj". Only generation 0 is searched for.
    const QByteArray mark = number + " 0 obj";
    for (qsizetype at = pdf.indexOf(mark); at >= 0; at = pdf.indexOf(mark, at + 1))
        if (at == 0 || !std::isdigit(static_cast<unsigned char>(pdf[at - 1])))
            return at + mark.size();
    return -1;
}

// The dictionary of object `number`, up to its stream or its end.
QByteArray objectHead(const QByteArray &pdf, const QByteArray &number) {
    const qsizetype at = objectAt(pdf, number);
    if (at < 0)
        return {};
    // The head stops at whichever comes first, "stream" or "endobj", so a stream's bytes never
    // enter the dictionary text.
    qsizetype end = pdf.indexOf("endobj", at);
    const qsizetype stream = pdf.indexOf("stream", at);
    if (stream >= 0 && stream < end)
        end = stream;
    return pdf.mid(at, end - at);
}

// The decoded stream of object `number`.
QByteArray objectStream(const QByteArray &pdf, const QByteArray &number) {
    const QByteArray head = objectHead(pdf, number);
    // The stream keyword must stand right after the dictionary.
    qsizetype start = objectAt(pdf, number) + head.size();
    if (head.isEmpty() || !pdf.mid(start, 6).startsWith("stream"))
        return {};
    start += 6;
    // The keyword is followed by CR LF or by LF alone; either end-of-line is skipped.
    if (pdf.mid(start, 1) == "\r")
        ++start;
    if (pdf.mid(start, 1) == "\n")
        ++start;
    const qsizetype end = pdf.indexOf("endstream", start);
    const QByteArray raw = pdf.mid(start, end - start);
    // Only FlateDecode is decoded. Other streams come back raw.
    return head.contains("/FlateDecode") ? inflate(raw) : raw;
}

// The object a key of a dictionary refers to ("/Key 12 0 R"), or its first one in an array.
QByteArray reference(const QByteArray &dict, const char *key) {
    // An optional "[" lets "/DescendantFonts [15 0 R]" give 15; only generation-0 references
    // match.
    const QRegularExpression ref(
        QStringLiteral("/%1\\s*\\[?\\s*(\\d+) 0 R").arg(QLatin1String(key)));
    return ref.match(QString::fromLatin1(dict)).captured(1).toLatin1();
}

} // namespace

QList<Font> fonts(const QByteArray &pdf) {
    QList<Font> found;
    // The non-digit before the number keeps "12 0 obj" from also matching as object 2.
    static const QRegularExpression object(QStringLiteral("(?:^|[^0-9])(\\d+) 0 obj"));
    static const QRegularExpression baseFont(
        QStringLiteral("/BaseFont\\s*/(?:[A-Z]{6}\\+)?([^\\s/<>\\[\\]()]+)"));
    const QString text = QString::fromLatin1(pdf);
    for (const auto &m : object.globalMatch(text)) {
        const QByteArray head = objectHead(pdf, m.captured(1).toLatin1());
        if (!head.contains("/Type /Font") && !head.contains("/Type/Font"))
            continue;
        // Skipped, so each Type0 font appears once, with its descriptor reached through
        // DescendantFonts below.
        if (head.contains("/CIDFontType")) // the descendant of a Type0 font
            continue;
        Font font;
        font.name = baseFont.match(QString::fromLatin1(head)).captured(1);
        const QByteArray toUnicode = reference(head, "ToUnicode");
        if (!toUnicode.isEmpty())
            font.text = mapText(objectStream(pdf, toUnicode));
        QByteArray descriptor = reference(head, "FontDescriptor");
        if (descriptor.isEmpty()) {
            const QByteArray descendant = reference(head, "DescendantFonts");
            if (!descendant.isEmpty())
                descriptor = reference(objectHead(pdf, descendant), "FontDescriptor");
        }
        if (!descriptor.isEmpty()) {
            const QByteArray head = objectHead(pdf, descriptor);
            // The first font file found in this order is kept.
            for (const char *key : {"FontFile2", "FontFile3", "FontFile"}) {
                const QByteArray file = reference(head, key);
                if (!file.isEmpty()) {
                    font.program = objectStream(pdf, file);
                    break;
                }
            }
        }
        found << font;
    }
    return found;
}

QString extract(const QString &pdfPath, QString *error) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        *error = QStringLiteral("pdftotext (poppler-utils) is not installed");
        return {};
    }
    QProcess process;
    // -raw keeps the text in content-stream order, and "-" sends it to standard output, which is
    // read after the process ends.
    process.start(tool, {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                         pdfPath, QStringLiteral("-")});
    // A timeout, a crash and a non-zero exit all count as failure, and the tool's standard error
    // becomes the reason.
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
        // The search for "stream" also finds the tail of each "endstream"; this skips past it.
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
        // Every stream is tried as zlib; others come back empty. Only those holding "begincmap"
        // are read as maps.
        const QByteArray plain = inflate(pdf.mid(start, end - start));
        if (plain.contains("begincmap"))
            text += mapText(plain);
        // Resumes after the nine bytes of "endstream".
        at = end + 9;
    }
    return text;
}

} // namespace PdfText
