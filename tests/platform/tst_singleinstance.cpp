#include "platform/SingleInstance.h"

#include "support/OtherUser.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>

#include <memory>

#include <csignal>
#include <sys/stat.h>

namespace {

const QString chineseTitle = QStringLiteral("QRN-Vantora基本路段服務分析");
const QString englishTitle = QStringLiteral("QRN-Vantora Analysis");

// One helper process holding (or refused) a title.
class Instance {
public:
    explicit Instance(const QString &title, const QStringList &more = {}) {
        process_.setProgram(QStringLiteral(SINGLEINSTANCE_HELPER));
        process_.setArguments(QStringList{title} + more);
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
    qint64 pid() const { return process_.processId(); }
    void crash() {
        process_.kill(); // SIGKILL: the lock file and the socket stay behind
        process_.waitForFinished(5000);
    }

private:
    QProcess process_;
};

// Plants one kind of thing at a path with the shell, as this user or as user 65534.
bool plant(const QString &kind, const QString &path, bool otherUser = false) {
    const QHash<QString, QString> commands{
        {QStringLiteral("empty file"), QStringLiteral(": > \"$1\"")},
        {QStringLiteral("text"), QStringLiteral("echo not a lock > \"$1\"")},
        {QStringLiteral("dead owner"),
         QStringLiteral("printf '2147483600\\nVantora\\n\\n' > \"$1\"")},
        {QStringLiteral("link to nothing"), QStringLiteral("ln -s /nonexistent/x \"$1\"")},
        {QStringLiteral("folder"), QStringLiteral("mkdir \"$1\"")},
        {QStringLiteral("fifo"), QStringLiteral("mkfifo \"$1\"")},
    };
    QProcess shell;
    if (otherUser)
        OtherUser::runAs(shell);
    shell.setProcessChannelMode(QProcess::ForwardedChannels);
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), commands.value(kind), QStringLiteral("sh"), path});
    return shell.waitForFinished(10000) && shell.exitStatus() == QProcess::NormalExit &&
           shell.exitCode() == 0;
}

