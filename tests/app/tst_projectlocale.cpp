// A project file saved under one system locale opens under another, in both editions. Each
// save and each open runs the real windows in a child process whose locale is really set
// (LANG and LC_ALL, and the C library's data behind them).
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <locale.h>

namespace {

const QStringList Locales = {QStringLiteral("C.UTF-8"), QStringLiteral("zh_TW.UTF-8"),
                             QStringLiteral("en_US.UTF-8")};

// Line 5 of a file saved on 15 Nov 2027 under each locale: numbers in the locale's order.
QByteArray writtenDate(const QString &locale) {
    if (locale.startsWith(QLatin1String("zh_TW")))
        return "2027/11/15";
    if (locale.startsWith(QLatin1String("en_US")))
        return "11/15/2027";
    return "15/11/2027";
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

private:
    // The locale's C library data: the system's, or made into a private folder (LOCPATH)
    // where the system lacks it. False when it cannot be had.
    bool prepare(const QString &locale);
    Run run(const QString &locale, const QStringList &arguments);

    QTemporaryDir private_;
    QString locpath_;           // the folder of the locales made privately
    QStringList madePrivately_; // their names
    QStringList missing_;
};

void TestProjectLocale::initTestCase() {
    QVERIFY(private_.isValid());
    for (const QString &locale : Locales)
        if (!prepare(locale))
            missing_ << locale;
}

bool TestProjectLocale::prepare(const QString &locale) {
    if (locale_t l = newlocale(LC_ALL_MASK, locale.toLatin1().constData(), locale_t(nullptr))) {
        freelocale(l);
        return true;
    }
    // "zh_TW.UTF-8" from the source of the locales package, which root and users alike can
    // compile into a folder of their own.
    const QString source = locale.section(QLatin1Char('.'), 0, 0);
    const QString charmap = locale.section(QLatin1Char('.'), 1);
    locpath_ = private_.path() + QStringLiteral("/locales");
    QDir().mkpath(locpath_);
    QProcess localedef;
    localedef.setProcessChannelMode(QProcess::MergedChannels);
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-c"), QStringLiteral("-i"), source, QStringLiteral("-f"),
                     charmap, locpath_ + QLatin1Char('/') + locale});
    if (!localedef.waitForFinished(300000) ||
        !QFile::exists(locpath_ + QLatin1Char('/') + locale + QStringLiteral("/LC_TIME")))
        return false;
    madePrivately_ << locale;
    return true;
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

void TestProjectLocale::savedUnderOneLocaleOpensUnderAnother() {
    QFETCH(QString, edition);
    if (!missing_.isEmpty())
        QSKIP(qPrintable(QStringLiteral("these locales cannot be made here (no localedef or no "
                                        "locale sources): ") +
                         missing_.join(QStringLiteral(", "))));
    const QString folder = private_.path() + QLatin1Char('/') + edition;
    QVERIFY(QDir().mkpath(folder));

    QMap<QString, QString> saved; // locale -> file
    for (const QString &locale : Locales) {
        const QString path = folder + QStringLiteral("/saved-") + locale + QStringLiteral(".ZUZ");
        const Run r = run(locale, {QStringLiteral("save"), edition, path});
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(r.locale, locale);
        QCOMPARE(r.values(QStringLiteral("saved")), QStringList{path});
        const QList<QByteArray> lines = readFile(path).split('\n');
        QVERIFY(lines.size() > 5);
        QCOMPARE(lines.at(4), writtenDate(locale) + '\r');
        saved.insert(locale, path);
    }

    // Files saved before dates were written with numbers hold the month's name where the
    // short date format named it: "15 Nov 2027" under C.UTF-8.
    QByteArray older = readFile(saved.value(QStringLiteral("C.UTF-8")));
    older.replace("\r\n15/11/2027\r\n", "\r\n15 Nov 2027\r\n");
    QVERIFY(older.contains("\r\n15 Nov 2027\r\n"));
    const QString olderPath = folder + QStringLiteral("/older.ZUZ");
    QFile olderFile(olderPath);
    QVERIFY(olderFile.open(QIODevice::WriteOnly) && olderFile.write(older) == older.size());
    olderFile.close();

    for (const QString &locale : Locales) {
        QStringList others;
        for (const QString &from : Locales)
            if (from != locale)
                others << saved.value(from);
        others << olderPath;
        const Run r = run(locale, QStringList{QStringLiteral("open"), edition} + others);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(r.locale, locale);
        QCOMPARE(r.values(QStringLiteral("file")), others);
        QCOMPARE(r.values(QStringLiteral("box")), QStringList());
        QCOMPARE(r.values(QStringLiteral("windows")), QStringList(3, QStringLiteral("1")));
        QCOMPARE(r.values(QStringLiteral("date")), QStringList(3, QStringLiteral("2027-11-15")));
        QCOMPARE(r.values(QStringLiteral("edt_anatime")), QStringList(3, QStringLiteral("7-9")));
    }
}

VANTORA_TEST_MAIN(TestProjectLocale)
#include "tst_projectlocale.moc"
