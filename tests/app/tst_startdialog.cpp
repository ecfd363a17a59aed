#include "app/MainWindow.h"
#include "app/StartDialog.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/DisplayMode.h"
#include "platform/FileDialogs.h"
#include "support/FailingWrites.h"
#include "support/TestSupport.h"
#include "support/UserInput.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QTextDocument>

#include <cerrno>

namespace {

// Writes an (empty) project file with a given modification time.
QString touch(const Sandbox &box, const QString &name, const QDateTime &time) {
    const QString path = box.writeWorkFile(name, "0\r\n");
    QFile f(path);
    f.open(QIODevice::ReadWrite);
    // The time is set after the write, because writing the file would otherwise stamp it with the
    // current time.
    f.setFileTime(time, QFileDevice::FileModificationTime);
    return path;
}

// display is declared before main, so the fake 1024x768 screen exists before the main window is
// built; FormCreate is checked inside the constructor, so a failed start fails the test at once.
struct Frame {
    DisplayMode::Fake display{QSize(1024, 768)};
    TMainForm main;
    Frame() { QVERIFY(main.FormCreate()); }
};

} // namespace

class TestStartDialog : public QObject {
    Q_OBJECT
private slots:
    void recentMenuAtStartUp();
    void noListFileNoMenuNoWrite();
    void listFileDeletedDuringRunIsNotWritten();
    void addingAndWriting();
    void listWriteFailureAtExitToldOnce();
    void historyItemWithOtherExtension();
    void startListAndChoices();
    void choosingWithArrowKeys();
    void arrowKeyToOpenExistingFocusesList();
    void recentEntryWithLowerCaseExtension();
    void cancelledBrowseShowsDialogAgain();
    void longPathHint();
};

void TestStartDialog::recentMenuAtStartUp() {
    Sandbox box;
    const QDateTime now = QDateTime::currentDateTime();
    const QString older = touch(box, QStringLiteral("a b.ZUZ"), now.addDays(-2));
    const QString newer = touch(box, QStringLiteral("c.ZUZ"), now.addDays(-1));
    box.writeWorkFile(QStringLiteral("CVFfile.ini"), (older + "?\r\n" + newer + "??").toUtf8());

    Frame frame;
    QCOMPARE(frame.main.RecentListPath(), box.work() + QStringLiteral("/CVFfile.ini"));
    // The list file names the older file first, yet menu slot 0 shows the newer one. Each menu
    // text is the slot digit followed by the path.
    QCOMPARE(frame.main.File_history[0]->text(), QStringLiteral("0") + newer);
    QCOMPARE(frame.main.File_history[1]->text(), QStringLiteral("1") + older);
    QVERIFY(frame.main.File_history[0]->isVisible() && frame.main.File_history[1]->isVisible());
    // Only two entries exist, so the third history slot stays hidden while the separator is shown.
    QVERIFY(!frame.main.File_history[2]->isVisible());
    QVERIFY(frame.main.File_line3->isVisible());
}

void TestStartDialog::noListFileNoMenuNoWrite() {
    Sandbox box;
    {
        Frame frame;
        // With no list file there is no list path. Adding a file still fills the menu for this
        // run, but closing writes no file.
        QVERIFY(frame.main.RecentListPath().isEmpty());
        for (QAction *h : frame.main.File_history)
            QVERIFY(!h->isVisible());
        QVERIFY(!frame.main.File_line3->isVisible());
        frame.main.AddRecentFile(touch(box, QStringLiteral("x.ZUZ"), QDateTime::currentDateTime()));
        QVERIFY(frame.main.File_history[0]->isVisible());
        QVERIFY(frame.main.close());
    }
    // The braces end the frame's life first, so any write made while the window is destroyed is
    // also covered by this check.
    QVERIFY(!QFile::exists(box.work() + QStringLiteral("/CVFfile.ini")));
}

// The list is kept only while its file exists: one deleted during the run is not made again,
// neither by Exit nor by closing the main window.
void TestStartDialog::listFileDeletedDuringRunIsNotWritten() {
    Sandbox box;
    // An empty list file is enough for the list to be kept and written.
    const QString listFile = box.writeWorkFile(QStringLiteral("CVFfile.ini"), QByteArray());
    Dialogs::Scripted dialogs;
    Frame frame;
    frame.main.AddRecentFile(touch(box, QStringLiteral("x.ZUZ"), QDateTime::currentDateTime()));
    // The list file is removed after the window has read it, so only the writes made at exit are
    // tested.
    QVERIFY(QFile::remove(listFile));
    frame.main.show();
    frame.main.FileExit();
    QVERIFY(!frame.main.isVisible());
    QVERIFY(!QFile::exists(listFile));
    // No beep and no box: a list file that has gone is not reported as an error.
    QVERIFY(dialogs.log().isEmpty());
}

