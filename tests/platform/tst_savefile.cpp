#include "platform/SaveFile.h"
#include "platform/savefile_writers.h"
#include "support/FailingWrites.h"
#include "support/OtherUser.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file each writer is tried on (the recent-files list is always CVFfile.ini).
QString fileFor(const QString &writer) {
    if (writer == QLatin1String("recent"))
        return RecentList::fileName();
    if (writer == QLatin1String("report"))
        return QStringLiteral("r.htm");
    if (writer == QLatin1String("chart"))
        return QStringLiteral("c.bmp");
    return QStringLiteral("p.ZUZ");
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

struct Run {
    int exitCode = -1;
    QString output;
};

// The helper saves in a child process under a limit or as an unprivileged user.
Run runHelper(const QStringList &arguments) {
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QStringLiteral(SAVEFILE_HELPER), arguments);
    Run run;
    if (!helper.waitForFinished(30000) || helper.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = helper.exitCode();
    run.output = QString::fromLocal8Bit(helper.readAllStandardOutput()).trimmed();
    return run;
}

void addWriterRows() {
    QTest::addColumn<QString>("writer");
    for (const QString &writer : SaveWriters::names())
        QTest::newRow(qPrintable(writer)) << writer;
}

} // namespace

class TestSaveFile : public QObject {
    Q_OBJECT
private slots:
    void sizeLimitKeepsOldFile_data() { addWriterRows(); }
    void sizeLimitKeepsOldFile();
    void fullDiskKeepsOldFile_data() { addWriterRows(); }
    void fullDiskKeepsOldFile();
    void readOnlyFolder_data();
    void readOnlyFolder();
    void failedWriteInPlacePutsOldBytesBack();
};

void TestSaveFile::sizeLimitKeepsOldFile() {
    QFETCH(QString, writer);
    Sandbox box;
    const QString path = box.work() + QLatin1Char('/') + fileFor(writer);
    const QByteArray old(60, 'o');
    writeFile(path, old);

    const Run run = runHelper({QStringLiteral("--limit"), QStringLiteral("100"), writer, path});

    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.contains(QStringLiteral("File too large")), qPrintable(run.output));
    if (writer != QLatin1String("chart"))
        QVERIFY2(run.output.contains(path), qPrintable(run.output));
    QCOMPARE(readFile(path), old);
    QCOMPARE(QDir(box.work()).entryList(QDir::Files | QDir::Hidden), QStringList{fileFor(writer)});
}

void TestSaveFile::fullDiskKeepsOldFile() {
    QFETCH(QString, writer);
    TinyDisk disk;
    if (!disk.mounted())
        QSKIP("a tmpfs can only be mounted by root");
    const QString path = disk.path() + QLatin1Char('/') + fileFor(writer);
    const QByteArray old(300, 'o');
    writeFile(path, old);
    disk.fill();

    const QString message = SaveWriters::save(writer, path);

    QVERIFY2(message.contains(qt_error_string(ENOSPC)), qPrintable(message));
    QCOMPARE(readFile(path), old);
    QStringList left = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QStringList expected{fileFor(writer), QStringLiteral("filler")};
    expected.sort();
    QCOMPARE(left, expected);
}

void TestSaveFile::readOnlyFolder_data() {
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("saved");
    // A project file and the recent list are overwritten where they are; a report (our
    // own folder) never needs to be.
    QTest::newRow("project") << QStringLiteral("project") << true;
    QTest::newRow("recent") << QStringLiteral("recent") << true;
    QTest::newRow("report") << QStringLiteral("report") << false;
}

// A writable file in a folder the user cannot write to. Root can write anywhere: the save
// runs as the unprivileged user then, in a folder that user can reach wherever TMPDIR points.
void TestSaveFile::readOnlyFolder() {
    QFETCH(QString, writer);
    QFETCH(bool, saved);
    ReachableFolder dir; // the helper may run as another user
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/folder");
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QLatin1Char('/') + fileFor(writer);
    // Longer than any new content: nothing of it may stay behind the new bytes.
    const QByteArray old(3000, '#');
    writeFile(path, old);
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);

    const Run run = runHelper({QStringLiteral("--nobody"), writer, path});
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    if (run.exitCode == 3)
        QSKIP("the unprivileged user 65534 is not available");

    if (saved) {
        QCOMPARE(run.output, QStringLiteral("saved"));
        QCOMPARE(run.exitCode, 0);
        const QByteArray now = readFile(path);
        QVERIFY(now.size() > 100);
        QVERIFY(!now.contains('#'));
    } else {
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains(QStringLiteral("Permission denied")), qPrintable(run.output));
        QCOMPARE(readFile(path), old);
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{fileFor(writer)});
}

// Written where it is, a file that cannot take the new bytes gets its old ones back.
void TestSaveFile::failedWriteInPlacePutsOldBytesBack() {
    ReachableFolder dir; // the helper may run as another user
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/folder");
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/p.ZUZ");
    const QByteArray old("0\r\nold title\r\n");
    writeFile(path, old);
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);

    const Run run = runHelper({QStringLiteral("--limit"), QStringLiteral("100"),
                               QStringLiteral("--nobody"), QStringLiteral("project"), path});
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    if (run.exitCode == 3)
        QSKIP("the unprivileged user 65534 is not available");

    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.contains(QStringLiteral("File too large")), qPrintable(run.output));
    QCOMPARE(readFile(path), old);
}

VANTORA_TEST_MAIN(TestSaveFile)
#include "tst_savefile.moc"
