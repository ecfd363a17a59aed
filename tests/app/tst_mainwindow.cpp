/*
 * Tests the main window's start-up and its commands. The temporary folder is emptied of files but
 * keeps subfolders and links; it is left alone when it is someone else's, a link, in use by
 * another run, or swapped after the check; and everything made in it stays owner-only under umask
 * 000. Other tests cover special files at table names, an unusable single-instance lock, the
 * resolution offer, commands after creation, per-edition menus, the status line, and closing with
 * refusing children. Most tests build a Sandbox, a fake 1024x768 display and scripted dialogs,
 * then call FormCreate. startRun drives a separate helper process doing one run's start-up, which
 * the test ends by closing its input.
 */
#include "analysis/HtmlReport.h"
#include "analysis/operational/OperationalWindow.h"
#include "app/MainWindow.h"
#include "app/StatusLine.h"
#include "platform/Dialogs.h"
#include "platform/DisplayMode.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "support/AppFrame.h"
#include "support/SpecialFiles.h"
#include "support/TestSupport.h"
#include "support/UserInput.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStatusTipEvent>
#include <QToolButton>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every name below a folder, with what each file holds.
QStringList treeOf(const QString &folder) {
    QStringList all;
    // Listing System and Hidden entries and recursing into subdirectories catches links, pipes and
    // dot files too, so any write or delete below the folder changes the result.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next();
        // Each file's path is paired with its contents, so an overwrite changes the list just as a
        // create or delete does.
        all << name + QLatin1Char('=') + QString::fromLatin1(readFile(name));
    }
    // Sorting makes two snapshots comparable regardless of iteration order.
    all.sort();
    return all;
}

// A child window that closes only when allowed, and then reports it as the analysis
// windows do.
class FakeChild : public QMdiSubWindow {
public:
    // False makes closeEvent ignore the event, so the main window sees a child that refuses to
    // close.
    bool allowClose = true;

protected:
    void closeEvent(QCloseEvent *event) override {
        if (!allowClose) {
            event->ignore();
            return;
        }
        // The main form's count of children still to close drops only for a child that really
        // closes. WA_DeleteOnClose removes the subwindow, so MDIChildCount falls too.
        --MainForm->ChildrenToClose;
        setAttribute(Qt::WA_DeleteOnClose);
        event->accept();
    }
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void startUpPreparesFoldersAndPaths();
    void startUpEmptiesTempFolderButKeepsSubFolders();
    void startUpLeavesForeignTempFolderAlone_data();
    void startUpLeavesForeignTempFolderAlone();
    void startUpRemovesStandInsOfEndedRuns();
    void startUpLeavesAFolderInUseAlone();
    void programFoldersAndFilesAreOwnerOnlyUnderAnyUmask_data();
    void programFoldersAndFilesAreOwnerOnlyUnderAnyUmask();
    void reportIsNeverWrittenThroughSwappedFolder_data();
    void reportIsNeverWrittenThroughSwappedFolder();
    void startUpTakesSpecialFilesByName();
    void startUpSaysWhyTheLockCannotBeTaken_data();
    void startUpSaysWhyTheLockCannotBeTaken();
    void startUpSaysTheRunningCopyDidNotAnswer_data();
    void startUpSaysTheRunningCopyDidNotAnswer();
    void resolutionOffer_data();
    void resolutionOffer();
    void commandGroupsAfterCreation();
    void editionMenus();
    void progressBarStaysOverPanelZero();
    void hintsGoToPanelZero();
    void closingWaitsForRefusingChild();
};

void TestMainWindow::startUpPreparesFoldersAndPaths() {
    Sandbox box;
    // A 1024x768 fake display keeps the resolution offer from asking anything.
    DisplayMode::Fake display(QSize(1024, 768));
    box.writeWorkFile(QStringLiteral("CVFflow.ini"), "1 2 3\n");
    box.writeWorkFile(QStringLiteral("QRN.gif"), "GIF89a");

    TMainForm form;
    QVERIFY(form.FormCreate());

    // In the user's own runtime folder, both levels private.
    QCOMPARE(Paths::tempFolder(), box.runtime() + QStringLiteral("/PELTA Temp/F_temp/"));
    // Both Owner and User flags are expected: QFile reports the User bits for the current user,
    // who owns these folders, so together they mean mode 0700.
    const auto privateFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                               QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    QCOMPARE(QFileInfo(Paths::tempRoot()).permissions(), privateFolder);
    QCOMPARE(QFileInfo(Paths::tempFolder()).permissions(), privateFolder);
    QCOMPARE(form.FlowTablePath, box.work() + QStringLiteral("/CVFflow.ini"));
    // No rate table was written to the work folder, so its path stays empty, while the flow table
    // written there is found.
    QVERIFY(form.RateTablePath.isEmpty());
    // Tested in the working folder, referenced in the data folder even though missing there.
    QCOMPARE(form.WatermarkPath, box.appData() + QStringLiteral("/RUVA/Img/QRN.gif"));
    QVERIFY(!QFile::exists(form.WatermarkPath));
    // No logo file was planted, so its path stays empty, unlike the watermark.
    QVERIFY(form.LogoPath.isEmpty());
    QCOMPARE(form.BrowserCount, 0);
    QCOMPARE(form.StartShown, 0);
}

