/*
 * Tests the project file module: how a Project is written to bytes under a Format (code page plus
 * short date format), how bytes are read back into a ReadResult that records which fields were
 * found, and how files are loaded from and saved to disk. Two fixture projects match hand-laid
 * files in the test data folder. Most tests write a project, read it back and compare the two
 * field by field through compareProjects. The date, named-month, up-down and chart helpers are
 * also checked on their own. Data-driven tests get their rows from the matching _data slot, and
 * file tests work inside a Sandbox folder.
 */
#include "app/ProjectFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <stdexcept>

using namespace ProjectFile;
using CodePage::Page;

// Registers the types so QTest data columns and QFETCH can carry them; Page has no such
// registration, so the rows below pass it as an int.
Q_DECLARE_METATYPE(ProjectFile::Project)
Q_DECLARE_METATYPE(ProjectFile::Type)

namespace {

// The year-first short date format, which is also the form every date is written in, for example
// "2027/3/4".
const QString YMD = QStringLiteral("yyyy/M/d");

// Sets only the code page and the short date format; every other Format member keeps its default.
Format format(Page page = Page::Big5, const QString &shortDate = YMD) {
    Format f;
    f.shortDate = shortDate;
    f.page = page;
    return f;
}

// The operational project of data/operational_big5.ZUZ.
Project operationalFixture() {
    Project p;
    p.type = Type::Operational;
    // The title holds two blanks in a row and still writes and reads back whole, unlike a value on
    // a shared numeric line.
    p.panel_title = QStringLiteral("高架道路 基本路段  分析");
    p.edt_anaman = QStringLiteral("王小明");
    p.edt_compan = QStringLiteral("交通局 規劃科");
    p.DateTimePicker = QDate(2012, 12, 17);
    p.edt_FD = QStringLiteral("國道一號 北上");
    p.edt_OD = QStringLiteral("五股 至 汐止");
    p.edt_anayear = QStringLiteral("2013");
    // The leading and trailing blanks must survive a read, because compareProjects compares texts
    // exactly.
    p.edt_prodescript = QStringLiteral(" 尖峰時段 評估 ");
    p.edt_lannum = QStringLiteral("3");
    p.edt_width = QStringLiteral("3.65");
    p.edt_shoulder = QStringLiteral("1.50");
    p.edt_flow = QStringLiteral("4500");
    p.edt_PHF = QStringLiteral("0.9");
    p.edt_p15flow = QStringLiteral("5000");
    p.edt_heavy = QStringLiteral("10");
    p.edt_pcu = QStringLiteral("1.5");
    p.edt_fwidth = QStringLiteral("1.00");
    p.edt_carrate = QStringLiteral("50");
    p.edt_fhv = QStringLiteral("0.95");
    p.lab_frateshow = QStringLiteral("5000");
    p.lab_inner = QStringLiteral("2632");
    p.lab_frashow = QStringLiteral("2632");
    p.lab_denshow = QStringLiteral("28.4");
    p.lab_levshow = QStringLiteral("C");
    p.lab_avsshow = QStringLiteral("92.5");
    return p;
}

// The planning project of data/planning_lf.ZUZ (English texts, lines ending in LF alone).
Project planningFixture() {
    Project p;
    p.type = Type::Planning;
    // Leading blanks and a double blank inside the title must be kept as they are, as in the
    // operational title.
    p.panel_title = QStringLiteral("  Planning  case ");
    p.edt_anaman = QStringLiteral("Jane Doe");
    p.DateTimePicker = QDate(2012, 12, 17);
    p.edt_anatime = QStringLiteral("7-9 AM");
    p.edt_FD = QStringLiteral("Route 1 north");
    p.edt_OD = QStringLiteral("A to B");
    p.edt_anayear = QStringLiteral("2030");
    p.radgro_type = 1;
    p.edt_lannum = QStringLiteral("2");
    p.edt_shoulder = QStringLiteral("1.50"); // lane width left empty
    // Level A, which designIndexIsWrittenAsOne expects to be written as the digit and two blanks.
    p.cbo_lev = 0;
    p.edt_adt = QStringLiteral("12000");
    p.edt_K = QStringLiteral("0.09");
    p.edt_D = QStringLiteral("0.6");
    p.edt_flow = QStringLiteral("594");
    p.edt_PHF = QStringLiteral("0.9");
    p.edt_p15flow = QStringLiteral("660");
    p.edt_heavy = QStringLiteral("5");
    p.edt_pcu = QStringLiteral("1.5");
    p.edt_fwidth = QStringLiteral("1.00");
    p.edt_carrate = QStringLiteral("50");
    p.edt_fhv = QStringLiteral("0.98");
    p.lab_msf = QStringLiteral("750");
    p.lab_frateshow = QStringLiteral("660");
    p.lab_inner = QStringLiteral("344");
    p.lab_frashow = QStringLiteral("344");
    p.lab_lanN = QStringLiteral("1");
    p.lab_langive = QStringLiteral("1");
    // A non-empty note is what makes a planning read report noteShown; roundTrip checks exactly
    // that link.
    p.lab_un = QStringLiteral("Design meets LOS A");
    return p;
}

// Reads a file from the tests/app/data folder of the source tree; callers check for an empty
// result before they parse it.
QByteArray fixture(const QString &name) {
    return readFile(sourceDir() + QStringLiteral("/tests/app/data/") + name);
}

// Compares every field of the layout; names the first that differs.
void compareProjects(const Project &actual, const Project &expected) {
    // The type picks the layout, so it is compared first, and the field list then comes from the
    // expected layout.
    QCOMPARE(actual.type, expected.type);
    for (Field f : fields(expected.type)) {
        const QByteArray name = objectName(f).toUtf8();
        // text gives a pointer only for fields held as strings; the date, the radio index and the
        // combo index are compared one by one after the loop.
        if (const QString *t = text(expected, f))
            QVERIFY2(*text(actual, f) == *t, name + ": " + text(actual, f)->toUtf8());
    }
    QCOMPARE(actual.DateTimePicker, expected.DateTimePicker);
    // These two indexes are compared only for planning projects.
    if (expected.type == Type::Planning) {
        QCOMPARE(actual.radgro_type, expected.radgro_type);
        QCOMPARE(actual.cbo_lev, expected.cbo_lev);
    }
}

// A field counts as found when the read marked it with has(); the read must mark every field of
// the layout it chose.
void verifyAllFound(const ReadResult &r) {
    for (Field f : fields(r.project.type))
        QVERIFY2(r.has(f), qPrintable(objectName(f)));
}

} // namespace

