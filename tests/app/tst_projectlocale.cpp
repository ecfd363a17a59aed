// A project file saved under one system locale opens under another, in both editions, and a
// date typed into the picker stays in it. Each save, open and typing runs the real windows in
// a child process whose locale is really set (LANG and LC_ALL, and the C library's data
// behind them).
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <locale.h>

namespace {

// 4 March 2027: a day that can be taken for a month.
const QString March4 = QStringLiteral("2027-03-04");

// Each locale with the lines that earlier versions wrote under it for 4 March 2027: the date
// as its short date format shows it, where that is ASCII, and the numbers of that format
// with a four-digit year. en_US puts the month first; en_GB, de_DE, bg_BG, ar_EG and mr_IN
// the day; C names the month ("d MMM yyyy"); ko_KR and hu_HU end on marks of their own
// ("yy. M. d.", "yyyy. MM. dd."), bg_BG adds a letter ("d.MM.yy 'г'."), Arabic adds U+200F
// marks; mr_IN and fa_IR have digits of their own.
const QList<QPair<QString, QList<QByteArray>>> Locales = {
    {QStringLiteral("C.UTF-8"), {"4 Mar 2027", "2027/3/4"}},
    {QStringLiteral("zh_TW.UTF-8"), {"2027/3/4"}},
    {QStringLiteral("en_US.UTF-8"), {"3/4/27", "3/4/2027"}},
    {QStringLiteral("en_GB.UTF-8"), {"04/03/2027"}},
    {QStringLiteral("de_DE.UTF-8"), {"04.03.27", "04.03.2027"}},
    {QStringLiteral("ko_KR.UTF-8"), {"27. 3. 4.", "2027.3.4"}},
    {QStringLiteral("hu_HU.UTF-8"), {"2027. 03. 04.", "2027.03.04"}},
    {QStringLiteral("bg_BG.UTF-8"), {"4.03.2027"}},
    {QStringLiteral("ar_EG.UTF-8"), {"4/3/2027"}},
    {QStringLiteral("mr_IN.UTF-8"), {"4/3/2027"}},
    {QStringLiteral("fa_IR.UTF-8"), {"2027/3/4"}},
};

QStringList locales() {
    QStringList out;
    for (const auto &row : Locales)
        out << row.first;
    return out;
}

struct Run {
    QString locale; // as the child's C library reports it
    QList<QPair<QString, QString>> lines;
    QString error;

    // The values of key, in order.
    QStringList values(const QString &key) const {
        QStringList out;
        for (const auto &line : lines)
            if (line.first == key)
                out << line.second;
        return out;
    }
};

} // namespace

class TestProjectLocale : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void savedUnderOneLocaleOpensUnderAnother_data();
    void savedUnderOneLocaleOpensUnderAnother();
    void namedMonthIsWrittenYearFirst();
    void typedSeparatorsMoveBetweenParts_data();
    void typedSeparatorsMoveBetweenParts();

private:
    // The locale's C library data: the system's, or made into a private folder (LOCPATH)
    // where the system lacks it. False when it cannot be had.
    void prepare(const QStringList &locales);
    Run run(const QString &locale, const QStringList &arguments);
    void skipMissing(const QStringList &locales);

    QTemporaryDir private_;
    QString locpath_;           // the folder of the locales made privately
    QStringList madePrivately_; // their names
    QStringList missing_;
};

void TestProjectLocale::initTestCase() {
    QVERIFY(private_.isValid());
    prepare(locales());
}

void TestProjectLocale::prepare(const QStringList &wanted) {
    // Locales the system lacks are compiled from the source of the locales package, which
    // root and users alike can do into a folder of their own; all at once, as each takes
    // a while.
    locpath_ = private_.path() + QStringLiteral("/locales");
    QDir().mkpath(locpath_);
    QList<QPair<QString, QProcess *>> running;
    for (const QString &locale : wanted) {
        if (locale_t l = newlocale(LC_ALL_MASK, locale.toLatin1().constData(), locale_t(nullptr))) {
            freelocale(l);
            continue;
        }
        auto *localedef = new QProcess(this);
        localedef->setProcessChannelMode(QProcess::MergedChannels);
        localedef->start(QStringLiteral("localedef"),
                         {QStringLiteral("-c"), QStringLiteral("-i"),
                          locale.section(QLatin1Char('.'), 0, 0), QStringLiteral("-f"),
                          locale.section(QLatin1Char('.'), 1),
                          locpath_ + QLatin1Char('/') + locale});
        running.append({locale, localedef});
    }
    for (const auto &[locale, localedef] : running) {
        localedef->waitForFinished(600000);
        if (QFile::exists(locpath_ + QLatin1Char('/') + locale + QStringLiteral("/LC_TIME")))
            madePrivately_ << locale;
        else
            missing_ << locale;
        delete localedef;
    }
}

