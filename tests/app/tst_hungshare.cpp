#include "app/MainWindow.h"
#include "app/StartDialog.h"
#include "comparison/CompareDialog.h"
#include "support/AppFrame.h"
#include "support/HungMount.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

namespace {

// Ends the share from another thread should the test's thread still wait on it after a long
// while: a fault then fails the test instead of hanging it.
class Watchdog {
public:
    explicit Watchdog(qint64 server)
        : thread_([this, server] {
              std::unique_lock lock(mutex_);
              if (!wake_.wait_for(lock, std::chrono::seconds(60), [this] { return done_; }))
                  ::kill(pid_t(server), SIGKILL);
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

enum Way { HistoryItem, OpenDialog, StartDialogEntry, Comparison };

} // namespace

// A project file on a share that went away, chosen every way the program offers: the
// program says that the file does not answer, opens nothing and goes on answering the user.
class TestHungShare : public QObject {
    Q_OBJECT
private slots:
    void choosingAFileThatDoesNotAnswer_data();
    void choosingAFileThatDoesNotAnswer();
};

void TestHungShare::choosingAFileThatDoesNotAnswer_data() {
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("message");
    const QString chinese = QStringLiteral("%1 沒有回應（可能在已斷線的網路磁碟上），無法開啟");
    const QString english = QStringLiteral(
        "%1 does not answer (it may be on a network share that went away)! Can't open file.");
    QTest::newRow("File menu") << int(HistoryItem) << false << chinese;
    QTest::newRow("File menu, English") << int(HistoryItem) << true << english;
    QTest::newRow("Open dialog") << int(OpenDialog) << false << chinese;
    QTest::newRow("start dialog, English") << int(StartDialogEntry) << true << english;
    QTest::newRow("comparison") << int(Comparison) << false << chinese;
}

void TestHungShare::choosingAFileThatDoesNotAnswer() {
    QFETCH(int, way);
    QFETCH(bool, english);
    QFETCH(QString, message);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    // The share's folder is named after the program, which the last main window named in
    // its edition's words: a plain name fits either code page.
    QCoreApplication::setApplicationName(QStringLiteral("tst_hungshare"));
    HungMount share;
    if (!share.unsupported().isEmpty())
        QSKIP(qPrintable(share.unsupported()));
    const Watchdog watchdog(share.serverPid());
    AppFrame f;
    const QString hung = share.path(QStringLiteral("a.ZUZ"));
    f.main->AddRecentFile(hung);
    QVERIFY(f.main->File_history[0]->isVisible());

    switch (way) {
    case HistoryItem:
        f.main->File_history[0]->trigger();
        break;
    case OpenDialog:
        f.files.answer(hung);
        f.main->FileOpenItem->trigger();
        break;
    case StartDialogEntry: {
        const QScopedValueRollback keep(StartForm);
        TStartForm start(f.main.get());
        start.show();
        start.radgro_item1->click();
        start.lit_files->setCurrentRow(1);
        start.lit_filesDblClick();
        QVERIFY(start.isVisible()); // for another choice
        break;
    }
    case Comparison: {
        TCompareForm compare;
        compare.LoadCase(1, hung);
        break;
    }
    }
    const auto boxes = f.dialogs.boxes();
    QCOMPARE(boxes.size(), size_t(1));
    QCOMPARE(boxes.front().text, message.arg(QDir::toNativeSeparators(hung)));
    QCOMPARE(boxes.front().caption,
             english ? QStringLiteral("ERROR") : QStringLiteral("錯誤訊息視窗"));
    QCOMPARE(boxes.front().icon, Dialogs::Icon::Stop);
    QCOMPARE(f.main->MDIChildCount(), 0);
    QCOMPARE(f.main->RecentFiles.entries(), QStringList{hung});

    // The next command works.
    QVERIFY(f.newOperational());
    QCOMPARE(f.main->MDIChildCount(), 1);
}

VANTORA_TEST_MAIN(TestHungShare)
#include "tst_hungshare.moc"
