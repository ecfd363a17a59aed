/*
 * Builds the HTML text of the analysis reports and writes it to the temporary folder. Callers
 * append pieces to a PageText: ReportHead first, then tables made of tableStart, sectionHeading or
 * the cell helpers, and tableEnd, while addProjectData adds one whole table. Values from controls
 * pass through escape; labels and titles are fixed page text and go in as they are. write encodes
 * the finished text in the current code page, with a numeric reference for each character it
 * cannot hold, and hands the bytes to SaveFile. ReportFiles keeps a process-wide table from path
 * to owner so that claim gives each owner its own file and release frees its names again.
 */
#include "analysis/HtmlReport.h"

#include "platform/Edition.h"
#include "platform/Paths.h"
#include "platform/SaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace HtmlReport {
namespace {

// Every literal in this file goes through here, so the non-ASCII label bytes are read as UTF-8.
QString u(const char *utf8) {
    return QString::fromUtf8(utf8);
}

// Fixed page text of the running edition.
QString pick(const char *chinese, const char *english) {
    // Editions::isEnglish is asked on each call, so the text follows the edition at the moment the
    // page is built.
    return u(Editions::isEnglish() ? english : chinese);
}

} // namespace

// The digits are not padded, so different times can give one name: 10:02:03 gives "3"+"2"+"10" and
// 00:21:03 gives "3"+"21"+"0", both "3210.htm". ReportFiles::claim keeps such owners apart with
// suffixes.
QString fileName(const QTime &time) {
    return QString::number(time.second()) + QString::number(time.minute()) +
           QString::number(time.hour()) + QStringLiteral(".htm");
}

