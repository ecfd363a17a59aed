#include "app/ProjectDate.h"

#include <QStringList>

#include <algorithm>

namespace ProjectFile {
namespace {

// Replaces every year token of a date format that is not four digits long by "yyyy".
// Quoted literals are left alone.
QString widenYear(const QString &format) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            out += c;
            ++i;
            continue;
        }
        if (!quoted && c == QLatin1Char('y')) {
            qsizetype run = 0;
            while (i + run < format.size() && format.at(i + run) == QLatin1Char('y'))
                ++run;
            out += run == 4 ? format.mid(i, run) : QStringLiteral("yyyy");
            i += run;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// "dd" -> "d" and "MM" -> "M" outside quotes, so one or two digits are accepted.
QString relaxDayMonth(const QString &format) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && (c == QLatin1Char('d') || c == QLatin1Char('M'))) {
            qsizetype run = 0;
            while (i + run < format.size() && format.at(i + run) == c)
                ++run;
            out += run == 2 ? QString(c) : format.mid(i, run);
            i += run;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

bool hasShortYear(const QString &format) {
    return widenYear(format) != format;
}

// The day, month and year tokens of a format in their order ("d", "MMM", "yy"); quoted
// literals and separators left out.
QStringList fieldTokens(const QString &format) {
    QStringList out;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype close = format.indexOf(QLatin1Char('\''), i + 1);
            i = close < 0 ? format.size() : close + 1;
            continue;
        }
        if (c != QLatin1Char('d') && c != QLatin1Char('M') && c != QLatin1Char('y')) {
            ++i;
            continue;
        }
        qsizetype run = 0;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        out << format.mid(i, run);
        i += run;
    }
    return out;
}

// The date of a text left over once a month's name was taken out of it: a day and a year,
// digits only, separated by anything but letters.
QDate dayAndYear(const QString &rest, int month) {
    QStringList numbers;
    QString digits;
    for (const QChar c : rest) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
            continue;
        }
        if (c.isLetter())
            return {};
        if (!digits.isEmpty())
            numbers << digits;
        digits.clear();
    }
    if (!digits.isEmpty())
        numbers << digits;
    if (numbers.size() != 2)
        return {};
    // The year is the number of three or four digits, else the second (two digits).
    const bool firstIsYear = numbers.at(0).size() > 2;
    const QString &day = firstIsYear ? numbers.at(1) : numbers.at(0);
    const QString &year = firstIsYear ? numbers.at(0) : numbers.at(1);
    if (day.size() > 2 || year.size() > 4)
        return {};
    int y = year.toInt();
    if (year.size() <= 2)
        y += y < 30 ? 2000 : 1900;
    return QDate(y, month, day.toInt());
}

} // namespace

QString writtenDateFormat(const QString &shortDate) {
    const QStringList fields = fieldTokens(shortDate);
    // "MMM" and "MMMM" name the month, "ddd" and "dddd" the weekday.
    const bool named = std::any_of(fields.begin(), fields.end(), [](const QString &token) {
        return token.size() > 2 && !token.startsWith(QLatin1Char('y'));
    });
    if (!named)
        return widenYear(shortDate);
    QStringList numeric;
    for (const QString &token : fields) {
        if (token.startsWith(QLatin1Char('y')))
            numeric << QStringLiteral("yyyy");
        else if (token.size() <= 2)
            numeric << token;
        else if (token.startsWith(QLatin1Char('M')))
            numeric << QStringLiteral("M");
        // A weekday's name ("ddd", "dddd") is left out.
    }
    return numeric.join(QLatin1Char('/'));
}

QString writeDate(const QDate &date, const QString &shortDate) {
    return QLocale::c().toString(date, writtenDateFormat(shortDate));
}

QDate parseDate(const QString &text, const QString &shortDate) {
    const QString t = text.trimmed();
    const QLocale locale = QLocale::system();
    const QString wide = widenYear(shortDate);
    const QString written = writtenDateFormat(shortDate);
    QStringList own = {shortDate, wide, relaxDayMonth(wide), written, relaxDayMonth(written)};
    own.removeDuplicates();
    for (const QString &f : own) {
        QDate d = locale.toDate(t, f);
        if (!d.isValid())
            d = QDate::fromString(t, f);
        if (d.isValid()) {
            // Qt reads a two-digit year as 19xx; use the 1930-2029 window instead.
            if (hasShortYear(f) && d.year() < 1930)
                d = d.addYears(100);
            return d;
        }
    }
    static const QStringList common = {
        QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy.M.d"),
        QStringLiteral("d/M/yyyy"), QStringLiteral("M/d/yyyy"), QStringLiteral("d.M.yyyy"),
        QStringLiteral("d-M-yyyy"),
    };
    for (const QString &f : common) {
        const QDate d = QDate::fromString(t, f);
        if (d.isValid())
            return d;
    }
    return parseNamedMonth(t, {QLocale::c(), locale});
}

QDate parseNamedMonth(const QString &text, const QList<QLocale> &languages) {
    // "15 September 2027" and its kin are short; a longer text is no such date.
    if (text.size() > 64)
        return {};
    struct Name {
        QString text;
        int month;
    };
    QList<Name> names;
    for (const QLocale &language : languages) {
        for (int m = 1; m <= 12; ++m) {
            for (QString name : {language.monthName(m, QLocale::LongFormat),
                                 language.monthName(m, QLocale::ShortFormat),
                                 language.standaloneMonthName(m, QLocale::LongFormat),
                                 language.standaloneMonthName(m, QLocale::ShortFormat)}) {
                name = name.toLower();
                // "Nov." is also written without its point; the point is then a separator.
                if (name.endsWith(QLatin1Char('.')))
                    name.chop(1);
                if (!name.isEmpty())
                    names.append({name, m});
            }
        }
    }
    // "november" before "nov", "11月" before "1月".
    std::stable_sort(names.begin(), names.end(),
                     [](const Name &a, const Name &b) { return a.text.size() > b.text.size(); });
    const QString t = text.toLower();
    for (const Name &name : names) {
        for (qsizetype at = t.indexOf(name.text); at >= 0; at = t.indexOf(name.text, at + 1)) {
            const qsizetype end = at + name.text.size();
            if ((at > 0 && t.at(at - 1).isLetterOrNumber()) ||
                (end < t.size() && t.at(end).isLetterOrNumber()))
                continue; // part of a longer word or number
            return dayAndYear(t.left(at) + QLatin1Char(' ') + t.mid(end), name.month);
        }
    }
    return {};
}

} // namespace ProjectFile
