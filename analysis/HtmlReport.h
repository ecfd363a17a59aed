#pragma once

#include "platform/CodePage.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTime>

#include <functional>

// What every HTML report shares: the file's name and owner, the page head, the escaping
// of control texts, the table pieces, and writing the page in the edition's code page.
namespace HtmlReport {

// The report's file name for a local time: second, minute and hour, unpadded, ".htm"
// (09:05:07 gives "759.htm").
QString fileName(const QTime &time);

// The address that shows a report file in the browser control: a valid file URL on every
// platform ("file:///tmp/..." on Linux, "file:///C:/..." on Windows), spaces and other
// reserved characters percent-encoded.
QString address(const QString &path);

// A control text as it must stand in the page: & < > " as character references.
QString escape(const QString &text);

// The page, piece by piece; each piece is followed by its line breaks.
class PageText {
public:
    void add(const QString &piece, int lineBreaks = 1);
    const QString &text() const { return text_; }

private:
    QString text_;
};

// The two pieces that open every report. The picture paths are escaped; the title is
// written as given (it is fixed page text).
void ReportHead(PageText &page, const QString &title, const QString &watermarkPath,
                const QString &logoPath);

enum class Row { Starts, Continues };
// The value cell's attributes: "width=150 align=..." or "align=... width=150".
enum class ValueCell { WidthFirst, AlignFirst };

QString tableStart();
QString tableEnd();
QString sectionHeading(const QString &heading);
// A project-data pair: label cell 150 wide, value cell 300 wide; value is escaped.
QString projectCell(Row row, const QString &label, const QString &value, const QString &closing);
// A data pair: label cell 300 wide, value cell 150 wide; value is escaped. The closing
// carries the unit, if any, after ten blanks.
QString dataCell(Row row, const QString &label, const QString &value, const QString &closing,
                 ValueCell form = ValueCell::WidthFirst);

// The title of the analysis reports (operational and planning) in the running edition.
QString analysisTitle();

// The project data as the analysis windows show them; members are named after the fields.
struct ProjectDataTexts {
    QString panel_title;
    QString edt_anaman;
    QString edt_FD;
    QString edt_compan;
    QString edt_OD;
    QString edt_jurisdict;
    QString DateTimePicker; // the date in the system's short date format
    QString edt_anatime;
    QString edt_anayear;
    QString edt_prodescript;
};

// The project-data table of both analysis reports: table start, title row, the nine
// pairs, table end. Labels in the running edition.
void addProjectData(PageText &page, const ProjectDataTexts &texts);

// The page as bytes of the code page. A character the code page cannot hold is written
// as a numeric character reference (&#NNNN;), so it still shows exactly as typed.
QByteArray encode(const QString &page, CodePage::Page codePage);

// Replaces the file at path with the page in the running edition's code page. Returns
// false when the file cannot be written; the file is then left as it was and error, when
// given, holds the message naming the file and the system's reason.
bool write(const QString &path, const QString &page, QString *error = nullptr);

} // namespace HtmlReport

// Which report file belongs to whom, process-wide. A window (or the comparison dialog)
// claims its file when it makes it and releases it when it closes, so that two owners whose
// times give the same digits never share, overwrite or delete one file. User-interface thread
// only.
class ReportFiles {
public:
    // The local time that names new report files; an empty clock is the system's. Tests
    // hand in their own, so that two reports fall in one second or in two as they need.
    using Clock = std::function<QTime()>;
    static void setClock(Clock clock);
    static QTime now();

    // The report path for owner at the given local time, in the temporary folder, created
    // empty (an existing file of the owner's is emptied). The plain name is used unless
    // another owner holds it or a file stands under it (another program's, such as the other
    // edition's); then a suffix ("759_2.htm", ...) keeps the files apart.
    static QString claim(const void *owner, const QTime &time = now());
    // Forgets every file of owner; the names can be claimed again. Deleting the file is the
    // owner's business.
    static void release(const void *owner);
    // The owner of a path, or nullptr.
    static const void *ownerOf(const QString &path);

private:
    static QHash<QString, const void *> &owners();
    static Clock &clock();
};
