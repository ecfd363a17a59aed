#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

// The analysis date of a project file. Files travel between systems whose short date
// formats differ, so the date is written in one form that every reader reads one way, and
// read in the forms that earlier versions and other systems wrote.
namespace ProjectFile {

// The first and last dates a project can hold: those the date picker can show. A file's
// date outside them is no date the program can keep.
QDate firstDate();
QDate lastDate();

// The date as a file holds it: year first with four digits, "yyyy/M/d" (2027/3/4), in ASCII
// digits, under every locale. No short date format takes a year-first text for another
// day, so a file opens as the same day wherever it is read.
QString writeDate(const QDate &date);

// Reads a project file's date, the first form that fits:
// 1. the user's short date format as it stands (a two-digit year falls in 1930-2029), then
//    with a four-digit year, then also with one or two digits for day and month;
// 2. the numbers of that format with a four-digit year, as earlier versions wrote them
//    (2027.3.4 under "yy. M. d.", 4.03.2027 under "d.MM.yy 'г'."), then also with one or
//    two digits for day and month;
// 3. year first: yyyy/M/d (what is written now), yyyy-M-d, yyyy.M.d;
// 4. d/M/yyyy, M/d/yyyy, d.M.yyyy, d-M-yyyy;
// 5. a day, a month named in English or in the system's language and a year.
// The user's own forms come first, so the user's older files, written under the user's
// format, open as they were written. Invalid when nothing fits or the date lies outside
// firstDate() to lastDate().
QDate parseDate(const QString &text, const QString &shortDate);

// A day, a month named in one of the languages (long or short name, any letter case) and a
// year, in any order and with any separators but letters: "15 Nov 2027", "November 15,
// 2027", "15. Nov. 2027". Invalid when the text is not such a date.
QDate parseNamedMonth(const QString &text, const QList<QLocale> &languages);

} // namespace ProjectFile