// Plants a subfolder holding a file, a stale report, a link to a file and a link to a folder.
// Start-up must remove only the stale report and show no dialog.
void TestMainWindow::startUpEmptiesTempFolderButKeepsSubFolders() {
    Sandbox box;
    DisplayMode::Fake display(QSize(1024, 768));
    QDir().mkpath(Paths::tempFolder() + QStringLiteral("keep"));
    QFile sub(Paths::tempFolder() + QStringLiteral("keep/inner.txt"));
    QVERIFY(sub.open(QIODevice::WriteOnly));
    sub.close();
    QFile old(Paths::tempFolder() + QStringLiteral("1230.htm"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    // Links stay, and so do the files they point to.
    const QString outside = box.writeWorkFile(QStringLiteral("outside.txt"), "mine");
    QVERIFY(QFile::link(outside, Paths::tempFolder() + QStringLiteral("link.txt")));
    QVERIFY(QFile::link(box.work(), Paths::tempFolder() + QStringLiteral("linked folder")));
    Dialogs::Scripted dialogs;

    TMainForm form;
    QVERIFY(form.FormCreate());

    QCOMPARE(
        QDir(Paths::tempFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
        QStringList(
            {QStringLiteral("keep"), QStringLiteral("link.txt"), QStringLiteral("linked folder")}));
    QVERIFY(QFile::exists(Paths::tempFolder() + QStringLiteral("keep/inner.txt")));
    QCOMPARE(readFile(outside), QByteArray("mine"));
    QVERIFY(dialogs.events().empty());
}

void TestMainWindow::startUpLeavesForeignTempFolderAlone_data() {
    QTest::addColumn<QString>("planted");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("english");
    QTest::newRow("PELTA Temp a link")
        << QStringLiteral("PELTA Temp") << QStringLiteral("link") << false;
    QTest::newRow("F_temp a link")
        << QStringLiteral("PELTA Temp/F_temp") << QStringLiteral("link") << true;
    QTest::newRow("F_temp a file")
        << QStringLiteral("PELTA Temp/F_temp") << QStringLiteral("file") << false;
    QTest::newRow("PELTA Temp another user's")
        << QStringLiteral("PELTA Temp") << QStringLiteral("owner") << true;
    QTest::newRow("F_temp another user's")
        << QStringLiteral("PELTA Temp/F_temp") << QStringLiteral("owner") << false;
}

// Someone else's folder, or a link to one, where the temporary folder should be: start-up
// deletes nothing and says which folder it is; a private folder of its own stands in, so
// that a window's report and chart bitmap are neither written nor deleted there.
void TestMainWindow::startUpLeavesForeignTempFolderAlone() {
    QFETCH(QString, planted);
    QFETCH(QString, how);
    QFETCH(bool, english);
    // chown to another user needs root, so the owner rows are skipped otherwise.
    if (how == QLatin1String("owner") && ::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    QString path;
    QString files;
    const auto tree = [&files] { return treeOf(files); };
    QStringList before;
    // The setup runs on the frame's sandbox, and `before` is taken there. The checks right after
    // construction show that start-up deleted or changed nothing.
    AppFrame f([&](const Sandbox &box) {
        // The victim folder holds five entries: a.htm, F_temp and the three files in F_temp. That
        // count is checked below.
        const QString victim = box.root() + QStringLiteral("/victim");
        QVERIFY(QDir().mkpath(victim + QStringLiteral("/F_temp")));
        for (const QString &name :
             {QStringLiteral("/a.htm"), QStringLiteral("/F_temp/b.htm"),
              QStringLiteral("/F_temp/bfrtmp.bmp"), QStringLiteral("/F_temp/fwsgtmp.bmp")}) {
            QFile f(victim + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("planted");
        }
        path = box.runtime() + QLatin1Char('/') + planted;
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        if (how == QLatin1String("link")) {
            QVERIFY(QFile::link(victim, path));
        } else if (how == QLatin1String("file")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().rename(victim, path));
            // Moves the victim to the temporary folder's place and hands it to another user id, so
            // the folder is genuine but foreign.
            QVERIFY(::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
        }
        // For the owner rows the renamed folder is watched; for a link or a file the victim folder
        // behind it is watched.
        files = how == QLatin1String("owner") ? path : victim;
        before = tree();
    });
    QCOMPARE(before.size(), 5);
    QCOMPARE(tree(), before);

    // A window writes its report and chart bitmap and deletes them at closing, elsewhere.
    TChiForm *w = f.newOperational();
    QVERIFY(w);
    const QString report = w->ReportPath;
    const QString bitmap = Paths::chartBitmap();
    QVERIFY(readFile(report).contains("<html>"));
    QVERIFY(QFile::exists(bitmap));
    QCOMPARE(tree(), before);
    QVERIFY(w->close());
    QVERIFY(!QFile::exists(report));
    QVERIFY(!QFile::exists(bitmap));
    QCOMPARE(tree(), before);

    const QString standIn = Paths::tempFolder();
    QVERIFY2(standIn.startsWith(f.box.runtime() + QStringLiteral("/PELTA Temp-")),
             qPrintable(standIn));
    QVERIFY2(report.startsWith(standIn), qPrintable(report));
    QCOMPARE(QFileInfo(standIn).ownerId(), ::geteuid());
    // Group and others have no access.
    QCOMPARE(QFileInfo(standIn).permissions() & 0x0077, QFile::Permissions());
    QCOMPARE(f.dialogs.boxes().size(), size_t(1));
    const auto shown = f.dialogs.boxes().front();
    const QString expected =
        english ? QStringLiteral("The temporary folder %1 is not a folder of your own (it may be "
                                 "a symbolic link). Nothing in it was deleted.\n"
                                 "Reports of this run are kept in %2 instead.")
                : QStringLiteral("暫存資料夾 %1 不是您自己的資料夾（可能是符號連結），"
                                 "其中的檔案均未刪除。\n本次執行的報表改存於 %2。");
    // tempFolder ends in '/', which chopped(1) drops so the message names the folder without it.
    QCOMPARE(shown.text, expected.arg(path, standIn.chopped(1)));
    QCOMPARE(shown.icon, Dialogs::Icon::Stop);
}

namespace {

// The mode bits of a file or folder, links not followed.
mode_t modeOf(const QString &path) {
    // lstat reports a link's own mode, not its target's. Masking with 07777 drops the type bits,
    // and a failed lstat gives 0, which matches no expected mode.
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Starts one run's start-up work in a process of its own; its stand-in folder, empty when
// it has none.
QString startRun(QProcess &run) {
    // The helper's stderr goes to the test output, while its stdout is read here for the folder
    // line.
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QStringLiteral(TEMPFOLDER_HELPER), QStringList());
    if (!run.waitForStarted(60000))
        return {};
    QByteArray line;
    // Output is collected until a newline arrives or 60 s pass with nothing to read, so a line
    // split across reads is joined.
    while (!line.contains('\n') && run.waitForReadyRead(60000))
        line += run.readAllStandardOutput();
    return QString::fromLocal8Bit(line).trimmed();
}

} // namespace

// Runs that ended without cleaning up (killed) leave their stand-in folders: start-up removes
// those, never the folder of a run still going, nor another user's.
void TestMainWindow::startUpRemovesStandInsOfEndedRuns() {
    Sandbox box;
    DisplayMode::Fake display(QSize(1024, 768));
    Dialogs::Scripted dialogs;
    // The usual folder is refused to every run, so that each makes a stand-in.
    QVERIFY(QFile::link(box.work(), box.runtime() + QStringLiteral("/PELTA Temp")));
    QProcess killed;
    QProcess live;
    const QString killedFolder = startRun(killed);
    const QString liveFolder = startRun(live);
    for (const QString &folder : {killedFolder, liveFolder}) {
        QVERIFY2(folder.startsWith(box.runtime() + QStringLiteral("/PELTA Temp-")),
                 qPrintable(folder));
        QFile report(folder + QStringLiteral("759.htm"));
        QVERIFY(report.open(QIODevice::WriteOnly));
    }
    QVERIFY(killedFolder != liveFolder);
    // A killed run cleans nothing up, so its folder and report stay behind, as the next check
    // confirms.
    killed.kill();
    QVERIFY(killed.waitForFinished(60000));
    QVERIFY(QFileInfo::exists(killedFolder + QStringLiteral("759.htm")));
    // Another user's folder of that name, locked by nobody.
    const QString theirs = box.runtime() + QStringLiteral("/PELTA Temp-abcdef");
    if (::geteuid() == 0) {
        QVERIFY(QDir().mkpath(theirs));
        QFile report(theirs + QStringLiteral("/759.htm"));
        QVERIFY(report.open(QIODevice::WriteOnly));
        // Both the folder and its file are handed over, so nothing in it belongs to the test's
        // user.
        for (const QString &name : {theirs, report.fileName()})
            QVERIFY(::chown(QFile::encodeName(name).constData(), 65534, 65534) == 0);
    }

    TMainForm form;
    QVERIFY(form.FormCreate());

    QVERIFY(!QFileInfo::exists(killedFolder));
    QVERIFY(QFileInfo::exists(liveFolder + QStringLiteral("759.htm")));
    if (::geteuid() == 0)
        QVERIFY(QFileInfo::exists(theirs + QStringLiteral("/759.htm")));
    QVERIFY(QFileInfo(Paths::tempFolder()).isDir());
    // A run that ends removes its own.
    live.closeWriteChannel();
    QVERIFY(live.waitForFinished(60000));
    QCOMPARE(live.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(liveFolder));
    // The skip comes after every check, so the run is reported skipped, not passed, when the
    // root-only case was not tried.
    if (::geteuid() != 0)
        QSKIP("only root can give a folder to another user: that case was not tried");
}

// Another run of this user (of either edition) uses the temporary folder: this start-up
// leaves its files alone. Once no run uses the folder, start-up empties it again.
void TestMainWindow::startUpLeavesAFolderInUseAlone() {
    Sandbox box;
    DisplayMode::Fake display(QSize(1024, 768));
    Dialogs::Scripted dialogs;
    QProcess other;
    // The other run uses the usual temporary folder, so a report planted there belongs to it.
    QCOMPARE(startRun(other), QString()); // no stand-in: it uses F_temp
    const QString report = Paths::tempFolder() + QStringLiteral("759.htm");
    QFile file(report);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("theirs");
    file.close();
    {
        TMainForm form;
        QVERIFY(form.FormCreate());
        QCOMPARE(readFile(report), QByteArray("theirs"));
    }
    other.closeWriteChannel();
    QVERIFY(other.waitForFinished(60000));
    QCOMPARE(other.exitCode(), 0);

    TMainForm form;
    QVERIFY(form.FormCreate());
    QVERIFY(!QFileInfo::exists(report));
    QVERIFY(dialogs.events().empty());
}

void TestMainWindow::programFoldersAndFilesAreOwnerOnlyUnderAnyUmask_data() {
    QTest::addColumn<bool>("rootThere");
    QTest::newRow("no temporary folder yet") << false;
    QTest::newRow("PELTA Temp there, F_temp not") << true;
}

// Under umask 000 every folder and file the program makes for itself is still the user's
// alone: the cache folder that stands in for a refused runtime folder, the temporary
// folders, a report and the chart bitmap.
void TestMainWindow::programFoldersAndFilesAreOwnerOnlyUnderAnyUmask() {
    QFETCH(bool, rootThere);
    // umask 0 would leave every mode bit to the program itself. The guard restores the mask and
    // XDG_CACHE_HOME, using isNull to tell an unset variable from an empty one.
    const mode_t oldMask = ::umask(0);
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    const auto restore = qScopeGuard([&] {
        ::umask(oldMask);
        if (oldCache.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", oldCache);
    });
    const bool root = ::geteuid() == 0;
    QString cache;
    AppFrame f([&](const Sandbox &box) {
        // With rootThere set, the temporary root already exists at 0700, and start-up must still
        // make F_temp owner-only.
        if (rootThere)
            QCOMPARE(::mkdir(QFile::encodeName(Paths::tempRoot()).constData(), 0700), 0);
        // Only root without a pre-made root goes on, since only root can give the runtime folder
        // to another user.
        if (!root || rootThere)
            return;
        // No runtime folder: the one Qt makes under TMPDIR was made first by another user.
        qunsetenv("XDG_RUNTIME_DIR");
        // Makes the runtime-<user> folder under the sandbox's TMPDIR and gives it away. This makes
        // the program fall back to a folder under XDG_CACHE_HOME.
        const QString theirs = box.temp() + QStringLiteral("/runtime-") +
                               QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
        QVERIFY(QDir().mkdir(theirs));
        QVERIFY(::chown(QFile::encodeName(theirs).constData(), 65534, 65534) == 0);
        cache = box.root() + QStringLiteral("/home/.cache");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    });
    // In that case the cache folder is the runtime folder, and it and its parent must both be
    // 0700.
    if (root && !rootThere) {
        QCOMPARE(Paths::runtimeFolder(), cache);
        QCOMPARE(modeOf(QFileInfo(cache).path()), mode_t(0700));
        QCOMPARE(modeOf(cache), mode_t(0700));
    }
    QCOMPARE(modeOf(Paths::tempRoot()), mode_t(0700));
    QCOMPARE(modeOf(Paths::tempFolder()), mode_t(0700));
    TChiForm *w = f.newOperational();
    QVERIFY(w);
    AppFrame::type(w->edt_anaman, QStringLiteral("Analyst Lin"));
    // Return commits the typed name, so the report is written, and both the report and the chart
    // bitmap must be 0600.
    pressKey(Qt::Key_Return);
    QVERIFY(readFile(w->ReportPath).contains("Analyst Lin"));
    QCOMPARE(modeOf(w->ReportPath), mode_t(0600));
    QCOMPARE(modeOf(Paths::chartBitmap()), mode_t(0600));
    QVERIFY(f.dialogs.boxes().empty());
    if (!root && !rootThere)
        QSKIP("only root can give the runtime folder to another user: the cache folder that "
              "stands in for it was not tried");
}

void TestMainWindow::reportIsNeverWrittenThroughSwappedFolder_data() {
    QTest::addColumn<QString>("swapped");
    QTest::addColumn<bool>("newWindow");
    QTest::newRow("PELTA Temp") << QStringLiteral("PELTA Temp") << false;
    QTest::newRow("F_temp") << QStringLiteral("PELTA Temp/F_temp") << false;
    QTest::newRow("PELTA Temp, then a new window") << QStringLiteral("PELTA Temp") << true;
    QTest::newRow("F_temp, then a new window") << QStringLiteral("PELTA Temp/F_temp") << true;
}

// After start-up's check, someone who can write in the runtime folder swaps a temporary
// folder for a link to a folder of theirs: the report is not written there (the user is
// told), and nothing there is deleted.
void TestMainWindow::reportIsNeverWrittenThroughSwappedFolder() {
    QFETCH(QString, swapped);
    QFETCH(bool, newWindow);
    AppFrame f;
    TChiForm *w = f.newOperational();
    QVERIFY(w);
    // A window made after the swap names its report by the clock: 01:02:03 gives 321.htm.
    const auto clock = qScopeGuard([] { ReportFiles::setClock({}); });
    if (newWindow)
        ReportFiles::setClock([] { return QTime(1, 2, 3); });
    // Without a new window, the planted file takes the existing window's report name. A new
    // window's name comes from the fixed clock.
    const QString report =
        newWindow ? QStringLiteral("321.htm") : QFileInfo(w->ReportPath).fileName();
    const QString path = f.box.runtime() + QLatin1Char('/') + swapped;
    QVERIFY(QDir().rename(path, path + QStringLiteral(".moved")));
    const QString theirs = f.box.root() + QStringLiteral("/theirs");
    // Swapping F_temp makes the link itself the F_temp folder; swapping the root needs an F_temp
    // inside theirs.
    const QString theirTemp =
        swapped.endsWith(QLatin1String("F_temp")) ? theirs : theirs + QStringLiteral("/F_temp");
    QVERIFY(QDir().mkpath(theirTemp));
    // Files with the report's name and the bitmap's name are planted, so any write through the
    // link would change the snapshot.
    for (const QString &name : {report, QStringLiteral("bfrtmp.bmp")}) {
        QFile planted(theirTemp + QLatin1Char('/') + name);
        QVERIFY(planted.open(QIODevice::WriteOnly));
        planted.write("planted");
    }
    QVERIFY(QFile::link(theirs, path));
    const QStringList before = treeOf(theirs);

    if (newWindow) {
        TChiForm *made = f.newOperational();
        QVERIFY(made && made != w);
        QCOMPARE(QFileInfo(made->ReportPath).fileName(), report);
        QCOMPARE(treeOf(theirs), before);
        QVERIFY(made->close());
    } else {
        AppFrame::type(w->edt_anaman, QStringLiteral("Analyst Lin"));
        pressKey(Qt::Key_Return);
    }
    QCOMPARE(treeOf(theirs), before);
    const auto boxes = f.dialogs.boxes();
    // A new window also says that its chart picture cannot be written.
    QCOMPARE(boxes.size(), size_t(newWindow ? 2 : 1));
    // The first message must name the report and say that the temporary folder is no longer the
    // user's own.
    QVERIFY2(boxes.front().text.contains(report) &&
                 boxes.front().text.contains(
                     QStringLiteral("暫存資料夾已不是您自己的資料夾（可能被換成符號連結）")),
             qPrintable(boxes.front().text));
    // Scripts No for the question the close of the edited window asks.
    if (!newWindow)
        f.dialogs.answer(Dialogs::Answer::No);
    QVERIFY(w->close());
    QCOMPARE(treeOf(theirs), before);
}

// What stands under a table's name is taken on (the analysis windows say what is wrong with
// it); a recent-files list that is no file is said at once and never read or written.
void TestMainWindow::startUpTakesSpecialFilesByName() {
    Sandbox box;
    DisplayMode::Fake display(QSize(1024, 768));
    Dialogs::Scripted dialogs;
    // The flow table is a pipe and the rate table a folder; both paths are still taken on. The
    // recent-files list is also a pipe.
    FifoGuard flow(box.work() + QStringLiteral("/CVFflow.ini"));
    QVERIFY(flow.made());
    QVERIFY(QDir().mkdir(box.work() + QStringLiteral("/ZUZRate.ini")));
    FifoGuard list(box.work() + QStringLiteral("/CVFfile.ini"));
    QVERIFY(list.made());

    TMainForm form;
    QVERIFY(form.FormCreate());

    QVERIFY2(!list.released(), "start-up waited in open()");
    QCOMPARE(form.FlowTablePath, box.work() + QStringLiteral("/CVFflow.ini"));
    QCOMPARE(form.RateTablePath, box.work() + QStringLiteral("/ZUZRate.ini"));
    // The list's path is dropped and reported once, with a stop beep before the box.
    QVERIFY(form.RecentListPath().isEmpty());
    QCOMPARE(dialogs.log(),
             QStringList({QStringLiteral("beep:stop"),
                          QStringLiteral("box:錯誤訊息視窗:最近使用的檔案清單 %1 不是一般檔案"
                                         "（可能是資料夾、管道或裝置），未讀取。")
                              .arg(box.work() + QStringLiteral("/CVFfile.ini"))}));
}

void TestMainWindow::startUpSaysWhyTheLockCannotBeTaken_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("Chinese") << false;
    QTest::newRow("English") << true;
}

// Something at the single-instance lock's name that is no lock: said, and the program starts
// (its temporary folder prepared as always) instead of ending without a word.
void TestMainWindow::startUpSaysWhyTheLockCannotBeTaken() {
    QFETCH(bool, english);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    Sandbox box;
    DisplayMode::Fake display(QSize(1024, 768));
    Dialogs::Scripted dialogs;
    TMainForm form;
    // The lock's path comes from the window title, so a folder made there is what FormCreate
    // finds.
    const QString lock = SingleInstance::lockFileFor(form.windowTitle());
    QVERIFY(QDir().mkdir(lock));

    QVERIFY(form.FormCreate());

    const QString expected =
        english ? QStringLiteral("Can't use the lock file %1 that keeps the program from running "
                                 "twice: it is not a regular file (it may be a folder, a link or "
                                 "a pipe). The program still starts, but cannot keep a second copy "
                                 "from running at the same time.")
                : QStringLiteral("無法使用防止重複執行的鎖定檔 %1：不是一般檔案（可能是資料夾、"
                                 "連結或管道）。程式仍會啟動，但無法防止同時執行第二個。");
    QCOMPARE(dialogs.log(), QStringList({QStringLiteral("beep:stop"),
                                         QStringLiteral("box:%1:%2")
                                             .arg(english ? QStringLiteral("ERROR")
                                                          : QStringLiteral("錯誤訊息視窗"),
                                                  expected.arg(lock))}));
    QCOMPARE(dialogs.boxes().front().icon, Dialogs::Icon::Stop);
    // The temporary folder is still prepared after the lock message.
    QVERIFY(QFileInfo(Paths::tempFolder()).isDir());
}

void TestMainWindow::startUpSaysTheRunningCopyDidNotAnswer_data() {
    // Reuses the Chinese and English rows.
    startUpSaysWhyTheLockCannotBeTaken_data();
}

// The running copy is this very process, busy with the second start: it cannot answer. The
// second start says so and what to do, and ends before it touches the temporary folder.
void TestMainWindow::startUpSaysTheRunningCopyDidNotAnswer() {
    QFETCH(bool, english);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    Sandbox box;
    DisplayMode::Fake display(QSize(1024, 768));
    Dialogs::Scripted dialogs;
    TMainForm form;
    // This process takes the lock first under the same title, so FormCreate finds a running copy
    // that cannot answer and returns false.
    SingleInstance running;
    QCOMPARE(running.acquire(form.windowTitle()), SingleInstance::Result::First);

    QVERIFY(!form.FormCreate());

    const QString expected =
        english ? QStringLiteral("The program is already running (process ID %1), but the running "
                                 "copy did not answer, so its window cannot be brought to the "
                                 "front. Try again in a moment; if it still does not answer, end "
                                 "that process, then start the program again.")
                : QStringLiteral("本程式已經在執行（程序識別碼 %1），但執行中的程式沒有回應，"
                                 "無法切換到它的視窗。請稍候再試；若它一直沒有回應，請先結束"
                                 "該程序，再啟動本程式。");
    QCOMPARE(dialogs.log(), QStringList({QStringLiteral("beep:stop"),
                                         QStringLiteral("box:%1:%2")
                                             .arg(english ? QStringLiteral("ERROR")
                                                          : QStringLiteral("錯誤訊息視窗"),
                                                  expected.arg(::getpid()))}));
    QCOMPARE(dialogs.boxes().front().icon, Dialogs::Icon::Stop);
    // The second start ends before making the temporary folder.
    QVERIFY(!QFileInfo::exists(Paths::tempFolder()));
}

void TestMainWindow::resolutionOffer_data() {
    QTest::addColumn<QSize>("mode");
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("asked");
    // Either dimension matching 1024x768 suffices to skip the question. Only modes where both
    // differ ask, and the English edition never does.
    QTest::newRow("1024x600 width matches") << QSize(1024, 600) << false << false;
    QTest::newRow("800x768 height matches") << QSize(800, 768) << false << false;
    QTest::newRow("1280x1024") << QSize(1280, 1024) << false << true;
    QTest::newRow("800x600") << QSize(800, 600) << false << true;
    QTest::newRow("english never asks") << QSize(800, 600) << true << false;
}

void TestMainWindow::resolutionOffer() {
    QFETCH(QSize, mode);
    QFETCH(bool, english);
    QFETCH(bool, asked);
    Sandbox box;
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    DisplayMode::Fake display(mode);
    Dialogs::Scripted dialogs;
    dialogs.answer(Dialogs::Answer::Yes);

    TMainForm form;
    QVERIFY(form.FormCreate());

    QCOMPARE(dialogs.boxes().size(), size_t(asked ? 1 : 0));
    if (asked) {
        const auto box0 = dialogs.boxes().front();
        QCOMPARE(box0.caption, QStringLiteral("Warning"));
        QCOMPARE(box0.text,
                 QStringLiteral("本軟體適用螢幕解析度為:1024*768，請問是否修改為適用螢幕解析度?"));
        QCOMPARE(box0.icon, Dialogs::Icon::Question);
        // The question comes with no stop or exclamation beep, and the Yes answer switches the
        // display once, to 1024x768.
        QCOMPARE(dialogs.beepCount(Dialogs::Beep::Stop) +
                     dialogs.beepCount(Dialogs::Beep::Exclamation),
                 0);
        QCOMPARE(display.switches, QList<QSize>{QSize(1024, 768)});
    } else {
        QVERIFY(display.switches.isEmpty());
    }
}

// With no child window, the file, edit and window commands are hidden and disabled, and browser
// controls are hidden. New, open and one more button stay usable.
void TestMainWindow::commandGroupsAfterCreation() {
    Sandbox box;
    DisplayMode::Fake display(QSize(1024, 768));
    TMainForm form;
    QVERIFY(form.FormCreate());

    for (QAction *a :
         {form.FileSaveItem, form.FileSaveAsItem, form.FileClose, form.FilePreviewItem,
          form.FilePrintItem, form.EditMenu->menuAction(), form.WindowMenu->menuAction()}) {
        QVERIFY2(!a->isVisible() && !a->isEnabled(), qPrintable(a->objectName()));
    }
    for (QToolButton *b :
         {form.sbtn_save, form.sbtn_print, form.sbtn_title, form.sbtn_caste, form.sbtn_arrange,
          form.sbtn_undo, form.sbtn_cut, form.sbtn_copy, form.sbtn_paste})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    for (QToolButton *b : {form.sbtn_new, form.sbtn_open, form.sbtn_vbw})
        QVERIFY(b->isEnabled());
    // The list's element type is spelled out because tool buttons and a combo box would not deduce
    // to one pointer type.
    for (QWidget *w : std::initializer_list<QWidget *>{form.sbtn_ff, form.sbtn_bb, form.sbtn_stop,
                                                       form.sbtn_refresh, form.sbtn_uhome,
                                                       form.sbtn_search, form.cbo_url})
        QVERIFY(!w->isEnabled() && w->isHidden());
    // Inside the hidden Edit menu the items themselves stay enabled.
    QVERIFY(form.EditUndoItem->isEnabled());
    QVERIFY(form.FileOutItem->isVisible() && form.FileOutItem->isEnabled());
    QVERIFY(!form.File_line3->isVisible());
    for (QAction *h : form.File_history)
        QVERIFY(!h->isVisible());
    // The progress bar starts at 0 of a 0..10 range.
    QCOMPARE(form.ProgressBar->maximum(), 10);
    QCOMPARE(form.ProgressBar->value(), 0);
}

void TestMainWindow::editionMenus() {
    {
        TMainForm chinese;
        QCOMPARE(chinese.windowTitle(), QStringLiteral("QRN-Vantora基本路段服務分析"));
        QVERIFY(chinese.FileNewItem && chinese.Compare);
        // File_line3 is the last item, after Exit.
        QCOMPARE(chinese.FileMenu->actions().constLast(), chinese.File_line3);
        QCOMPARE(chinese.FileOpenItem->text(), QStringLiteral("開啟舊檔(&O)"));
        QCOMPARE(chinese.sbtn_new->toolTip(), QStringLiteral("開新檔案"));
        QCOMPARE(chinese.sbtn_new->statusTip(), QStringLiteral("開啟一個新的分析專案"));
    }
    EditionScope edition(Edition::English);
    TMainForm english;
    QCOMPARE(english.windowTitle(), QStringLiteral("QRN-Vantora Analysis"));
    // The English edition lacks both items, leaving the pointers null.
    QVERIFY(!english.FileNewItem && !english.Compare);
    const auto actions = english.FileMenu->actions();
    // In English the separator sits between the tenth history item and Exit, not after Exit as in
    // Chinese.
    QCOMPARE(actions.indexOf(english.File_line3), actions.indexOf(english.FileExitItem) - 1);
    QCOMPARE(actions.indexOf(english.File_line3), actions.indexOf(english.File_history[9]) + 1);
    QCOMPARE(english.FileOpenItem->text(), QStringLiteral("&Open(&O)"));
    QCOMPARE(english.sbtn_new->toolTip(), QStringLiteral("Creative New File"));
    QCOMPARE(english.sbtn_new->statusTip(), QStringLiteral("Creative New File"));
    QCOMPARE(english.FilePrintItem->statusTip(), QStringLiteral("Print Report"));
    QCOMPARE(english.ViewToolbar->text(), QStringLiteral("&ToolBar"));
}

void TestMainWindow::progressBarStaysOverPanelZero() {
    Sandbox box;
    DisplayMode::Fake display(QSize(1024, 768));
    TMainForm form;
    QVERIFY(form.FormCreate());
    // The resize after the window is shown makes the bar follow a relayout. QTRY waits for it. The
    // bar keeps a width of 200 and matches panel 0's height.
    form.resize(900, 600);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.resize(1000, 700);
    QTRY_COMPARE(form.ProgressBar->geometry().topLeft(), form.StatusLine->panelRect(0).topLeft());
    QCOMPARE(form.ProgressBar->width(), 200);
    QCOMPARE(form.ProgressBar->height(), form.StatusLine->panelRect(0).height());
}

// Works without FormCreate. A status tip sent to the form fills panel 0, and an empty tip clears
// it.
void TestMainWindow::hintsGoToPanelZero() {
    TMainForm form;
    QStatusTipEvent tip(form.sbtn_save->statusTip());
    QApplication::sendEvent(&form, &tip);
    QCOMPARE(form.StatusText(0), QStringLiteral("儲存分析專案數值與結果"));
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(&form, &none);
    QCOMPARE(form.StatusText(0), QString());
    // Panel 0 also shows addresses and paths: markup there is text.
    for (QLabel *panel : form.StatusLine->findChildren<QLabel *>())
        QCOMPARE(panel->textFormat(), Qt::PlainText);
}

void TestMainWindow::closingWaitsForRefusingChild() {
    Sandbox box;
    DisplayMode::Fake display(QSize(1024, 768));
    TMainForm form;
    QVERIFY(form.FormCreate());
    form.show();
    // Two children are added: one refuses to close and one accepts.
    auto *stubborn = new FakeChild;
    stubborn->allowClose = false;
    auto *willing = new FakeChild;
    form.AddChild(stubborn);
    form.AddChild(willing);
    QCOMPARE(form.MDIChildCount(), 2);

    // The close is refused while one child refuses. The willing one closes, leaving
    // ChildrenToClose at 1, and QTRY waits for its deferred removal while the form stays shown.
    QVERIFY(!form.close());
    QCOMPARE(form.ChildrenToClose, 1);
    QTRY_COMPARE(form.MDIChildCount(), 1);
    QVERIFY(form.isVisible());

    // Once the remaining child allows it, the main window closes and the count reaches 0.
    stubborn->allowClose = true;
    QVERIFY(form.close());
    QCOMPARE(form.ChildrenToClose, 0);
}

VANTORA_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