QString address(const QString &path) {
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

// This is a single pass. The output is reserved at the input size because most characters are
// copied unchanged and the references only make it longer. Apostrophes stay as they are, so the
// result fits element text and double-quoted attributes.
QString escape(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A lineBreaks of 0 joins the next piece directly to this one.
void PageText::add(const QString &piece, int lineBreaks) {
    text_ += piece;
    text_ += QString(lineBreaks, QLatin1Char('\n'));
}

// The first piece opens html, body and a borderless head table, with the watermark image
// positioned absolutely behind the content at z-index -5. The second piece adds the title row with
// the logo at its right and closes that table. html and body are not closed here.
void ReportHead(PageText &page, const QString &title, const QString &watermarkPath,
                const QString &logoPath) {
    page.add(u("<html><style>table{font:12pt 標楷體}</style><body><img id=\"layer\" src=\"") +
             escape(watermarkPath) +
             u("\" style=\"position:absolute;filter:alpha(opacity=35);   left:80; "
               "top:300;z-index:-5\" name=\"layer\" width=\"510\" height=\"250\" ><table "
               "border=\"0\" cellspacing=0 cellpadding=4>"));
    page.add(u("<tr><th width=900 align=\"center\" colspan=3>") + QString(6, QLatin1Char('\t')) +
                 title +
                 u("</th><td witdth=100 align=\"right\"><img height=\"25\" width=\"29\" src=\"") +
                 escape(logoPath) + u("\"></td></tr></table>"),
             2);
}

QString tableStart() {
    return u("<table align=\"center\" border=\"2\" cellspacing=1 cellpadding=4>");
}

QString tableEnd() {
    return u("</table>");
}

QString sectionHeading(const QString &heading) {
    return u("<tr><th align=\"left\" colspan=6>") + heading + u("</th></tr>");
}

// Row::Starts opens a new tr. The closing string decides whether the row ends ("</td></tr>") or
// another pair follows on the same row ("</td>"), as addProjectData alternates them.
QString projectCell(Row row, const QString &label, const QString &value, const QString &closing) {
    return (row == Row::Starts ? u("<tr>") : QString()) + u("<td width=150 align=\"center\">") +
           label + u("</td><td width=300>") + escape(value) + closing;
}

// form changes only the order in which the value cell's two attributes are written, not their
// values.
QString dataCell(Row row, const QString &label, const QString &value, const QString &closing,
                 ValueCell form) {
    return (row == Row::Starts ? u("<tr>") : QString()) + u("<td width=300 align=\"center\">") +
           label +
           (form == ValueCell::WidthFirst ? u("</td><td width=150 align=\"center\">")
                                          : u("</td><td align=\"center\" width=150>")) +
           escape(value) + closing;
}

QString analysisTitle() {
    return pick("QRN RUVA Vantora服務分析", "QRN RUVA Vantora Operational Analysis");
}

// The pairs go two to a row, a Starts pair on the left and a Continues pair on the right. That
// gives four such rows plus the full-width abstract, nine pairs in all, under a four-column title
// row.
void addProjectData(PageText &page, const ProjectDataTexts &t) {
    const QString dashes(16, QLatin1Char('-'));
    page.add(tableStart());
    // The title spans all four columns (two pairs) and is framed by sixteen dashes on each side.
    // It follows five literal tabs and is followed by two line breaks.
    page.add(u("<tr><th align=\"center\" colspan=4>") + QString(5, QLatin1Char('\t')) + dashes +
                 escape(t.panel_title) + dashes + u("</th></tr>"),
             2);
    const QString cellEnd = u("</td>");
    const QString rowEnd = u("</td></tr>");
    page.add(projectCell(Row::Starts, pick("分析人員：", "Analyst："), t.edt_anaman, cellEnd));
    page.add(projectCell(Row::Continues, pick("路線/方向：", "Street Name/Direction："), t.edt_FD,
                         rowEnd));
    page.add(projectCell(Row::Starts, pick("機關/公司：", "Agency or Company："), t.edt_compan,
                         cellEnd));
    page.add(projectCell(Row::Continues, pick("起/迄：", "From/To："), t.edt_OD, rowEnd));
    page.add(projectCell(Row::Starts, pick("業主：", "Client："), t.edt_jurisdict, cellEnd));
    page.add(projectCell(Row::Continues, pick("分析時間：", "Date Performed："), t.DateTimePicker,
                         rowEnd));
    page.add(projectCell(Row::Starts, pick("分析時段：", "Analysis Time Period："), t.edt_anatime,
                         cellEnd));
    page.add(projectCell(Row::Continues, pick("分析年期：", "Analysis Target Year："),
                         t.edt_anayear, rowEnd));
    // The abstract spans the row: its value cell is "colspan=3" instead of "width=300".
    page.add(u("<tr><td width=150 align=\"center\">") + pick("計畫概述：", "Project Abstract：") +
             u("</td><td colspan=3>") + escape(t.edt_prodescript) + rowEnd);
    page.add(tableEnd());
}

// The whole page is tried in one call first and is scanned only when that fails. For example, with
// a code page that lacks "€" (U+20AC), "a€b" becomes the bytes of "a", then "&#8364;", then the
// bytes of "b".
QByteArray encode(const QString &page, CodePage::Page codePage) {
    QByteArray out;
    if (CodePage::encode(page, codePage, out))
        return out;
    // Runs the code page holds, each followed by one character as a reference to its code
    // point (a surrogate pair counts as one).
    out.clear();
    QByteArray run;
    for (qsizetype start = 0; start < page.size();) {
        // A negative result means everything from start on can be encoded, so the last run reaches
        // the end of the page and the loop stops.
        const qsizetype at = CodePage::firstUnencodable(page, codePage, start);
        const qsizetype end = at < 0 ? page.size() : at;
        CodePage::encode(page.sliced(start, end - start), codePage, run);
        out += run;
        if (at < 0)
            break;
        // A high surrogate followed by a low one forms one code point: U+1F600, stored as D83D
        // DE00, gives "&#128512;" and start moves on by 2. An unpaired surrogate is referenced as
        // its own 16-bit value, and start moves on by 1.
        char32_t code = page.at(at).unicode();
        qsizetype len = 1;
        if (page.at(at).isHighSurrogate() && at + 1 < page.size() &&
            page.at(at + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(page.at(at), page.at(at + 1));
            len = 2;
        }
        out += "&#" + QByteArray::number(uint(code)) + ';';
        start = at + len;
    }
    return out;
}

// SaveFile::writeTemporary returns an empty reason on success. On failure the message shows the
// path with native separators, for example backslashes on Windows.
bool write(const QString &path, const QString &page, QString *error) {
    const QString reason = SaveFile::writeTemporary(path, encode(page, CodePage::current()));
    if (reason.isEmpty())
        return true;
    if (error)
        *error = QCoreApplication::translate("HtmlReport", "無法寫入報表 %1：%2")
                     .arg(QDir::toNativeSeparators(path), reason);
    return false;
}

} // namespace HtmlReport

// The table is a function-local static, built on first use. It maps a full path to the owner
// pointer, which is only ever compared and never dereferenced here.
QHash<QString, const void *> &ReportFiles::owners() {
    static QHash<QString, const void *> table;
    return table;
}

ReportFiles::Clock &ReportFiles::clock() {
    static Clock clock;
    return clock;
}

void ReportFiles::setClock(Clock clock) {
    ReportFiles::clock() = std::move(clock);
}

// An empty std::function tests false, so without setClock the system's local time is used.
QTime ReportFiles::now() {
    return clock() ? clock()() : QTime::currentTime();
}

// The loop tries the plain name, then stem_2, stem_3, and so on. A path held by another owner is
// skipped. A path held by this owner is reused and emptied. An unheld path is taken only if
// createTemporary does not report it taken. For example, at 09:05:07, with "759.htm" held by
// another window, the next try is "759_2.htm". The loop has no bound: it ends at the first path
// that is this owner's or free.
QString ReportFiles::claim(const void *owner, const QTime &time) {
    const QString name = HtmlReport::fileName(time);
    // The plain name always ends in ".htm", so dropping 4 characters leaves "759" for "759.htm".
    const QString stem = name.chopped(4);
    QString path;
    for (int n = 1;; ++n) {
        path =
            Paths::tempFolder() +
            (n == 1 ? name : stem + QLatin1Char('_') + QString::number(n) + QStringLiteral(".htm"));
        // A name is free when no owner of this program holds it and nothing stands under it:
        // the file is made only where no file is, so another program's is never taken.
        const auto held = owners().constFind(path);
        if (held != owners().cend()) {
            if (held.value() != owner)
                continue;
            // Emptied; a failure here shows when the report is written.
            SaveFile::writeTemporary(path, QByteArray());
            break;
        }
        bool taken = false;
        // A failure other than a taken name shows when the report is written.
        SaveFile::createTemporary(path, &taken);
        if (!taken)
            break;
    }
    // For a path this owner already held, the entry is written again with the same value.
    owners().insert(path, owner);
    return path;
}

void ReportFiles::release(const void *owner) {
    // Every entry of owner goes, so an owner that claimed several paths frees all of them at once.
    owners().removeIf([owner](const auto &entry) { return entry.value() == owner; });
}

// A path never claimed, or already released, gives nullptr.
const void *ReportFiles::ownerOf(const QString &path) {
    return owners().value(path, nullptr);
}