// Each private slot runs as one test, and a slot with a _data twin runs once for each row that
// twin adds.
class TestProjectFile : public QObject {
    Q_OBJECT
private slots:
    void layoutsHaveTheirLineCounts() {
        const Format f = format();
        // The operational layout ends 22 lines with CR LF and the planning layout 29.
        QCOMPARE(write(operationalFixture(), f).bytes.count("\r\n"), 22);
        QCOMPARE(write(planningFixture(), f).bytes.count("\r\n"), 29);
        QCOMPARE(write(planningFixture(), f).bytes.count('\n'), 29); // no LF without CR
    }

    // Files laid out by hand read with every field in place, and writing the same project
    // gives the same bytes (with CR LF).
    void handWrittenFiles_data() {
        // The page is stored as an int and turned back into a Page with Page(page) in the test.
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("page");
        QTest::addColumn<Project>("expected");
        QTest::addColumn<bool>("noteShown");
        QTest::newRow("operational, Big5, CR LF")
            << "operational_big5.ZUZ" << int(Page::Big5) << operationalFixture() << false;
        // This file is read under code page 1252, and its note is shown because the fixture's
        // lab_un is not empty.
        QTest::newRow("planning, LF alone")
            << "planning_lf.ZUZ" << int(Page::Latin1252) << planningFixture() << true;
    }
    void handWrittenFiles() {
        QFETCH(QString, file);
        QFETCH(int, page);
        QFETCH(Project, expected);
        QFETCH(bool, noteShown);
        const QByteArray bytes = fixture(file);
        QVERIFY(!bytes.isEmpty());
        // The same Format is used to read the file and, below, to write the expected project.
        const ReadResult r = read(bytes, format(Page(page)));
        QVERIFY(!r.error);
        compareProjects(r.project, expected);
        verifyAllFound(r);
        QCOMPARE(r.noteShown, noteShown);

        // The writer always ends lines with CR LF, so an LF-only file has each "\n" turned into
        // "\r\n" first; a file that already holds CR LF is left alone, since replacing would give
        // "\r\r\n".
        QByteArray crlf = bytes;
        if (!crlf.contains("\r\n"))
            crlf.replace("\n", "\r\n");
        const WriteResult w = write(expected, format(Page(page)));
        QVERIFY(w.ok());
        QCOMPARE(w.bytes, crlf);
    }

    void roundTrip_data() {
        QTest::addColumn<Project>("project");
        QTest::addColumn<Project>("expected");

        // Blanks out the title, several texts and two numeric values to check that empty values
        // keep their places on a shared line and read back empty.
        Project empties = operationalFixture();
        empties.panel_title.clear();
        empties.edt_anaman.clear();
        empties.edt_prodescript.clear();
        empties.edt_width.clear(); // an empty value between the separators
        empties.edt_fhv.clear();
        empties.lab_levshow.clear();
        QTest::newRow("empty title, texts and values") << empties << empties;

        Project typed = planningFixture();
        typed.edt_compan = QStringLiteral("???");
        typed.lab_un = QStringLiteral("???");
        typed.panel_title = QStringLiteral("???"); // a title is never read as "???"
        Project typedBack = typed;
        typedBack.edt_compan.clear();
        typedBack.lab_un.clear();
        QTest::newRow("texts typed as ???") << typed << typedBack;

        // Design index 0 and level index 5 check the other ends of the planning indexes; the
        // analyst text holds two blanks and a tab, which a text line may hold.
        Project planning = planningFixture();
        planning.radgro_type = 0;
        planning.cbo_lev = 5;
        planning.edt_anaman = QStringLiteral("a  b\tc");
        QTest::newRow("planning, level F") << planning << planning;
    }
    void roundTrip() {
        QFETCH(Project, project);
        QFETCH(Project, expected);
        // Written and read under the default format, Big5 and year first.
        const WriteResult w = write(project, format());
        QVERIFY(w.ok());
        const ReadResult r = read(w.bytes, format());
        QVERIFY(!r.error);
        compareProjects(r.project, expected);
        verifyAllFound(r);
        if (project.type == Type::Planning)
            QCOMPARE(r.noteShown, !expected.lab_un.isEmpty());
    }

