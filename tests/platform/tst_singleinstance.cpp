#include "platform/SingleInstance.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QWidget>

#include <memory>

namespace {

const QString chineseTitle = QStringLiteral("QRN-Vantora基本路段服務分析");
const QString englishTitle = QStringLiteral("QRN-Vantora Analysis");

// One helper process holding (or refused) a title.
class Instance {
public:
    explicit Instance(const QString &title) {
        process_.setProgram(QStringLiteral(SINGLEINSTANCE_HELPER));
        process_.setArguments({title});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
    }
    ~Instance() {
        if (process_.state() != QProcess::NotRunning) {
            process_.closeWriteChannel();
            if (!process_.waitForFinished(5000))
                process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // The next line it prints, "" after a timeout.
    QString line(int timeout = 10000) {
        QElapsedTimer timer;
        timer.start();
        while (!process_.canReadLine() && timer.elapsed() < timeout)
            if (!process_.waitForReadyRead(100) && process_.state() == QProcess::NotRunning)
                break;
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    bool finishedWith(int code) {
        return process_.waitForFinished(10000) && process_.exitStatus() == QProcess::NormalExit &&
               process_.exitCode() == code;
    }
    void crash() {
        process_.kill(); // SIGKILL: the lock file and the socket stay behind
        process_.waitForFinished(5000);
    }

private:
    QProcess process_;
};

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondInstanceActivatesTheFirst() {
        Sandbox sandbox;
        Instance first(chineseTitle);
        QCOMPARE(first.line(), QStringLiteral("acquired"));

        Instance second(chineseTitle);
        QCOMPARE(second.line(), QStringLiteral("refused"));
        QVERIFY(second.finishedWith(1));
        // Restored from minimised to the maximised state it had.
        QCOMPARE(first.line(), QStringLiteral("activated maximized=1 minimized=0"));

        // Still the first after that.
        Instance third(chineseTitle);
        QCOMPARE(third.line(), QStringLiteral("refused"));
        QCOMPARE(first.line(), QStringLiteral("activated maximized=1 minimized=0"));
    }

    void eachEditionHasItsOwnName() {
        Sandbox sandbox;
        Instance chinese(chineseTitle);
        Instance english(englishTitle);
        QCOMPARE(chinese.line(), QStringLiteral("acquired"));
        QCOMPARE(english.line(), QStringLiteral("acquired"));
    }

    void crashedInstanceDoesNotBlock() {
        Sandbox sandbox;
        {
            Instance crashed(chineseTitle);
            QCOMPARE(crashed.line(), QStringLiteral("acquired"));
            crashed.crash();
        }
        QVERIFY(!QDir(sandbox.temp()).entryList(QDir::Files | QDir::System).isEmpty());
        Instance next(chineseTitle);
        QCOMPARE(next.line(), QStringLiteral("acquired"));
        Instance later(chineseTitle);
        QCOMPARE(later.line(), QStringLiteral("refused"));
        QCOMPARE(next.line(), QStringLiteral("activated maximized=1 minimized=0"));
    }

    void anyTitleMakesASafeName_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("chinese") << chineseTitle;
        QTest::newRow("path characters") << QStringLiteral("a/b\\c:*?\"<>|..");
        QTest::newRow("empty") << QString();
        QTest::newRow("long") << QString(600, QChar(0x8def));
    }
    void anyTitleMakesASafeName() {
        QFETCH(QString, title);
        Sandbox sandbox;
        const QString key = SingleInstance::keyFor(title);
        QVERIFY(key.size() <= 40);
        QVERIFY(!key.contains(QLatin1Char('/')));
        QCOMPARE(key, SingleInstance::keyFor(title));
        QVERIFY(key != SingleInstance::keyFor(title + QLatin1Char(' ')));

        // In one process: the second object is refused and the first is asked.
        QWidget window;
        SingleInstance first;
        QVERIFY(first.acquire(title));
        first.setWindow(&window);
        QSignalSpy asked(&first, &SingleInstance::activationRequested);
        SingleInstance second;
        QVERIFY(!second.acquire(title));
        QTRY_COMPARE(asked.count(), 1);
    }
};

VANTORA_TEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
