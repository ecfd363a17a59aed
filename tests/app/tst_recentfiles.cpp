/*
 * Tests the recent-files list: how the bytes of its list file become entries and back, how entries
 * are sorted, added, shown in the history menu and looked up on disk, and which list files are
 * refused. FakeFiles answers the list's questions about files from a map of names to times, handed
 * over as functions. Other tests use a Sandbox folder and real files whose times are set relative
 * to Base. The test with a share that never answers runs the list on its own thread and releases
 * the share before joining, so a wait shows as a failure and not a hang.
 */
#include "app/RecentFiles.h"
#include "support/HungMount.h"
#include "support/SpecialFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

using namespace RecentList;
using CodePage::Page;

namespace {

// Every time in these tests is an offset from this one, so each expected sort order follows from
// the offsets alone.
const QDateTime Base(QDate(2024, 5, 1), QTime(10, 0, 0));

// Files known by name with their modification times; a name missing here has no file.
struct FakeFiles {
    // Keyed by the exact path string, so letter case matters, as the add test needs.
    QHash<QString, QDateTime> stamps;

    // Each returned function keeps a pointer to this object, so the object must outlive them;
    // stamps set after a list is built are still seen, and add relies on that.
    StampOf stampOf() const {
        return [this](const QString &p) -> std::optional<QDateTime> {
            if (!stamps.contains(p))
                return std::nullopt;
            return stamps.value(p);
        };
    }
    ExistsFn exists() const {
        return [this](const QString &p) { return stamps.contains(p); };
    }
    LookupFn lookUp() const {
        return [this](const QStringList &paths) {
            QList<FileLookup::Facts> facts;
            for (const QString &p : paths)
                facts.append({true, stamps.contains(p), stamps.value(p)});
            return facts;
        };
    }
};

// Example: paths(2) gives C:\p\0.ZUZ and C:\p\1.ZUZ.
QStringList paths(int n, const QString &prefix = QStringLiteral("C:\\p\\")) {
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << prefix + QString::number(i) + QStringLiteral(".ZUZ");
    return out;
}

QString touch(const QString &path, const QDateTime &when) {
    QFile f(path);
    // A file that cannot be made or dated ends the whole run, because every expected order depends
    // on these times.
    if (!f.open(QIODevice::WriteOnly) || !f.setFileTime(when, QFileDevice::FileModificationTime))
        qFatal("cannot create %s", qPrintable(path));
    return path;
}

} // namespace