    void designIndexIsWrittenAsOne() {
        Project p = planningFixture();
        p.radgro_type = 3;
        // Splitting on LF alone leaves each piece ending in its CR, hence the "\r" in the expected
        // lines.
        const QList<QByteArray> lines = write(p, format()).bytes.split('\n');
        // A design index of 3 is still written as "1" on the twelfth line (index 11).
        QCOMPARE(lines.at(11), QByteArray("1\r"));
        QCOMPARE(lines.at(13), QByteArray("0  \r")); // level A: the digit and two blanks
    }

    // Only a line that reads as the number 1, blanks around it allowed, selects Planning; 0, 2,
    // text and an empty line all fall back to Operational.
    void typeLine_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<Type>("type");
        QTest::newRow("0") << QByteArray("0") << Type::Operational;
        QTest::newRow("1") << QByteArray("1") << Type::Planning;
        QTest::newRow("1 with blanks") << QByteArray(" 1 ") << Type::Planning;
        QTest::newRow("2") << QByteArray("2") << Type::Operational;
        QTest::newRow("no number") << QByteArray("abc") << Type::Operational;
        QTest::newRow("empty") << QByteArray("") << Type::Operational;
    }
    void typeLine() {
        QFETCH(QByteArray, line);
        QFETCH(Type, type);
        // The rest of a planning file; an operational window reads it by its own layout.
        QList<QByteArray> lines = fixture(QStringLiteral("planning_lf.ZUZ")).split('\n');
        // Only the type line of the planning file is replaced; every other line stays as the
        // planning layout wrote it.
        lines[0] = line;
        const ReadResult r = read(lines.join('\n'), format(Page::Latin1252));
        QCOMPARE(r.project.type, type);
        QVERIFY(!r.error);
        // The title is read unchanged whichever layout is chosen.
        QCOMPARE(r.project.panel_title, QStringLiteral("  Planning  case "));
        if (type == Type::Operational) // line 12 is the lanes line of type 0
            QCOMPARE(r.project.edt_lannum, QStringLiteral("1"));
    }

    // A file that ends early, or a numeric line with fewer values, fills what it holds.
    void shortFile_data() {
        // lines is how many whole fixture lines are kept, cut is a partial line added after them,
        // and lastFound is the last planning field expected to be found (-1 for none).
        QTest::addColumn<int>("lines");
        QTest::addColumn<QByteArray>("cut");
        QTest::addColumn<int>("lastFound");
        QTest::newRow("empty file") << 0 << QByteArray() << -1;
        // The type line alone fills no field, so lastFound stays -1.
        QTest::newRow("type line only") << 1 << QByteArray() << -1;
        // Five lines run up to the date line (index 4), so every field up to DateTimePicker is
        // found.
        QTest::newRow("after the date") << 5 << QByteArray() << int(Field::DateTimePicker);
        // The flow line is cut to its first two values and has no line end: flow and PHF are
        // found, and nothing after them is.
        QTest::newRow("short flow line, no final line end")
            << 15 << QByteArray("594  0.9") << int(Field::edt_PHF);
        QTest::newRow("all but the note") << 28 << QByteArray() << int(Field::lab_occshow);
    }
    void shortFile() {
        QFETCH(int, lines);
        QFETCH(QByteArray, cut);
        QFETCH(int, lastFound);
        // split drops each LF, so one is added back after the kept lines (unless none are kept)
        // before the partial line is appended.
        QByteArray bytes =
            fixture(QStringLiteral("planning_lf.ZUZ")).split('\n').mid(0, lines).join('\n');
        if (lines > 0)
            bytes += '\n';
        bytes += cut;
        const ReadResult r = read(bytes, format(Page::Latin1252));
        QVERIFY(!r.error);
        const QList<Field> order = fields(Type::Planning);
        // For lastFound -1, Field(-1) is not in the list and indexOf returns -1, so every field is
        // expected to be missing.
        const qsizetype last = order.indexOf(Field(lastFound));
        // Fields in order up to and including last must be found, and every later one must not be.
        for (qsizetype i = 0; i < order.size(); ++i)
            QVERIFY2(r.has(order.at(i)) == (i <= last),
                     qPrintable(ProjectFile::objectName(order.at(i))));
        // No row holds the note line, so the note is never shown, not even in the row that keeps
        // all lines but the note.
        QVERIFY(!r.noteShown);
        if (last >= 0)
            QCOMPARE(*text(r.project, Field::panel_title), QStringLiteral("  Planning  case "));
    }

    void badDateStopsReading() {
        QList<QByteArray> lines = fixture(QStringLiteral("operational_big5.ZUZ")).split('\n');
        // The date is the fifth line (index 4); the CR is kept so the rest of the file keeps its
        // CR LF endings.
        lines[4] = "someday\r";
        const ReadResult r = read(lines.join('\n'), format());
        // Reading stops at the bad date: the error quotes the text, fields before it are found,
        // and the date and every later field are not.
        QVERIFY(r.error);
        QVERIFY(r.error->message().contains(QStringLiteral("someday")));
        QVERIFY(r.has(Field::edt_compan));
        QCOMPARE(r.project.edt_compan, QStringLiteral("交通局 規劃科"));
        QVERIFY(!r.has(Field::DateTimePicker));
        QVERIFY(!r.has(Field::edt_anatime));
        QVERIFY(!r.has(Field::lab_inner));
    }

    // The date is written year first under every short date format. The user's own older
    // files hold it as the format shows it, or as earlier versions wrote it (its numbers
    // with a four-digit year); both are read as the day they were written on. 4 March 2027
    // is a day that can be taken for a month.
    void dates_data() {
        // older holds texts in the user's format or with a four-digit year; readable holds other
        // forms also accepted. Every text must give 4 March 2027.
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QStringList>("older");
        QTest::addColumn<QStringList>("readable");
        QTest::newRow("year/month/day")
            << YMD << QStringList{"2027/3/4"} << QStringList{"2027-3-4"};
        // A two-digit year 27 falls in the window and gives 2027, as twoDigitYearsFallInWindow
        // pins down.
        QTest::newRow("month first, two-digit year")
            << "M/d/yy" << QStringList{"3/4/27", "3/4/2027", "03/04/2027"}
            << QStringList{"2027-03-04", "2027.3.4"};
        // Day first under this format, so "04.03.27" is the fourth of March, while year-first text
        // is still read year first.
        QTest::newRow("dotted two-digit year")
            << "dd.MM.yy" << QStringList{"04.03.27", "04.03.2027", "4.3.2027"}
            << QStringList{"2027/3/4"};
        QTest::newRow("day first")
            << "dd/MM/yyyy" << QStringList{"04/03/2027", "4/3/2027 "} << QStringList{"2027/03/04"};
        // A named month fixes no order of numbers: year first, read alike everywhere.
        QTest::newRow("month named")
            << "d MMM yyyy" << QStringList{"4 Mar 2027", "2027/3/4"} << QStringList{"4/3/2027"};
        QTest::newRow("month and weekday named")
            << "dddd, MMMM d, yy" << QStringList{"Thursday, March 4, 2027", "2027/3/4"}
            << QStringList{"March 4, 2027"};
        // Anything beside the numbers and one ASCII separator: the numbers in the format's
        // order with its first ASCII separator.
        QTest::newRow("point and blank after each part")
            << "yy. M. d." << QStringList{"27. 3. 4.", "2027. 3. 4.", "2027.3.4"} << QStringList{};
        QTest::newRow("a letter after the year")
            << "d.MM.yy 'г'." << QStringList{"4.03.27 г.", "4.03.2027"} << QStringList{};
        QTest::newRow("right-to-left marks")
            << "d\u200f/M\u200f/yyyy" << QStringList{"4\u200f/3\u200f/2027", "4/3/2027"}
            << QStringList{};
        QTest::newRow("weekday named, numbers in order")
            << "ddd d-M-yyyy" << QStringList{"Thu 4-3-2027", "4-3-2027"} << QStringList{};
        QTest::newRow("no ASCII separator")
            << "yyyy\u5e74M\u6708d\u65e5" << QStringList{"2027\u5e743\u67084\u65e5", "2027/3/4"}
            << QStringList{};
    }
    void dates() {
        QFETCH(QString, shortDate);
        QFETCH(QStringList, older);
        QFETCH(QStringList, readable);
        Project p = operationalFixture();
        p.DateTimePicker = QDate(2027, 3, 4);
        const Format f = format(Page::Big5, shortDate);
        const QByteArray bytes = write(p, f).bytes;
        // Whatever the short date format, the date line is written year first, with slashes and no
        // leading zeros on month or day.
        QCOMPARE(bytes.split('\n').at(4), QByteArray("2027/3/4\r"));
        // Reading back under the same format must give the same day.
        QCOMPARE(read(bytes, f).project.DateTimePicker, p.DateTimePicker);
        for (const QString &text : older + readable)
            QVERIFY2(parseDate(text, shortDate) == p.DateTimePicker, qPrintable(text));
    }

    // What is written under one locale's short date format opens as the same day under every
    // other's, a day that can be a month and the last day of a year included.
    void writtenDatesReadAlikeEverywhere() {
        // Gathers every distinct short date format that Qt's locale data offers, so each pair of
        // writer and reader format is tried.
        QSet<QString> formats;
        for (const QLocale &l : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                         QLocale::AnyTerritory))
            formats.insert(l.dateFormat(QLocale::ShortFormat));
        // Both a month-first and a day-first format must be present, or the swapped-day checks
        // would prove nothing.
        QVERIFY(formats.contains(QStringLiteral("M/d/yy")));
        QVERIFY(formats.contains(QStringLiteral("dd/MM/yyyy")));
        Project p = operationalFixture();
        // 4 March and 3 April swap day and month, 3 February 2001 has only small numbers, 31
        // December is the last day of a year, and firstDate is the earliest date the picker
        // allows.
        for (const QDate date : {QDate(2027, 3, 4), QDate(2027, 4, 3), QDate(2001, 2, 3),
                                 QDate(2012, 12, 31), firstDate()}) {
            p.DateTimePicker = date;
            for (const QString &writer : formats) {
                const QByteArray bytes = write(p, format(Page::Big5, writer)).bytes;
                for (const QString &reader : formats) {
                    // The qualified name is needed because the local variable read is already in
                    // scope in its own initializer and hides the function.
                    const QDate read =
                        ProjectFile::read(bytes, format(Page::Big5, reader)).project.DateTimePicker;
                    if (read != date)
                        QFAIL(qPrintable(QStringLiteral("%1 written under %2 reads as %3 under %4")
                                             .arg(date.toString(Qt::ISODate), writer,
                                                  read.toString(Qt::ISODate), reader)));
                }
            }
        }
    }

    // Month names in English and in another language, in any order and any letter case.
    void namedMonths_data() {
        // parseNamedMonth is given the C locale and the row's language, so a text may use either
        // one's month names.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QDate>("date");
        const QDate nov15(2027, 11, 15);
        QTest::newRow("C short format") << "15 Nov 2027"
                                        << "en" << nov15;
        QTest::newRow("upper case, long name") << "15 NOVEMBER 2027"
                                               << "en" << nov15;
        QTest::newRow("month first") << "November 15, 2027"
                                     << "en" << nov15;
        QTest::newRow("year first") << "2027-Nov-15"
                                    << "en" << nov15;
        QTest::newRow("two-digit year") << "15-Nov-27"
                                        << "en" << nov15;
        // "May" must match as a whole word and give the first of May 2027.
        QTest::newRow("May is no part of Mayday") << "1 May 2027"
                                                  << "en" << QDate(2027, 5, 1);
        QTest::newRow("German with points") << "15. Nov. 2027"
                                            << "de" << nov15;
        QTest::newRow("German, point left out") << "15. Nov 2027"
                                                << "de" << nov15;
        QTest::newRow("French") << "15 novembre 2027"
                                << "fr" << nov15;
        // The Chinese month name carries its digits, so "11月" is November, while "111月" has no
        // digit free for the day and is rejected.
        QTest::newRow("Chinese") << "15 11月 2027"
                                 << "zh_TW" << nov15;
        QTest::newRow("Chinese, no digit before the name") << "15 111月 2027"
                                                           << "zh_TW" << QDate();
        // The C locale in the list lets an English name be read under German.
        QTest::newRow("English under another system language") << "15 Nov 2027"
                                                               << "de" << nov15;
        // Each row from here must give a null QDate: a missing year, an extra word or number, a
        // name inside a longer word, a day the month lacks, or no name at all.
        QTest::newRow("no year") << "15 Nov"
                                 << "en" << QDate();
        QTest::newRow("a word more") << "15 Nov 2027 x"
                                     << "en" << QDate();
        QTest::newRow("a number more") << "15 Nov 2027 12"
                                       << "en" << QDate();
        QTest::newRow("within a word") << "15 Novak 2027"
                                       << "en" << QDate();
        QTest::newRow("no such day") << "31 Nov 2027"
                                     << "en" << QDate();
        QTest::newRow("no month") << "15 11 2027"
                                  << "en" << QDate();
        // A megabyte of blanks before a trailing word must still be rejected.
        QTest::newRow("a line of a megabyte")
            << "15 Nov 2027" + QString(1 << 20, QLatin1Char(' ')) + "x"
            << "en" << QDate();
    }
    void namedMonths() {
        QFETCH(QString, text);
        QFETCH(QString, language);
        QFETCH(QDate, date);
        // The rejected rows compare two null QDates, which QCOMPARE counts as equal.
        QCOMPARE(parseNamedMonth(text, {QLocale::c(), QLocale(language)}), date);
    }

    // A value quoted in a conversion error is cut to a readable length.
    void longValuesAreQuotedShort() {
        QList<QByteArray> lines = fixture(QStringLiteral("operational_big5.ZUZ")).split('\n');
        // 900 KiB of digits in the date line; the error must quote only the first 40 characters
        // followed by an ellipsis.
        const QByteArray date = QByteArray(900 * 1024, '7');
        lines[4] = date + '\r';
        const ReadResult r = read(lines.join('\n'), format());
        QVERIFY(r.error);
        const QString shown = QStringLiteral("'%1…' is not a valid date").arg(QString(40, '7'));
        QCOMPARE(r.error->message(), shown);
        // 41 characters are cut to 40 plus the ellipsis, while exactly 40 are quoted whole.
        QCOMPARE(ConversionError::notFloat(QString(41, 'x')).message(),
                 QStringLiteral("'%1…' is not a valid floating point value").arg(QString(40, 'x')));
        // Up to the limit the text is quoted whole, and a character beyond the basic plane
        // is never cut in half.
        QCOMPARE(ConversionError::notInteger(QString(40, 'x')).message(),
                 QStringLiteral("'%1' is not a valid integer value").arg(QString(40, 'x')));
        // The emoji is two UTF-16 units at positions 39 and 40, so a cut at 40 would split it; the
        // quote stops after the 39 x's instead.
        const QString emoji = QString(39, 'x') + QStringLiteral("😀") + "x";
        QCOMPARE(ConversionError::notInteger(emoji).message(),
                 QStringLiteral("'%1…' is not a valid integer value").arg(QString(39, 'x')));
    }

    // A date the picker cannot show is no date: the picker would change it without a word.
    void datesOutsideThePickerAreNoDates() {
        // Year 1 comes before the first date the picker shows, so it is rejected.
        QVERIFY(!parseDate(QStringLiteral("01/01/0001"), QStringLiteral("dd/MM/yyyy")).isValid());
        QVERIFY(!parseDate(QStringLiteral("0099/12/31"), YMD).isValid());
        // The picker's range runs from 0100-01-01 (firstDate) to 9999-12-31 (lastDate), and both
        // ends parse.
        QCOMPARE(parseDate(QStringLiteral("0100/1/1"), YMD), firstDate());
        QCOMPARE(parseDate(QStringLiteral("9999/12/31"), YMD), lastDate());
        Project p = operationalFixture();
        p.DateTimePicker = firstDate();
        // The year is padded to four digits, while the month and day are not.
        QCOMPARE(write(p, format()).bytes.split('\n').at(4), QByteArray("0100/1/1\r"));
    }

    void twoDigitYearsFallInWindow() {
        // Two-digit years up to 29 give 20xx and years from 30 give 19xx: 29 gives 2029 and 30
        // gives 1930.
        QCOMPARE(parseDate(QStringLiteral("1/2/29"), QStringLiteral("M/d/yy")), QDate(2029, 1, 2));
        QCOMPARE(parseDate(QStringLiteral("1/2/30"), QStringLiteral("M/d/yy")), QDate(1930, 1, 2));
        // Month 13 is rejected even when the text matches the format's shape.
        QVERIFY(!parseDate(QStringLiteral("13/45/2012"), YMD).isValid());
    }

    // A character the code page cannot hold, or a line break, stops the save and names
    // its field.
    void writeErrors_data() {
        // Page and field are carried as ints; character is the part of the value the error is
        // expected to name.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("character");
        QTest::newRow("chinese in 1252")
            << int(Page::Latin1252) << int(Field::edt_anaman) << "Wang 王"
            << "王";
        QTest::newRow("simplified in big5")
            << int(Page::Big5) << int(Field::edt_prodescript) << "说明"
            << "说";
        QTest::newRow("latin-1 letter in big5")
            << int(Page::Big5) << int(Field::edt_anaman) << "Jos\u00e9"
            << "\u00e9";
        // The Chinese characters fit Big5, so the first character that cannot be held is the ü
        // after them.
        QTest::newRow("latin-1 letter after chinese in big5")
            << int(Page::Big5) << int(Field::edt_OD) << "台北-Z\u00fcrich"
            << "\u00fc";
        // The emoji is a surrogate pair, and the error must name it as one whole character.
        QTest::newRow("emoji in a value")
            << int(Page::Big5) << int(Field::edt_width) << "3\U0001F600"
            << "\U0001F600";
        QTest::newRow("line break in the title")
            << int(Page::Big5) << int(Field::panel_title) << "a\nb"
            << "\n";
        // Two blanks inside a value would read back as a separator and shift the values.
        QTest::newRow("two blanks in a value")
            << int(Page::Big5) << int(Field::edt_flow) << "1000  "
            << "  ";
        QTest::newRow("carriage return in a result")
            << int(Page::Latin1252) << int(Field::lab_levshow) << "C\r"
            << "\r";
    }
    void writeErrors() {
        QFETCH(int, page);
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(QString, character);
        // The fixture's Chinese texts would fail under 1252, so every text that holds them is set
        // to "ok", leaving the row's field as the only possible cause.
        Project p = operationalFixture();
        p.edt_anaman = QStringLiteral("ok");
        p.panel_title = QStringLiteral("ok");
        p.edt_prodescript = QStringLiteral("ok");
        p.edt_compan = QStringLiteral("ok");
        p.edt_FD = QStringLiteral("ok");
        p.edt_OD = QStringLiteral("ok");
        *text(p, Field(field)) = value;
        const WriteResult w = write(p, format(Page(page)));
        QVERIFY(!w.ok());
        // A failed write gives no bytes at all, not a partial file.
        QVERIFY(w.bytes.isEmpty());
        QCOMPARE(w.error->field, Field(field));
        QCOMPARE(w.error->character, character);
        // The message names the field by its label, the same text label() returns.
        QVERIFY(w.error->message().contains(label(Field(field))));
    }

    void englishMessagesNameTheField() {
        // For the rest of the scope, messages and labels come in English.
        EditionScope english(Edition::English);
        const WriteError e{Field::edt_anaman, QStringLiteral("王")};
        QCOMPARE(e.message(),
                 QStringLiteral("The field \"Analyst\" contains the character \"王\", which "
                                "cannot be saved in a project file. Change it and save again."));
        QCOMPARE(label(Field::edt_flow), QStringLiteral("Peak Hour Flow Rate(Q)"));
    }

    // Blanks are stored; two in a row inside a value are not (they separate the values).
    void twoBlanksMessage() {
        Project p = operationalFixture();
        // One blank inside a value is allowed; it is the two blanks after the point that stop the
        // write.
        p.edt_PHF = QStringLiteral("0 .  9");
        // The write fails here, so the error is present and can be dereferenced.
        const WriteError e = *write(p, format()).error;
        QCOMPARE(e.message(),
                 QStringLiteral("「尖峰小時係數(PHF)」欄位含有連續兩個空白，無法存入專案檔，"
                                "請修改後再存檔。"));
        EditionScope english(Edition::English);
        // The same error object now reads in English, so message() is built when it is called, not
        // when the error is made.
        QCOMPARE(e.message(), QStringLiteral("The field \"Peak Hour Factor(PHF)\" contains two "
                                             "blanks in a row, which cannot be saved in a project "
                                             "file. Change it and save again."));
    }

    // The position is the value times the scale, rounded up, with -1 when the text gives no
    // number.
    void upDownPositions_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("position"); // -1: no number
        QTest::newRow("D 0.55") << "0.55" << 100 << 55;
        QTest::newRow("K 0.08") << "0.08" << 100 << 8;
        QTest::newRow("width 3.65") << "3.65" << 100 << 365;
        QTest::newRow("E 1.5") << "1.5" << 10 << 15;
        // 3.651 times 100 is 365.1, which rounds up to 366.
        QTest::newRow("more decimals round up") << "3.651" << 100 << 366;
        QTest::newRow("trailing zeros") << "0.5500" << 100 << 55;
        QTest::newRow("whole lanes") << "3" << 1 << 3;
        // Even at scale 1, 2.01 rounds up to 3 lanes.
        QTest::newRow("fraction rounds up") << "2.01" << 1 << 3;
        QTest::newRow("point only fraction") << ".9" << 100 << 90;
        QTest::newRow("empty") << "" << 100 << -1;
        QTest::newRow("point alone") << "." << 100 << -1;
        QTest::newRow("letters") << "1a" << 1 << -1;
        // An eleven-digit number gives no position.
        QTest::newRow("huge") << "12345678901" << 1 << -1;
    }
    void upDownPositions() {
        QFETCH(QString, value);
        QFETCH(int, scale);
        QFETCH(int, position);
        // value_or turns "no position" into -1 so it can be compared with the column.
        QCOMPARE(upDownPosition(value, scale).value_or(-1), position);
    }

    void upDownLinksFollowTheLayout() {
        // The operational layout has 7 links and the planning layout 9, and every planning link
        // points at a field of its own layout.
        QCOMPARE(upDownLinks(Type::Operational).size(), 7);
        const QList<UpDownLink> planning = upDownLinks(Type::Planning);
        QCOMPARE(planning.size(), 9);
        for (const UpDownLink &l : planning)
            QVERIFY(fields(Type::Planning).contains(l.field));
    }

    // Only a regular file of at most 1 MiB is read; anything else is refused before it is
    // opened, with a message that names it.
    void loadRefusesWhatIsNoProjectFile_data() {
        // The expected LoadResult status is carried as an int.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        using S = LoadResult::Status;
        QTest::newRow("project file") << "file" << int(S::Ok);
        QTest::newRow("exactly 1 MiB") << "1MiB" << int(S::Ok);
        QTest::newRow("2 MiB") << "2MiB" << int(S::TooLarge);
        QTest::newRow("folder") << "folder" << int(S::NotAFile);
        QTest::newRow("device") << "device" << int(S::NotAFile);
        QTest::newRow("missing") << "missing" << int(S::CannotOpen);
    }
    void loadRefusesWhatIsNoProjectFile() {
        QFETCH(QString, kind);
        QFETCH(int, status);
        // Sandbox gives a work folder for the files each row creates.
        Sandbox box;
        QString path = box.work() + QStringLiteral("/x.ZUZ");
        QByteArray bytes = "0\r\n";
        // Builds what x.ZUZ should be: a short project, a file of N MiB blanks (N from the first
        // digit shifted left 20, so "1MiB" gives 1048576 bytes), a folder, a device, or nothing.
        if (kind == QLatin1String("file"))
            box.writeWorkFile(QStringLiteral("x.ZUZ"), bytes);
        else if (kind.endsWith(QLatin1String("MiB")))
            box.writeWorkFile(QStringLiteral("x.ZUZ"),
                              bytes = QByteArray(kind.front().digitValue() << 20, ' '));
        else if (kind == QLatin1String("folder"))
            QDir(box.work()).mkdir(QStringLiteral("x.ZUZ"));
        else if (kind == QLatin1String("device"))
            path = QStringLiteral("/dev/zero");
        // Loaded bytes are compared only on success; every refusal must return none.
        const LoadResult loaded = load(path);
        QCOMPARE(int(loaded.status), status);
        if (loaded.status == LoadResult::Status::Ok)
            QCOMPARE(loaded.bytes, bytes);
        else
            QVERIFY(loaded.bytes.isEmpty());
        // The rows expect the path in the message exactly for statuses numbered after CannotOpen,
        // here TooLarge and NotAFile.
        QCOMPARE(loaded.message.contains(path), status > int(LoadResult::Status::CannotOpen));
    }

    // A FIFO named like a project is refused at once: opening it would wait for a writer.
    void loadRefusesAFifoWithoutWaiting() {
        Sandbox box;
        const QString path = box.work() + QStringLiteral("/x.ZUZ");
        // Creates a FIFO readable and writable by its owner only, where the project file would be.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // load runs on its own thread, so that a blocking open cannot hang the test thread past
        // the wait below.
        auto pending = std::async(std::launch::async, [&path] { return load(path); });
        if (pending.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Let the blocked reader go, so that the test can end.
            ::close(::open(QFile::encodeName(path).constData(), O_WRONLY));
            QFAIL("opening the FIFO waited for a writer");
        }
        const LoadResult loaded = pending.get();
        QCOMPARE(loaded.status, LoadResult::Status::NotAFile);
        // The default edition gives the Chinese message, with the path placed first.
        QCOMPARE(loaded.message, path + QStringLiteral(" 不是一般檔案，無法開啟"));
        EditionScope english(Edition::English);
        QCOMPARE(load(path).message,
                 path + QStringLiteral(" is not a regular file! Can't open file."));
        // One byte over MaxFileBytes is enough to be refused as too large.
        box.writeWorkFile(QStringLiteral("big.ZUZ"), QByteArray(MaxFileBytes + 1, ' '));
        QCOMPARE(load(box.work() + QStringLiteral("/big.ZUZ")).message,
                 box.work() +
                     QStringLiteral("/big.ZUZ is larger than 1 MB and is not a project file! Can't "
                                    "open file."));
    }

    void chartArguments() {
        // chartFlow accepts any finite decimal number, exponent form included: "1.2e+05" gives
        // 120000.
        QCOMPARE(chartFlow(QStringLiteral("2632")), 2632.0);
        QCOMPARE(chartFlow(QStringLiteral("1.2e+05")), 120000.0);
        QCOMPARE(chartLanes(QStringLiteral("3")), 3);
        QVERIFY_THROWS_EXCEPTION(ConversionError, chartFlow(QString()));
        QVERIFY_THROWS_EXCEPTION(ConversionError, chartFlow(QStringLiteral("abc")));
        // chartLanes accepts only whole numbers, so "2.5" throws.
        QVERIFY_THROWS_EXCEPTION(ConversionError, chartLanes(QStringLiteral("2.5")));
        // A crafted file's flow that is no finite number never reaches the chart.
        QVERIFY_THROWS_EXCEPTION(ConversionError, chartFlow(QStringLiteral("inf")));
        QVERIFY_THROWS_EXCEPTION(ConversionError, chartFlow(QStringLiteral("nan")));
        // A finite but very large flow throws std::overflow_error rather than ConversionError.
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, chartFlow(QStringLiteral("1e39")));
    }

    void saveReplacesTheFile() {
        Sandbox box;
        const QString path = box.writeWorkFile(QStringLiteral("a.ZUZ"), "old");
        // An empty string means the save succeeded.
        QCOMPARE(saveProjectFile(path, "new\r\n"), QString());
        QCOMPARE(readFile(path), QByteArray("new\r\n"));
        // Only the project file remains in the folder; no other file is left behind by the save.
        QCOMPARE(QDir(box.work()).entryList(QDir::Files), QStringList{"a.ZUZ"});
    }

    void failedSaveIsReported() {
        Sandbox box;
        // The parent folder does not exist, so the save must fail, name the file in its error and
        // create nothing.
        const QString missingFolder = box.work() + QStringLiteral("/nowhere/a.ZUZ");
        const QString error = saveProjectFile(missingFolder, "x");
        QVERIFY(!error.isEmpty());
        QVERIFY(error.contains(QStringLiteral("a.ZUZ")));
        QVERIFY(!QFile::exists(missingFolder));
        // A folder in the file's place stays as it is.
        QDir(box.work()).mkdir(QStringLiteral("b.ZUZ"));
        QVERIFY(!saveProjectFile(box.work() + QStringLiteral("/b.ZUZ"), "x").isEmpty());
        // The folder is still a folder after the failed save.
        QVERIFY(QFileInfo(box.work() + QStringLiteral("/b.ZUZ")).isDir());
    }
};

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