void TestStartDialog::addingAndWriting() {
    Sandbox box;
    box.writeWorkFile(QStringLiteral("CVFfile.ini"), QByteArray());
    const QString a = touch(box, QStringLiteral("a.ZUZ"), QDateTime::currentDateTime().addDays(-1));
    const QString b = touch(box, QStringLiteral("b.ZUZ"), QDateTime::currentDateTime());
    Frame frame;
    frame.main.AddRecentFile(a);
    frame.main.AddRecentFile(b);
    // Adding a, then b, gives {b, a}, with the newest added first. Adding a again leaves {b, a};
    // it does not move a to the front.
    frame.main.AddRecentFile(a); // already listed: nothing changes
    QCOMPARE(frame.main.RecentFiles.entries(), (QStringList{b, a}));
    QCOMPARE(frame.main.File_history[0]->text(), QStringLiteral("0") + b);

    frame.main.show();
    frame.main.FileExit();
    QCOMPARE(readFile(box.work() + QStringLiteral("/CVFfile.ini")),
             (b + "?\r\n" + a + "??").toUtf8());
}

// Exit writes the list and closing the main window writes it again: a disk that refuses
// it (a file-size limit below its size) is told once, and the list keeps what it held.
void TestStartDialog::listWriteFailureAtExitToldOnce() {
    Sandbox box;
    box.writeWorkFile(QStringLiteral("CVFfile.ini"), "old");
    const QString a = touch(box, QStringLiteral("a.ZUZ"), QDateTime::currentDateTime());
    Frame frame;
    frame.main.AddRecentFile(a);
    frame.main.show();
    Dialogs::Scripted dialogs;
    {
        // The limit lasts only for this block, so the checks below run without it. Its 4 bytes are
        // less than one path plus separators, so every write of the list fails with EFBIG.
        FileSizeLimit limit(4);
        frame.main.FileExit();
    }
    QVERIFY(!frame.main.isVisible());
    const QStringList log = dialogs.log();
    // Exit and the close both try to write, yet there is exactly one beep and one box.
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.front(), QStringLiteral("beep:stop"));
    QVERIFY2(log.back().contains(QStringLiteral("CVFfile.ini")) &&
                 log.back().endsWith(qt_error_string(EFBIG)),
             qPrintable(log.back()));
    // The failed write leaves the earlier content in place.
    QCOMPARE(readFile(box.work() + QStringLiteral("/CVFfile.ini")), QByteArray("old"));
}

void TestStartDialog::historyItemWithOtherExtension() {
    Sandbox box;
    // The file exists but its extension is lower case, so opening it from the menu is refused.
    const QString lower = touch(box, QStringLiteral("p.zuz"), QDateTime::currentDateTime());
    box.writeWorkFile(QStringLiteral("CVFfile.ini"), (lower + "??").toUtf8());
    Frame frame;
    Dialogs::Scripted dialogs;
    frame.main.File_history[0]->trigger();
    QCOMPARE(dialogs.log(),
             (QStringList{QStringLiteral("beep:stop"),
                          QStringLiteral("box:錯誤訊息視窗:檔案格式錯誤或找不到檔案，無法開啟")}));
}

void TestStartDialog::startListAndChoices() {
    Sandbox box;
    const QDateTime now = QDateTime::currentDateTime();
    const QString p0 = touch(box, QStringLiteral("p0.ZUZ"), now);
    const QString p1 = touch(box, QStringLiteral("p1.ZUZ"), now.addSecs(-100));
    const QString p2 = touch(box, QStringLiteral("p2.ZUZ"), now.addSecs(-200));
    box.writeWorkFile(QStringLiteral("CVFfile.ini"),
                      (p0 + "?\r\n" + p1 + "?\r\n" + p2 + "??").toUtf8());
    Frame frame;
    TStartForm start(&frame.main);

    // Row 0 is the browse item, so recent entry i sits at row i + 1; p1 is at row 2.
    QCOMPARE(start.lit_files->count(), 4);
    QCOMPARE(start.lit_files->item(0)->text(), QStringLiteral("瀏覽檔案..."));
    QCOMPARE(start.lit_files->item(2)->text(), p1);
    // The first radio button starts checked, with choice 0 and the list disabled.
    QVERIFY(!start.lit_files->isEnabled());
    QCOMPARE(start.StartChoice, 0);

    start.radgro_item1->setChecked(true);
    QVERIFY(start.lit_files->isEnabled());
    // Checking the second radio button enables the list on the browse row, which gives choice 1.
    QCOMPARE(start.lit_files->currentRow(), 0);
    QCOMPARE(start.StartChoice, 1);

    // A recent entry, then the browse item again: OK browses.
    start.lit_files->setCurrentRow(2);
    start.lit_filesClick();
    // A recent row gives choice row + 1, so row 2 gives 3. The browse row gives 1.
    QCOMPARE(start.StartChoice, 3);
    start.lit_files->setCurrentRow(0);
    start.lit_filesClick();
    QCOMPARE(start.StartChoice, 1);

    start.radgro_item0->setChecked(true);
    QVERIFY(!start.lit_files->isEnabled());
    QCOMPARE(start.StartChoice, 0);
}