void TestProjectLocale::skipMissing(const QStringList &wanted) {
    QStringList lacking;
    for (const QString &locale : wanted)
        if (missing_.contains(locale))
            lacking << locale;
    if (!lacking.isEmpty())
        QSKIP(qPrintable(QStringLiteral("these locales cannot be made here (no localedef or no "
                                        "locale sources): ") +
                         lacking.join(QStringLiteral(", "))));
}

Run TestProjectLocale::run(const QString &locale, const QStringList &arguments) {
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), locale);
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.remove(QStringLiteral("LANGUAGE"));
    if (madePrivately_.contains(locale))
        env.insert(QStringLiteral("LOCPATH"), locpath_);
    helper.setProcessEnvironment(env);
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QStringLiteral(PROJECTLOCALE_HELPER), arguments);
    Run r;
    if (!helper.waitForFinished(300000) || helper.exitStatus() != QProcess::NormalExit ||
        helper.exitCode() != 0) {
        r.error = QStringLiteral("helper failed: %1").arg(helper.exitCode());
        return r;
    }
    for (const QString &line : QString::fromUtf8(helper.readAllStandardOutput()).split('\n')) {
        if (!line.isEmpty())
            r.lines.append({line.section(QLatin1Char(' '), 0, 0), line.section(' ', 1)});
    }
    r.locale = r.values(QStringLiteral("locale")).value(0);
    return r;
}

void TestProjectLocale::savedUnderOneLocaleOpensUnderAnother_data() {
    QTest::addColumn<QString>("edition");
    QTest::newRow("Chinese edition") << "zh";
    QTest::newRow("English edition") << "en";
}

