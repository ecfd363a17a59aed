#include "app/ProjectDate.h"

#include <QStringList>

#include <algorithm>

namespace ProjectFile {
namespace {

// The form every file is written in.
const QString YearFirst = QStringLiteral("yyyy/M/d");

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

// A format split into its day, month and year tokens ("d", "MMM", "yy") and the literal
// text around them: literals[i] stands before tokens[i], the last one after the last token.
// Quoted literals are taken without their quotes.
struct Pieces {
    QStringList tokens;
    QStringList literals;
};

Pieces splitFormat(const QString &format) {
    Pieces out;
    QString literal;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype close = format.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype end = close < 0 ? format.size() : close;
            literal += format.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c != QLatin1Char('d') && c != QLatin1Char('M') && c != QLatin1Char('y')) {
            literal += c;
            ++i;
            continue;
        }
        qsizetype run = 0;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        out.literals << literal;
        out.tokens << format.mid(i, run);
        literal.clear();
        i += run;
    }
    out.literals << literal;
    return out;
}

bool isAsciiSeparator(QChar c) {
    return c.unicode() > 0x20 && c.unicode() < 0x7f && !c.isLetterOrNumber() &&
           c != QLatin1Char('\'');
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

QDate firstDate() {
    return QDate(100, 1, 1);
}

QDate lastDate() {
    return QDate(9999, 12, 31);
}

QString writeDate(const QDate &date) {
    return QLocale::c().toString(date, YearFirst);
}

namespace {

// The form earlier versions wrote a date in under the given short date format, ASCII
// digits with a four-digit year:
// - a numeric format of day, month and year with one ASCII separator as it stands ("M/d/yy"
//   gave 3/4/2027, "dd/MM/yyyy" 04/03/2027);
// - year first with "/" where the format names the month (2027/3/4);
// - otherwise its day, month and year in its order with its first ASCII separator, else "/"
//   ("yy. M. d." gave 2027.3.4, "d.MM.yy 'г'." 4.03.2027, "d/M/yyyy" with U+200F marks
//   4/3/2027).
QString formerWrittenFormat(const QString &shortDate) {
    const Pieces pieces = splitFormat(shortDate);
    QStringList numbers; // the day, month and year tokens, a weekday left out
    for (const QString &token : pieces.tokens) {
        // "MMM" and "MMMM" name the month: the numbers have no order of the user's.
        if (token.startsWith(QLatin1Char('M')) && token.size() > 2)
            return YearFirst;
        if (token.startsWith(QLatin1Char('y')) || token.size() <= 2)
            numbers << token;
    }
    const auto count = [&numbers](QLatin1Char c) {
        return std::count_if(numbers.begin(), numbers.end(),
                             [c](const QString &token) { return token.startsWith(c); });
    };
    if (numbers.size() != 3 || count(QLatin1Char('d')) != 1 || count(QLatin1Char('M')) != 1 ||
        count(QLatin1Char('y')) != 1)
        return YearFirst;
    // Numbers and one separator, nothing else: written as the user sees it.
    const QStringList &lit = pieces.literals;
    const bool plain = pieces.tokens.size() == 3 && lit.at(0).isEmpty() && lit.at(3).isEmpty() &&
                       lit.at(1).size() == 1 && lit.at(1) == lit.at(2) &&
                       isAsciiSeparator(lit.at(1).at(0));
    if (plain)
        return widenYear(shortDate);
    QChar separator = QLatin1Char('/');
    const QString between = pieces.literals.mid(1, pieces.literals.size() - 2).join(QString());
    const auto found = std::find_if(between.begin(), between.end(), isAsciiSeparator);
    if (found != between.end())
        separator = *found;
    for (QString &token : numbers) {
        if (token.startsWith(QLatin1Char('y')))
            token = QStringLiteral("yyyy");
    }
    return numbers.join(separator);
}

QDate readAnyForm(const QString &text, const QString &shortDate) {
    const QString t = text.trimmed();
    const QLocale locale = QLocale::system();
    const QString wide = widenYear(shortDate);
    const QString former = formerWrittenFormat(shortDate);
    QStringList own = {shortDate, wide, relaxDayMonth(wide), former, relaxDayMonth(former)};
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
        YearFirst,
        QStringLiteral("yyyy-M-d"),
        QStringLiteral("yyyy.M.d"),
        QStringLiteral("d/M/yyyy"),
        QStringLiteral("M/d/yyyy"),
        QStringLiteral("d.M.yyyy"),
        QStringLiteral("d-M-yyyy"),
    };
    for (const QString &f : common) {
        const QDate d = QDate::fromString(t, f);
        if (d.isValid())
            return d;
    }
    return parseNamedMonth(t, {QLocale::c(), locale});
}

} // namespace

QDate parseDate(const QString &text, const QString &shortDate) {
    const QDate date = readAnyForm(text, shortDate);
    // A date the picker cannot show would be changed by it without a word.
    if (date < firstDate() || date > lastDate())
        return {};
    return date;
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