void TestStartDialog::choosingWithArrowKeys() {
    Sandbox box;
    const QDateTime now = QDateTime::currentDateTime();
    const QString p0 = touch(box, QStringLiteral("p0.ZUZ"), now);
    const QString p1 = touch(box, QStringLiteral("p1.zuz"), now.addSecs(-100)); // refused
    box.writeWorkFile(QStringLiteral("CVFfile.ini"), (p0 + "?\r\n" + p1 + "??").toUtf8());
    Frame frame;
    TStartForm start(&frame.main);
    FileDialogs::Scripted files;
    Dialogs::Scripted dialogs;
    start.show();
    start.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&start));

    // Clicking the second radio button hands the list the focus; the arrow keys then walk
    // the list and the choice follows the highlighted item.
    QTest::mouseClick(start.radgro_item1, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(start.radgro_item1->isChecked());
    QCOMPARE(QApplication::focusWidget(), start.lit_files);
    QCOMPARE(start.StartChoice, 1);
    // Traced from row 0: Down gives row 1 (choice 2), Down gives row 2 (choice 3), Up gives row 1
    // (choice 2), Up gives row 0 (choice 1), End gives the last row, row 2 (choice 3).
    const std::pair<Qt::Key, int> steps[] = {
        {Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Up, 2}, {Qt::Key_Up, 1}, {Qt::Key_End, 3}};
    for (const auto &[key, choice] : steps) {
        pressKey(key);
        QCOMPARE(start.StartChoice, choice);
    }

    // Enter is OK: it opens the highlighted entry (here refused for its extension), not the
    // file dialog.
    pressKey(Qt::Key_Return);
    // No file dialog request, so Enter did not take the browse path.
    QVERIFY(files.requests().empty());
    QCOMPARE(dialogs.boxes().size(), size_t(1));
    QCOMPARE(dialogs.boxes().front().text, QStringLiteral("檔案格式錯誤或找不到檔案，無法開啟"));
    // A refused entry keeps the start dialog open so the user can choose again.
    QVERIFY(start.isVisible());
}

void TestStartDialog::arrowKeyToOpenExistingFocusesList() {
    Sandbox box;
    Frame frame;
    TStartForm start(&frame.main);
    start.show();
    start.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&start));

    // Down on the first choice checks the second, which hands the list the focus as a click
    // does, so the next arrow key walks the list.
    QCOMPARE(focusAsUser(start.radgro_item0), start.radgro_item0);
    pressKey(Qt::Key_Down);
    QVERIFY(start.radgro_item1->isChecked());
    // QTRY is used because the focus reaches the list only after events are processed.
    QTRY_COMPARE(QApplication::focusWidget(), start.lit_files);
    QCOMPARE(start.StartChoice, 1);
}

void TestStartDialog::recentEntryWithLowerCaseExtension() {
    Sandbox box;
    const QString lower = touch(box, QStringLiteral("q.zuz"), QDateTime::currentDateTime());
    box.writeWorkFile(QStringLiteral("CVFfile.ini"), (lower + "??").toUtf8());
    Frame frame;
    TStartForm start(&frame.main);
    Dialogs::Scripted dialogs;
    start.show();
    // The list is enabled directly, without checking the second radio button, so row 1 (the single
    // entry) can be chosen and double-clicked.
    start.lit_files->setEnabled(true);
    start.lit_files->setCurrentRow(1);
    start.lit_filesDblClick();
    QCOMPARE(dialogs.boxes().size(), size_t(1));
    QCOMPARE(dialogs.boxes().front().text, QStringLiteral("檔案格式錯誤或找不到檔案，無法開啟"));
    QVERIFY(start.isVisible());

    // A click followed by OK opens the same entry and gives the same refusal, so a second box
    // appears.
    start.lit_filesClick();
    start.bbtn_okClick();
    QCOMPARE(dialogs.boxes().size(), size_t(2));
    QVERIFY(start.isVisible());
}