// Every file opens as the day it was saved on under every other locale, month-first and
// day-first alike; a file an earlier version wrote opens as its day under the locale it was
// written under.
void TestProjectLocale::savedUnderOneLocaleOpensUnderAnother() {
    QFETCH(QString, edition);
    const QStringList names = locales();
    skipMissing(names);
    const QString folder = private_.path() + QLatin1Char('/') + edition;
    QVERIFY(QDir().mkpath(folder));

    QMap<QString, QString> saved; // locale -> file
    for (const QString &locale : names) {
        const QString path = folder + QStringLiteral("/saved-") + locale + QStringLiteral(".ZUZ");
        const Run r = run(locale, {QStringLiteral("save"), edition, path, March4});
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(r.locale, locale);
        // A save refused over a character of the date (a mark, a letter, a digit the code
        // page lacks) says so in a box.
        QVERIFY2(r.values(QStringLiteral("box")).isEmpty(),
                 qPrintable(locale + ": " + r.values(QStringLiteral("box")).join('\n')));
        QCOMPARE(r.values(QStringLiteral("saved")), QStringList{path});
        const QList<QByteArray> lines = readFile(path).split('\n');
        QVERIFY(lines.size() > 5);
        QCOMPARE(lines.at(4), QByteArray("2027/3/4\r"));
        saved.insert(locale, path);
    }

    for (const auto &[locale, olderLines] : Locales) {
        QStringList files;
        for (const QString &from : names)
            if (from != locale)
                files << saved.value(from);
        QByteArray older = readFile(saved.value(locale));
        for (const QByteArray &line : olderLines) {
            const QString path =
                folder +
                QStringLiteral("/older-%1-%2.ZUZ").arg(locale, QString::fromLatin1(line.toHex()));
            QByteArray bytes = older;
            bytes.replace("\r\n2027/3/4\r\n", "\r\n" + line + "\r\n");
            QVERIFY(bytes.contains("\r\n" + line + "\r\n"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
            files << path;
        }
        const Run r = run(locale, QStringList{QStringLiteral("open"), edition} + files);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(r.locale, locale);
        QCOMPARE(r.values(QStringLiteral("file")), files);
        QCOMPARE(r.values(QStringLiteral("box")), QStringList());
        QCOMPARE(r.values(QStringLiteral("windows")), QStringList(files.size(), "1"));
        const QStringList dates = r.values(QStringLiteral("date"));
        for (qsizetype i = 0; i < files.size(); ++i)
            QVERIFY2(
                dates.value(i) == March4,
                qPrintable(
                    QStringLiteral("%1 opens %2 as %3").arg(locale, files.at(i), dates.value(i))));
        QCOMPARE(r.values(QStringLiteral("edt_anatime")), QStringList(files.size(), "7-9"));
    }
}

// Under a format that names the month the numbers have no order of the user's: day first
// would open under a month-first locale as another day, without a word.
void TestProjectLocale::namedMonthIsWrittenYearFirst() {
    const QString c = QStringLiteral("C.UTF-8");
    const QStringList readers = {QStringLiteral("en_US.UTF-8"), QStringLiteral("bg_BG.UTF-8"), c};
    skipMissing(readers);
    const QString path = private_.path() + QStringLiteral("/march.ZUZ");
    const Run saved = run(c, {QStringLiteral("save"), QStringLiteral("en"), path, March4});
    QVERIFY2(saved.error.isEmpty(), qPrintable(saved.error));
    QCOMPARE(saved.values(QStringLiteral("saved")), QStringList{path});
    QCOMPARE(readFile(path).split('\n').value(4), QByteArray("2027/3/4\r"));
    for (const QString &locale : readers) {
        const Run r = run(locale, {QStringLiteral("open"), QStringLiteral("en"), path});
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(r.values(QStringLiteral("date")), QStringList{March4});
    }
}

// A date typed whole into the picker, separators and all, fills the picker's parts; no key
// leaves it for the next field.
void TestProjectLocale::typedSeparatorsMoveBetweenParts_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("date");
    QTest::newRow("month first, two-digit year") << "en_US.UTF-8"
                                                 << "en"
                                                 << "3/4/27" << March4;
    QTest::newRow("two digits in each part") << "en_US.UTF-8"
                                             << "en"
                                             << "12/25/27"
                                             << "2027-12-25";
    // A first digit that could still grow ("1" of a month, of a day) waits in its part:
    // only the separator moves on.
    QTest::newRow("month first, digits that could grow") << "en_US.UTF-8"
                                                         << "en"
                                                         << "1/5/27"
                                                         << "2027-01-05";
    QTest::newRow("year first, digits that could grow") << "zh_TW.UTF-8"
                                                        << "zh"
                                                        << "2027/1/2"
                                                        << "2027-01-02";
    QTest::newRow("year first") << "zh_TW.UTF-8"
                                << "zh"
                                << "2027/3/4" << March4;
    QTest::newRow("separators of two characters") << "ko_KR.UTF-8"
                                                  << "zh"
                                                  << "27. 3. 4." << March4;
    QTest::newRow("separators after marks") << "ar_EG.UTF-8"
                                            << "en"
                                            << "4/3/2027" << March4;
}

void TestProjectLocale::typedSeparatorsMoveBetweenParts() {
    QFETCH(QString, locale);
    QFETCH(QString, edition);
    QFETCH(QString, keys);
    QFETCH(QString, date);
    skipMissing({locale});
    const Run r = run(locale, {QStringLiteral("type"), edition, keys});
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(r.locale, locale);
    // The operational window, then the planning window.
    QCOMPARE(r.values(QStringLiteral("entered")), QStringList(2, "DateTimePicker"));
    QCOMPARE(r.values(QStringLiteral("date")), QStringList(2, date));
    QCOMPARE(r.values(QStringLiteral("focus")), QStringList(2, "DateTimePicker"));
    QCOMPARE(r.values(QStringLiteral("edt_anayear")), QStringList(2, QString()));
}

VANTORA_TEST_MAIN(TestProjectLocale)
#include "tst_projectlocale.moc"
