#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

// The analysis date of a project file. Files travel between systems whose short date
// formats differ, so the date is written with numbers only and read in the forms that
// other systems wrote.
namespace ProjectFile {

// The format a date is written in: the short date format with a four-digit year. Where
// the format names the month or the weekday, the day, the month's number and the year are
// written in the format's order, separated by "/" (15 Nov 2027 under "d MMM yyyy" is
// 15/11/2027).
QString writtenDateFormat(const QString &shortDate);

// The date as a file holds it, in ASCII digits whatever the locale's digits.
QString writeDate(const QDate &date, const QString &shortDate);

// Reads a date written under the given short date format or, failing that, its four-digit
// variant, ISO yyyy-MM-dd and a few common numeric forms, or a date with the month's name
// in English or in the system's language. Two-digit years fall in 1930-2029. Invalid when
// nothing fits.
QDate parseDate(const QString &text, const QString &shortDate);

// A day, a month named in one of the languages (long or short name, any letter case) and a
// year, in any order and with any separators but letters: "15 Nov 2027", "November 15,
// 2027", "15. Nov. 2027". Invalid when the text is not such a date.
QDate parseNamedMonth(const QString &text, const QList<QLocale> &languages);

} // namespace ProjectFile