void TestStartDialog::cancelledBrowseShowsDialogAgain() {
    Sandbox box;
    Frame frame;
    TStartForm start(&frame.main);
    FileDialogs::Scripted files;
    // An empty answer stands for the user cancelling the file dialog.
    files.answer(QString()); // cancel
    start.show();
    start.radgro_item1->setChecked(true);
    start.bbtn_okClick();
    QCOMPARE(files.requests().size(), 1);
    QCOMPARE(files.requests().front().initialPath, QStringLiteral("*.ZUZ"));
    // After a cancel no project is chosen and the dialog is shown again.
    QCOMPARE(start.ProjectChosen, 0);
    QVERIFY(start.isVisible());

    // A chosen file whose extension is not exactly ".ZUZ" is refused and shows the dialog again.
    Dialogs::Scripted dialogs;
    files.answer(box.work() + QStringLiteral("/a.zuz"));
    start.bbtn_okClick();
    QCOMPARE(dialogs.boxes().front().text, QStringLiteral("檔案格式錯誤，無法開啟"));
    // A refused file is not added to the recent list.
    QVERIFY(frame.main.RecentFiles.entries().isEmpty());
    QVERIFY(start.isVisible());
}

void TestStartDialog::longPathHint() {
    Sandbox box;
    // Paths of 44 and 45 bytes in Big5, the list's own code page; the last one has 45 bytes
    // in 29 characters. The list needs no files behind them.
    const auto big5 = [](const QString &text) {
        QByteArray bytes;
        CodePage::encode(text, CodePage::Page::Big5, bytes);
        return bytes;
    };
    const QString chinese =
        QStringLiteral("/專案/") + QString(16, QChar(0x8ECA)) + QStringLiteral("/ab.ZUZ");
    // In Big5 each character here takes two bytes. Path 0 is 3 + 37 + 4 = 44 bytes and gets no
    // hint; path 1 is 45 bytes and gets one. The Chinese path, 18 two-byte characters plus 9 ASCII
    // characters, comes to 45 bytes with fewer characters, so the hint depends on bytes, not
    // characters.
    const struct {
        QString path;
        bool hint;
    } paths[] = {
        {QStringLiteral("/p/") + QString(37, QLatin1Char('x')) + QStringLiteral(".ZUZ"), false},
        {QStringLiteral("/p/") + QString(38, QLatin1Char('x')) + QStringLiteral(".ZUZ"), true},
        {chinese, true},
    };
    QCOMPARE(big5(paths[0].path).size(), 44);
    QCOMPARE(big5(paths[1].path).size(), 45);
    QCOMPARE(big5(chinese).size(), 45);
    QVERIFY(chinese.size() < 45);
    QByteArray list;
    for (const auto &p : paths)
        list += big5(p.path) + "?\r\n";
    box.writeWorkFile(QStringLiteral("CVFfile.ini"), list + "??");
    Frame frame;
    TStartForm start(&frame.main);
    QCOMPARE(start.lit_files->count(), 1 + int(std::size(paths)));
    // Each row is matched to its path by the text shown, so the test does not depend on the order
    // of the rows.
    for (int row = 1; row < start.lit_files->count(); ++row) {
        start.lit_files->setCurrentRow(row);
        start.lit_filesMouseMove();
        const QString shown = start.lit_files->currentItem()->text();
        const auto &p = *std::find_if(std::begin(paths), std::end(paths),
                                      [&](const auto &p) { return p.path == shown; });
        QCOMPARE(start.lit_files->toolTip(), p.hint ? p.path : QString());
    }
    // The browse row never has a hint.
    start.lit_files->setCurrentRow(0);
    start.lit_filesMouseMove();
    QCOMPARE(start.lit_files->toolTip(), QString());

    // Qt would take a hint that looks like markup as markup: it shows the path as it is.
    const QString marked = touch(box, QStringLiteral("<b>bold<b> and <i>&amp; ___.ZUZ"),
                                 QDateTime::currentDateTime().addDays(1));
    frame.main.AddRecentFile(marked);
    TStartForm again(&frame.main);
    again.lit_files->setCurrentRow(1);
    QCOMPARE(again.lit_files->currentItem()->text(), marked);
    again.lit_filesMouseMove();
    QTextDocument shown;
    // The tooltip is read back as rich text; getting the path back unchanged shows that its angle
    // brackets and ampersand are shown as typed.
    shown.setHtml(again.lit_files->toolTip());
    QCOMPARE(shown.toPlainText(), marked);
}

VANTORA_TEST_MAIN(TestStartDialog)
#include "tst_startdialog.moc"