class TestRecentFiles : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("two lines") << QByteArray("C:\\data\\a.ZUZ?\r\nD:\\my work\\b.ZUZ??")
                                   << QStringList{"C:\\data\\a.ZUZ", "D:\\my work\\b.ZUZ"};
        QTest::newRow("single blanks kept") << QByteArray("/home/u/my project files/b c.ZUZ??")
                                            << QStringList{"/home/u/my project files/b c.ZUZ"};
        // A lone \n after the first entry also ends it, and each run of blanks and tabs becomes
        // one blank.
        QTest::newRow("runs of blanks and tabs folded")
            << QByteArray("D:\\my  work\t\tb.ZUZ?\nx \t y??")
            << QStringList{"D:\\my work b.ZUZ", "x y"};
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("blank file") << QByteArray(" \r\n\t") << QStringList();
        QTest::newRow("no ?? at the end")
            << QByteArray("a.ZUZ?\r\nb.ZUZ?\r\nc.ZUZ") << QStringList{"a.ZUZ", "b.ZUZ"};
        QTest::newRow("leading line break")
            << QByteArray("\r\nb.ZUZ?\r\nc.ZUZ??") << QStringList{"b.ZUZ", "c.ZUZ"};
        QTest::newRow("nothing after ??")
            << QByteArray("a.ZUZ??\r\nb.ZUZ?") << QStringList{"a.ZUZ"};
        // These bytes are decoded as Big5, two bytes per Chinese character.
        QTest::newRow("big5") << QByteArray("D:\\\xB1\x4D\xAE\xD7\\a.ZUZ??")
                              << QStringList{QStringLiteral("D:\\專案\\a.ZUZ")};
        QByteArray twelve;
        for (const QString &p : paths(12))
            twelve += p.toLatin1() + "?\r\n";
        twelve.chop(3);
        twelve += "??";
        // Only the first ten entries are kept.
        QTest::newRow("twelve entries give ten") << twelve << paths(10);
        // An entry of 255 bytes is refused, while 254 bytes is held (see pathsTheListCannotHold).
        const QByteArray tooLong(255, 'x');
        QTest::newRow("an over-long entry is left out")
            << QByteArray("a.ZUZ?\r\n" + tooLong + "?\r\nb.ZUZ??") << QStringList{"a.ZUZ", "b.ZUZ"};
    }
    void parse() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, entries);
        // Every row is read with the Big5 code page.
        QCOMPARE(RecentList::parse(bytes, Page::Big5), entries);
    }

    void format_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("rule");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QByteArray>("bytes");
        // Rules pass through the table as int, and format turns them back.
        const int nonEmpty = int(Rule::NonEmpty);
        const int existing = int(Rule::ExistingFile);
        const QStringList two = {"C:\\data\\a.ZUZ", "D:\\my work\\b.ZUZ"};
        QTest::newRow("two entries") << two << nonEmpty << QStringList()
                                     << QByteArray("C:\\data\\a.ZUZ?\r\nD:\\my work\\b.ZUZ??");
        QTest::newRow("no entries") << QStringList() << nonEmpty << QStringList() << QByteArray();
        QTest::newRow("entry 0 missing")
            << two << existing << QStringList{two.at(1)} << QByteArray("\r\nD:\\my work\\b.ZUZ??");
        QTest::newRow("last missing")
            << two << existing << QStringList{two.at(0)} << QByteArray("C:\\data\\a.ZUZ??");
        QTest::newRow("none exists") << two << existing << QStringList() << QByteArray();
        QByteArray ten;
        for (const QString &p : paths(10))
            ten += p.toLatin1() + "?\r\n";
        ten.chop(3);
        ten += "??";
        QTest::newRow("ten") << paths(10) << nonEmpty << QStringList() << ten;
    }
    void format() {
        QFETCH(QStringList, entries);
        QFETCH(int, rule);
        QFETCH(QStringList, existing);
        QFETCH(QByteArray, bytes);
        const ExistsFn exists = [&](const QString &p) { return existing.contains(p); };
        const QByteArray written = RecentList::format(entries, Rule(rule), exists, Page::Big5);
        QCOMPARE(written, bytes);
        // What is written reads back as the kept entries.
        QStringList kept = entries;
        // Under ExistingFile the kept entries are those in existing, which each row lists in the
        // same order as entries.
        if (Rule(rule) == Rule::ExistingFile)
            kept = existing;
        QCOMPARE(RecentList::parse(written, Page::Big5), kept);
    }

    void sortIsNewestFirstAndStable() {
        FakeFiles files;
        files.stamps["old"] = Base.addDays(-400);
        files.stamps["new"] = Base.addSecs(3600);
        files.stamps["same1"] = Base;
        // same2 is one second newer than same1 yet stays after it: times this close count as equal
        // and their input order decides. Entries with no stamp go last, also in input order.
        files.stamps["same2"] = Base.addSecs(1); // within the same two seconds
        files.stamps["same3"] = Base;
        QStringList entries = {"missing", "old", "same1", "same2", "new", "gone", "same3"};
        sortNewestFirst(entries, files.stampOf());
        QCOMPARE(entries,
                 QStringList({"new", "same1", "same2", "same3", "old", "missing", "gone"}));
    }

    void add() {
        FakeFiles files;
        RecentFileList list(files.lookUp());
        const QStringList ten = paths(10);
        for (int i = 0; i < 10; ++i) {
            // Each path is a day older than the one before, so adding them in this order leaves
            // the list already newest first.
            files.stamps[ten.at(i)] = Base.addDays(-i);
            QCOMPARE(list.add(ten.at(i)), RecentFileList::AddResult::Added);
        }
        QCOMPARE(list.entries(), ten);

        // Adding a listed path changes nothing, not even its place.
        QCOMPARE(list.add(ten.at(3)), RecentFileList::AddResult::AlreadyListed);
        QCOMPARE(list.entries(), ten);

        // An eleventh path replaces entry 9 and goes where its file's time puts it.
        const QString eleventh = QStringLiteral("C:\\p\\new.ZUZ");
        // One minute before Base sorts between entry 0 (Base) and entry 1 (a day earlier), so it
        // lands at index 1. The oldest, a day older than the rest, is dropped to keep ten.
        files.stamps[eleventh] = Base.addSecs(-60);
        QCOMPARE(list.add(eleventh), RecentFileList::AddResult::Added);
        QStringList expected = ten.mid(0, 9);
        expected.insert(1, eleventh);
        QCOMPARE(list.entries(), expected);

        // The same path in other letter case is another entry.
        const QString upper = ten.at(0).toUpper().replace(".ZUZ", ".zuz");
        // A day newer than every other entry, so it goes first and pushes out the oldest, and the
        // size stays at 10.
        files.stamps[upper] = Base.addDays(1);
        QCOMPARE(list.add(upper), RecentFileList::AddResult::Added);
        QCOMPARE(list.entries().first(), upper);
        QCOMPARE(list.entries().size(), 10);
    }

    void pathsTheListCannotHold() {
        // Built without a look-up function, so the list uses its own.
        RecentFileList list;
        QCOMPARE(list.add(QString()), RecentFileList::AddResult::NotStorable);
        QCOMPARE(list.add(QString(255, QLatin1Char('x'))), RecentFileList::AddResult::NotStorable);
        // 127 characters at two Big5 bytes each make 254 bytes, the most that is held.
        QCOMPARE(list.add(QString(127, QChar(0x5C08))),
                 RecentFileList::AddResult::Added); // 254 bytes
        // Under the English edition this Chinese path is refused, and the entry added before stays
        // the only one.
        EditionScope english(Edition::English);
        QCOMPARE(list.add(QStringLiteral("/p/專案.ZUZ")), RecentFileList::AddResult::NotStorable);
        QCOMPARE(list.entries().size(), 1);
    }

    // A path is added only when the list file gives it back as it stands, first or last.
    void pathsThatDoNotReadBack_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("held");
        QTest::newRow("plain") << "/home/u/a.ZUZ" << true;
        QTest::newRow("single blanks") << "/home/u/my work/a b.ZUZ" << true;
        QTest::newRow("trailing blank") << "/home/u/a.ZUZ " << true;
        QTest::newRow("question mark inside a word") << "/home/u/why?not/a.ZUZ" << true;
        QTest::newRow("question mark before a blank") << "/home/u/why? not/a.ZUZ" << false;
        QTest::newRow("question mark at the end") << "/home/u/a.ZUZ?" << false;
        QTest::newRow("question mark before the trailing blank") << "/home/u/a? " << false;
        QTest::newRow("two blanks") << "/home/u/my  work/a.ZUZ" << false;
        QTest::newRow("leading blank") << " /home/u/a.ZUZ" << false;
        QTest::newRow("tab") << "/home/u/my\twork/a.ZUZ" << false;
        QTest::newRow("line break") << "/home/u/my\nwork/a.ZUZ" << false;
        QTest::newRow("form feed") << "/home/u/my\fwork/a.ZUZ" << false;
        QTest::newRow("nothing") << "" << false;
    }
    void pathsThatDoNotReadBack() {
        QFETCH(QString, path);
        QFETCH(bool, held);
        const QString other = QStringLiteral("/home/u/b.ZUZ");
        const auto readBack = [](const QStringList &entries) {
            // NonEmpty writes every entry, so this checks only the text round trip.
            return RecentList::parse(RecentList::format(entries, Rule::NonEmpty)) == entries;
        };
        QCOMPARE(canHold(path), held);
        // canHold, the round trip with the path both first and last, and add must all agree.
        QCOMPARE(readBack({path, other}) && readBack({other, path}), held);
        RecentFileList list;
        QCOMPARE(list.add(path),
                 held ? RecentFileList::AddResult::Added : RecentFileList::AddResult::NotStorable);
        QCOMPARE(list.entries().size(), held ? 1 : 0);
    }

    void menus() {
        FakeFiles files;
        const QStringList entries = {"/a.ZUZ", "/gone.ZUZ", "/c.ZUZ"};
        files.stamps["/a.ZUZ"] = Base;
        files.stamps["/c.ZUZ"] = Base;

        // fillMenu shows every entry, missing files included, each captioned with its index and
        // path.
        const HistoryMenu start = fillMenu(entries);
        QVERIFY(start.line3Visible);
        QCOMPARE(start.items.size(), 3);
        QCOMPARE(start.items.at(1).caption, QStringLiteral("1/gone.ZUZ"));

        // rebuildMenu asks exists and drops /gone.ZUZ. Captions are numbered by place in the menu,
        // while entry keeps the index in the list, 2 for /c.ZUZ.
        const HistoryMenu rebuilt = rebuildMenu(entries, files.exists());
        QVERIFY(rebuilt.line3Visible);
        QCOMPARE(rebuilt.items.size(), 2);
        QCOMPARE(rebuilt.items.at(0).caption, QStringLiteral("0/a.ZUZ"));
        QCOMPARE(rebuilt.items.at(1).caption, QStringLiteral("1/c.ZUZ"));
        QCOMPARE(rebuilt.items.at(1).entry, 2);

        const HistoryMenu none = fillMenu({});
        QVERIFY(none.items.isEmpty());
        QVERIFY(!none.line3Visible);
        // An empty list hides line3 in both kinds of menu.
        QVERIFY(!rebuildMenu({}, files.exists()).line3Visible);
    }

    void historyClickOpensTheShownFile() {
        Sandbox box;
        touch(box.work() + "/a.ZUZ", Base);
        touch(box.work() + "/b.ZUZ", Base.addDays(-1));
        RecentFileList list;
        list.add(box.work() + "/a.ZUZ");
        list.add(box.work() + "/b.ZUZ");
        // a is gone from disk before the menu is built, so the menu skips it.
        QFile::remove(box.work() + "/a.ZUZ");
        list.add(box.work() + "/c.ZUZ"); // no file yet: no stamp, sorted last
        touch(box.work() + "/c.ZUZ", Base);
        const HistoryMenu menu = list.rebuildMenu();
        QCOMPARE(menu.items.size(), 2);
        // pathOf turns a menu index into the shown file's path, so index 0 gives b although a was
        // listed before it.
        QCOMPARE(list.pathOf(menu, 0), box.work() + "/b.ZUZ");
        QCOMPARE(list.pathOf(menu, 1), box.work() + "/c.ZUZ");
        QCOMPARE(menu.items.at(1).caption, "1" + box.work() + "/c.ZUZ");
        // An index past the end of the menu gives an empty string.
        QCOMPARE(list.pathOf(menu, 2), QString());
    }

    // A listed file on a share that went away: start-up's sort, the menu and the write at the
    // end go on at once. The file is not known to be missing, so it stays listed, last.
    void listedFileThatDoesNotAnswer() {
        HungMount share;
        if (!share.unsupported().isEmpty())
            QSKIP(qPrintable(share.unsupported()));
        Sandbox box;
        const QString hung = share.path(QStringLiteral("a.ZUZ"));
        const QString b = touch(box.work() + "/b.ZUZ", Base);
        const QString c = touch(box.work() + "/c.ZUZ", Base.addDays(-1));
        // The hung file is listed first, and b and c are listed oldest first, so the sort has to
        // reorder them.
        const QString listFile =
            box.writeWorkFile(fileName(), (hung + "?\r\n" + c + "?\r\n" + b + "??").toLatin1());

        RecentFileList list;
        HistoryMenu menu;
        QString written;
        std::atomic<bool> done{false};
        // Off the test's thread: should the list wait on the share, the test fails instead of
        // hanging.
        std::thread user([&] {
            list.read(box.work());
            list.sort();
            list.add(touch(box.work() + "/d.ZUZ", Base.addDays(-2)));
            menu = list.rebuildMenu();
            written = list.write(Rule::ExistingFile);
            done = true;
        });
        // Waits up to a minute. The share is released before join so that a thread stuck on it can
        // finish.
        const bool finished = QTest::qWaitFor([&] { return done.load(); }, 60000);
        share.release();
        user.join();
        QVERIFY2(finished, "the recent-files list waited on a share that does not answer");

        // Dated files sort newest first, with d, two days old, after c. The unanswered file has no
        // time and goes last.
        QCOMPARE(list.entries(), (QStringList{b, c, box.work() + "/d.ZUZ", hung}));
        QCOMPARE(menu.items.size(), 4);
        QCOMPARE(list.pathOf(menu, 3), hung);
        // An empty string means the write reported no error.
        QCOMPARE(written, QString());
        // ExistingFile keeps the hung file, because it is not known to be missing.
        QCOMPARE(readFile(listFile),
                 (b + "?\r\n" + c + "?\r\n" + box.work() + "/d.ZUZ?\r\n" + hung + "??").toLatin1());
    }

    // The same path asked again in one question has the same answer at each place, also
    // when it comes before the first question of it has returned.
    void samePathTwiceInOneLookup() {
        Sandbox box;
        const QString a = touch(box.work() + "/a.ZUZ", Base);
        const QString gone = box.work() + "/gone.ZUZ";
        QStringList paths;
        // 32 pairs give 64 paths, so each path is asked many times in one call.
        for (int i = 0; i < 32; ++i)
            paths << a << gone;
        const QList<FileLookup::Facts> facts = FileLookup::lookUp(paths);
        QCOMPARE(facts.size(), paths.size());
        for (qsizetype i = 0; i < facts.size(); ++i) {
            QVERIFY2(facts.at(i).answered, qPrintable(QString::number(i)));
            // Each place gets its own answer, matching the path at that index.
            QCOMPARE(facts.at(i).isFile, paths.at(i) == a);
            if (paths.at(i) == a)
                QCOMPARE(facts.at(i).modified, Base);
        }
    }

    void projectPaths_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("project");
        // Only a name ending in upper-case .ZUZ counts; a .ZUZ in a folder name or a lower-case
        // suffix does not.
        QTest::newRow("ZUZ") << "/p/a.ZUZ" << true;
        QTest::newRow("lower case") << "/p/a.zuz" << false;
        QTest::newRow("text file") << "/p/a.TXT" << false;
        QTest::newRow("double extension") << "/p/a.ZUZ.ZUZ" << true;
        QTest::newRow("ZUZ folder") << "/p.ZUZ/a" << false;
        QTest::newRow("windows path") << "D:\\p.ZUZ\\a" << false;
        QTest::newRow("no extension") << "ZUZ" << false;
    }
    void projectPaths() {
        QFETCH(QString, path);
        QFETCH(bool, project);
        QCOMPARE(isProjectPath(path), project);
    }

    void notProjectMessage() {
        // Without an EditionScope the Chinese text is given.
        QCOMPARE(notProjectText(), QStringLiteral("檔案格式錯誤或找不到檔案，無法開啟"));
        EditionScope english(Edition::English);
        QCOMPARE(notProjectText(), QStringLiteral("Can't find file or File is unknown type!"));
        // The caption is checked only under the English edition.
        QCOMPARE(notProjectCaption(), QStringLiteral("ERROR"));
    }

    // No list file at start-up: nothing is read and nothing is written, ever.
    void withoutListFile() {
        Sandbox box;
        RecentFileList list;
        list.read(box.work());
        // An empty listPath marks that no list file was found. Later writes then report no error
        // and create nothing.
        QVERIFY(list.listPath().isEmpty());
        list.add(touch(box.work() + "/a.ZUZ", Base));
        QCOMPARE(list.write(Rule::NonEmpty), QString());
        QVERIFY(!QFile::exists(box.work() + "/" + fileName()));
    }

    // What is no list file is refused before it is opened or read, said, and never written.
    void refusesWhatIsNoList_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("message"); // %1: the list's path; empty: read as a list
        const QString notAFile = QStringLiteral(
            "最近使用的檔案清單 %1 不是一般檔案（可能是資料夾、管道或裝置），未讀取。");
        const QString tooLarge =
            QStringLiteral("最近使用的檔案清單 %1 大於 64 KB，不是檔案清單，未讀取。");
        QTest::newRow("fifo") << QStringLiteral("fifo") << false << notAFile;
        QTest::newRow("folder") << QStringLiteral("folder") << false << notAFile;
        QTest::newRow("sparse 2 GB") << QStringLiteral("sparse 2 GB") << false << tooLarge;
        QTest::newRow("one byte over 64 KiB")
            << QStringLiteral("one byte over 64 KiB") << false << tooLarge;
        QTest::newRow("64 KiB") << QStringLiteral("64 KiB") << false << QString();
        QTest::newRow("fifo, English")
            << QStringLiteral("fifo") << true
            << QStringLiteral("The recent-files list %1 is not a regular file (it may be a folder, "
                              "a pipe or a device). It was not read.");
        QTest::newRow("sparse 2 GB, English")
            << QStringLiteral("sparse 2 GB") << true
            << QStringLiteral("The recent-files list %1 is larger than 64 KB and is not a list of "
                              "recent files. It was not read.");
    }
    void refusesWhatIsNoList() {
        QFETCH(QString, what);
        QFETCH(bool, english);
        QFETCH(QString, message);
        EditionScope edition(english ? Edition::English : Edition::Chinese);
        Sandbox box;
        const QString path = box.work() + "/" + fileName();
        const QString project = touch(box.work() + "/a.ZUZ", Base);
        // The size rows are set against MaxFileBytes: a file of exactly that many bytes reads as a
        // list, and one byte more is refused.
        const PlantedFile planted(what, path, (project + "??").toLatin1(), MaxFileBytes);
        if (planted.unsupported())
            QSKIP("this file system holds no 2 GB file");
        QVERIFY(planted.made());

        RecentFileList list;
        const QString error = list.read(box.work());

        // Checked for every row, because opening a fifo for reading blocks until a writer opens
        // it.
        QVERIFY2(!planted.readerWaited(), "the reader waited in open()");
        if (message.isEmpty()) {
            QCOMPARE(error, QString());
            QCOMPARE(list.entries(), QStringList{project});
            QCOMPARE(list.listPath(), path);
            return;
        }
        // The message carries the list's full path in place of %1.
        QCOMPARE(error, message.arg(path));
        QVERIFY(list.entries().isEmpty());
        QVERIFY(list.listPath().isEmpty());
        // After a refusal the list still takes entries but has nowhere to write them.
        list.add(project);
        QCOMPARE(list.write(Rule::NonEmpty), QString());
        // The fifo and the folder stay what they were, and a large file keeps its size.
        QCOMPARE(QFileInfo(path).isFile(),
                 what != QLatin1String("fifo") && what != QLatin1String("folder"));
        if (QFileInfo(path).isFile())
            QVERIFY(QFileInfo(path).size() > MaxFileBytes); // left as it was
    }

    void emptyListFileIsKept() {
        Sandbox box;
        // An empty file is still a list file and is kept as the target of later writes.
        const QString listFile = box.writeWorkFile(fileName(), QByteArray());
        RecentFileList list;
        list.read(box.work());
        QCOMPARE(list.listPath(), listFile);
        QVERIFY(list.entries().isEmpty());
        // Writing no entries leaves an empty file, not a removed one.
        QCOMPARE(list.write(Rule::NonEmpty), QString());
        QCOMPARE(readFile(listFile), QByteArray());
        list.add(box.work() + "/a.ZUZ");
        QCOMPARE(list.write(Rule::NonEmpty), QString());
        QCOMPARE(readFile(listFile), (box.work() + "/a.ZUZ??").toLatin1());
    }

    // Exit writes every entry; closing the main window keeps the existing files only, and
    // with entry 0 gone that list starts with a line break and still reads back.
    void exitAndCloseWrites() {
        Sandbox box;
        QDir(box.work()).mkdir(QStringLiteral("my work"));
        // a sits in a folder with a blank in its name, which the list holds as it stands.
        const QString a = touch(box.work() + "/my work/a.ZUZ", Base);
        const QString b = touch(box.work() + "/b.ZUZ", Base.addDays(-1));
        const QString listFile = box.writeWorkFile(fileName(), (a + "??").toLatin1());
        RecentFileList list;
        list.read(box.work());
        QCOMPARE(list.entries(), QStringList{a});
        list.add(b);
        QCOMPARE(list.entries(), (QStringList{a, b}));

        // Removing a separates the two rules: NonEmpty still writes it, ExistingFile does not.
        QFile::remove(a);
        QCOMPARE(list.write(Rule::NonEmpty), QString());
        QCOMPARE(readFile(listFile), (a + "?\r\n" + b + "??").toLatin1());
        QCOMPARE(list.write(Rule::ExistingFile), QString());
        // With entry 0 gone, the list starts with the empty first line seen in format_data.
        QCOMPARE(readFile(listFile), ("\r\n" + b + "??").toLatin1());

        RecentFileList next;
        next.read(box.work());
        // The leading line break is skipped on reading, so the next start sees only b.
        QCOMPARE(next.entries(), QStringList{b});
    }
};

// No GUI is needed, so the test runs without a display.
QTEST_GUILESS_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
