#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

// The analysis date of a project file. Files travel between systems whose short date
// formats differ, so the date is written with numbers only and read in the forms that
// other systems wrote.
namespace ProjectFile {

// The first and last dates a project can hold: those the date picker can show. A file's
// date outside them is no date the program can keep.
QDate firstDate();
QDate lastDate();

// The format a date is written in, always numbers in ASCII digits with a four-digit year:
// - a numeric format of day, month and year with one ASCII separator is written as it
//   stands ("M/d/yy" gives 11/15/2027, "yyyy/M/d" 2027/11/15);
// - a format that names the month fixes no order of numbers: year, month and day with "/"
//   (2027/11/15), which every reader takes the same way;
// - any other format (marks, spaces, literals, a weekday) gives its day, month and year in
//   its order with its first ASCII separator, else "/" ("yy. M. d." gives 2027.11.15,
//   "d.MM.yy 'г'." 15.11.2027, "d/M/yyyy" with U+200F marks 15/11/2027).
QString writtenDateFormat(const QString &shortDate);

// The date as a file holds it, in ASCII digits whatever the locale's digits.
QString writeDate(const QDate &date, const QString &shortDate);

// Reads a date written under the given short date format or, failing that, its four-digit
// variant, ISO yyyy-MM-dd and a few common numeric forms, or a date with the month's name
// in English or in the system's language. Two-digit years fall in 1930-2029. Invalid when
// nothing fits or the date lies outside firstDate() to lastDate().
QDate parseDate(const QString &text, const QString &shortDate);

// A day, a month named in one of the languages (long or short name, any letter case) and a
// year, in any order and with any separators but letters: "15 Nov 2027", "November 15,
// 2027", "15. Nov. 2027". Invalid when the text is not such a date.
QDate parseNamedMonth(const QString &text, const QList<QLocale> &languages);

} // namespace ProjectFile
