/*
 * Tests Shell::urlFor, which turns text into the URL to open. Web and mail addresses keep their
 * form, and a leading www gets http in front. Any other text becomes an absolute local file URL,
 * so it cannot reach a program as an option, command or scheme. Empty input gives an empty URL.
 * While a Shell::Recorder lives, it takes the open and find calls as strings.
 */
#include "platform/Shell.h"

#include "support/TestSupport.h"

#include <QDir>

class TestShell : public QObject {
    Q_OBJECT
private slots:
    void webAddressesStayAddresses_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("url");
        QTest::newRow("https") << "https://vantora.example.org/"
                               << "https://vantora.example.org/";
        QTest::newRow("http with query") << "http://example.org/a?b=c&d=$(x)"
                                         << "http://example.org/a?b=c&d=$(x)";
        // The scheme comes back in lower case, and the rest is unchanged.
        QTest::newRow("upper-case scheme") << "HTTP://example.org/"
                                           << "http://example.org/";
        QTest::newRow("mail") << "mailto:someone@example.org"
                              << "mailto:someone@example.org";
        QTest::newRow("www") << "www.example.org"
                             << "http://www.example.org";
    }
    void webAddressesStayAddresses() {
        QFETCH(QString, input);
        QFETCH(QString, url);
        QCOMPARE(Shell::urlFor(input).toString(), url);
    }

    // Everything else is a local file, whatever it holds: never an option, a command or a
    // scheme that starts a program.
    void everythingElseIsALocalFile_data() {
        QTest::addColumn<QString>("input");
        QTest::newRow("plain") << "report.htm";
        QTest::newRow("blanks and shell characters") << "a b;rm -rf ~ && $(reboot) `x` |y>z.txt";
        QTest::newRow("option-like") << "--help";
        QTest::newRow("script scheme") << "javascript:alert(1)";
        QTest::newRow("desktop scheme") << "x-scheme-handler:run";
        QTest::newRow("file scheme text") << "file:///usr/bin/xterm";
        QTest::newRow("absolute") << "/tmp/project 1.ZUZ";
        QTest::newRow("chinese") << QStringLiteral("專案 一.zuz");
        QTest::newRow("percent and hash") << "100%#1?.txt";
    }
    void everythingElseIsALocalFile() {
        QFETCH(QString, input);
        const QUrl url = Shell::urlFor(input);
        QVERIFY(url.isLocalFile());
        // Relative text is resolved against the current folder as QFileInfo does, so --help
        // becomes a file named --help in that folder.
        QCOMPARE(url.toLocalFile(), QFileInfo(input).absoluteFilePath());
        QVERIFY(url.toLocalFile().startsWith(QLatin1Char('/')));
    }

    void nothingToOpen() { QVERIFY(Shell::urlFor(QString()).isEmpty()); }

    void recorderTakesTheCalls() {
        Shell::Recorder recorder;
        Shell::open(QStringLiteral("a.txt"));
        Shell::findFiles(QString());
        // Each call is recorded as the action, a colon and the argument. An empty argument leaves
        // just find: on its own.
        QCOMPARE(recorder.calls,
                 QStringList({QStringLiteral("open:a.txt"), QStringLiteral("find:")}));
    }
};

QTEST_GUILESS_MAIN(TestShell)
#include "tst_shell.moc"