void addPlantedRows() {
    QTest::addColumn<QString>("kind");
    for (const char *kind :
         {"empty file", "text", "dead owner", "link to nothing", "folder", "fifo"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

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
        QVERIFY(QFile::exists(SingleInstance::lockFileFor(chineseTitle)));
        Instance next(chineseTitle);
        QCOMPARE(next.line(), QStringLiteral("acquired"));
        Instance later(chineseTitle);
        QCOMPARE(later.line(), QStringLiteral("refused"));
        QCOMPARE(next.line(), QStringLiteral("activated maximized=1 minimized=0"));
    }

    // The lock and the socket lie in the user's own runtime folder, none in the shared one.
    void lockLiesInTheRuntimeFolder() {
        Sandbox sandbox;
        Instance first(chineseTitle);
        QCOMPARE(first.line(), QStringLiteral("acquired"));
        const QString key = SingleInstance::keyFor(chineseTitle);
        QCOMPARE(SingleInstance::lockFileFor(chineseTitle),
                 sandbox.runtime() + QLatin1Char('/') + key + QStringLiteral(".lock"));
        QStringList inRuntime = QDir(sandbox.runtime()).entryList(QDir::Files | QDir::System);
        inRuntime.sort();
        QCOMPARE(inRuntime, QStringList({key, key + QStringLiteral(".lock")}));
        QCOMPARE(
            QDir(sandbox.temp())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
            QStringList());
    }

    // Whatever stands at the names in the shared temporary folder, where the lock and the
    // socket once lay, the first start holds the name and a second still hands over.
    void plantedInSharedTempDoesNotMatter_data() { addPlantedRows(); }
    void plantedInSharedTempDoesNotMatter() {
        QFETCH(QString, kind);
        Sandbox sandbox;
        const QString old =
            sandbox.temp() + QLatin1Char('/') + SingleInstance::keyFor(chineseTitle);
        QVERIFY(plant(kind, old + QStringLiteral(".lock")));
        QVERIFY(plant(kind, old));

        Instance first(chineseTitle);
        QCOMPARE(first.line(), QStringLiteral("acquired"));
        Instance second(chineseTitle);
        QCOMPARE(second.line(), QStringLiteral("refused"));
        QCOMPARE(first.line(), QStringLiteral("activated maximized=1 minimized=0"));
    }

    // Another local user plants under the old names in a shared sticky folder (its files
    // cannot be removed by the first start), and cannot reach the runtime folder at all.
    void anotherUserCannotBlockTheStart_data() { addPlantedRows(); }
    void anotherUserCannotBlockTheStart() {
        QFETCH(QString, kind);
        if (!OtherUser::available())
            QSKIP("only root can act as another user (65534)");
        Sandbox sandbox;
        ReachableFolder shared(ReachableFolder::Mode::Shared);
        QVERIFY(shared.isValid());
        qputenv("TMPDIR", shared.path().toLocal8Bit()); // the sandbox puts its own back
        const QString old = shared.path() + QLatin1Char('/') + SingleInstance::keyFor(chineseTitle);
        if (!plant(kind, old + QStringLiteral(".lock"), true))
            QSKIP("the unprivileged user 65534 is not available");
        QVERIFY(plant(kind, old, true));
        QVERIFY(!plant(kind, SingleInstance::lockFileFor(chineseTitle), true));

        Instance first(chineseTitle);
        QCOMPARE(first.line(), QStringLiteral("acquired"));
        Instance second(chineseTitle);
        QCOMPARE(second.line(), QStringLiteral("refused"));
        QCOMPARE(first.line(), QStringLiteral("activated maximized=1 minimized=0"));
    }

    // What stands at the lock's own name and is no live instance's lock: a lock of a dead
    // owner is taken over; anything else is said, and the program runs without the name.
    void plantedAtTheLockIsReported_data() { addPlantedRows(); }
    void plantedAtTheLockIsReported() {
        QFETCH(QString, kind);
        Sandbox sandbox;
        const QString lock = SingleInstance::lockFileFor(chineseTitle);
        QVERIFY(plant(kind, lock));

        Instance first(chineseTitle);
        if (kind == QLatin1String("dead owner")) {
            QCOMPARE(first.line(), QStringLiteral("acquired"));
            return;
        }
        const QString reason = kind.startsWith(QLatin1String("link")) ||
                                       kind == QLatin1String("folder") ||
                                       kind == QLatin1String("fifo")
                                   ? QStringLiteral("不是一般檔案（可能是資料夾、連結或管道）")
                                   : QStringLiteral("不是本程式的鎖定檔");
        QCOMPARE(first.line(),
                 QStringLiteral("unguarded: 無法使用防止重複執行的鎖定檔 %1：%2。程式仍會啟動，"
                                "但無法防止同時執行第二個。")
                     .arg(lock, reason));
        QVERIFY(first.finishedWith(3));
        // Left as it was: it is the user's to remove.
        QVERIFY(QFileInfo(lock).isSymLink() || QFileInfo::exists(lock));
    }

    // A first instance that holds the name but does not answer: a later start says so, with
    // what to do, and ends; the first is left as it was.
    void firstThatDoesNotAnswerIsSaid_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("stopped") << QStringLiteral("stopped");
        QTest::newRow("socket gone") << QStringLiteral("socket gone");
    }
    void firstThatDoesNotAnswerIsSaid() {
        QFETCH(QString, how);
        Sandbox sandbox;
        Instance first(chineseTitle);
        QCOMPARE(first.line(), QStringLiteral("acquired"));
        const bool stopped = how == QLatin1String("stopped");
        if (stopped)
            QCOMPARE(::kill(pid_t(first.pid()), SIGSTOP), 0);
        else
            QVERIFY(QFile::remove(sandbox.runtime() + QLatin1Char('/') +
                                  SingleInstance::keyFor(chineseTitle)));

        Instance second(chineseTitle);
        const QString said = second.line(60000);
        if (stopped)
            ::kill(pid_t(first.pid()), SIGCONT);
        QCOMPARE(said, QStringLiteral("unanswered: 本程式已經在執行（程序識別碼 %1），但執行中的"
                                      "程式沒有回應，無法切換到它的視窗。請稍候再試；若它一直"
                                      "沒有回應，請先結束該程序，再啟動本程式。")
                           .arg(first.pid()));
        QVERIFY(second.finishedWith(4));
        if (stopped) // it takes the request that waited, and still holds the name
            QCOMPARE(first.line(), QStringLiteral("activated maximized=1 minimized=0"));
        Instance third(chineseTitle);
        QVERIFY(third.line(60000).startsWith(stopped ? QStringLiteral("refused")
                                                     : QStringLiteral("unanswered: ")));
    }

    // The lock file is the user's alone, under a umask that lets everyone write, also when it
    // replaces the lock of a dead owner; the process's umask, which every thread creates its
    // files under, is never changed for it.
    void lockIsOwnerOnlyWhateverTheUmask_data() {
        QTest::addColumn<bool>("deadOwner");
        QTest::newRow("new") << false;
        QTest::newRow("taken over from a dead owner") << true;
    }
    void lockIsOwnerOnlyWhateverTheUmask() {
        QFETCH(bool, deadOwner);
        Sandbox sandbox;
        const mode_t before = ::umask(0);
        const QString lock = SingleInstance::lockFileFor(chineseTitle);
        const bool planted = !deadOwner || plant(QStringLiteral("dead owner"), lock);
        Instance first(chineseTitle, {QStringLiteral("umask")});
        const QString umaskSet = first.line();
        const QString said = first.line();
        ::umask(before);
        QVERIFY(planted);
        QCOMPARE(umaskSet, QStringLiteral("umask set 0 times"));
        QCOMPARE(said, QStringLiteral("acquired"));
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(lock).constData(), &st), 0);
        QVERIFY(S_ISREG(st.st_mode));
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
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

        Instance first(title);
        QCOMPARE(first.line(), QStringLiteral("acquired"));
        Instance second(title);
        QCOMPARE(second.line(), QStringLiteral("refused"));
        QCOMPARE(first.line(), QStringLiteral("activated maximized=1 minimized=0"));
    }
};

VANTORA_TEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
