/*
 * Exercises the main window's project commands: save, save as, open, the close prompt and the
 * report commands, each run on a fresh Frame whose file and message dialogs are scripted. A test
 * queues answers on f.files and f.dialogs before the command that asks for them, runs the command,
 * then checks the bytes on disk, the window's fields, its Tag mark, the recent-file list and the
 * boxes that were recorded. operationalFile builds a project in memory that tests alter by
 * replacing one of its lines. RealBoxes puts the real message box in place of the scripted one for
 * a while, so its text and format can be read.
 */
#include "analysis/HtmlReport.h"
#include "analysis/operational/OperationalWindow.h"
#include "analysis/planning/PlanningWindow.h"
#include "app/About.h"
#include "app/AnalysisTypeDialog.h"
#include "app/MainWindow.h"
#include "app/ProjectFile.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/DisplayMode.h"
#include "platform/Edit.h"
#include "platform/FileDialogs.h"
#include "platform/HtmlHelp.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"
#include "platform/WebBrowser.h"
#include "support/AppFrame.h"
#include "support/FailingWrites.h"
#include "support/PageContent.h"
#include "support/TestSupport.h"
#include "support/UserInput.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineHistory>
#include <QWebEngineView>

#include <sys/stat.h>

#include <memory>

namespace {

// Upper bound, in milliseconds, for the QTRY waits on a report load; those macros poll and return
// as soon as the condition holds.
constexpr int LoadTimeout = 60000;

// Two shortcuts over AppFrame for the operational window these tests mostly use.
struct Frame : AppFrame {
    // Confirms the analysis type dialog through its OK handler, then returns the child that became
    // active; the cast gives null when that child is not a TChiForm.
    TChiForm *newWindow() {
        ChoForm->btn_okClick();
        return qobject_cast<TChiForm *>(main->ActiveMDIChild());
    }
    // The active operational window, as AppFrame's activeOperational finds it.
    TChiForm *active() const { return activeOperational(); }
};

// Every line ends in CRLF: type, title, the analyst, then fixed lines, 22 line ends in all, the
// same count a save of a new window writes. Tests edit the result with QByteArray::replace on
// whole lines such as the date "2024/5/6" or the lanes line "3  3.65  1.5", so those lines must
// stay unique in the text.
QByteArray operationalFile(const QByteArray &typeLine, const QByteArray &title) {
    return typeLine + "\r\n" + title +
           "\r\nann\r\n???\r\n2024/5/6\r\n???\r\n???\r\n???\r\n???\r\n???\r\n???\r\n"
           "3  3.65  1.5\r\n1000  0.9  1111\r\n10  1.5  1\r\n37  0.952\r\n1111\r\n439\r\n439\r\n"
           "5.6\r\nA\r\n78.5\r\n3.4\r\n";
}

// Shows boxes through the real message box while it lives, reads each box as it appears and
// closes it with its escape button; then hands the boxes back to the double.
class RealBoxes {
public:
    // One box as it was shown: its text and the text format it was given, so a test can check that
    // markup was not rendered.
    struct Shown {
        QString text;
        Qt::TextFormat format;
    };
    // With the backend set to null, Dialogs shows real message boxes; the 10 ms timer finds each
    // one while its modal loop runs.
    explicit RealBoxes(Dialogs::Scripted &double_) : double_(double_) {
        Dialogs::setBackend(nullptr);
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // A rejected box can still be the active modal widget on the next tick, so the "read"
            // property keeps it from being recorded twice.
            if (!box || !box->isVisible() || box->property("read").toBool())
                return;
            box->setProperty("read", true);
            shown.append({box->text(), box->textFormat()});
            // Rejecting ends the box's modal loop, so the command that showed it carries on as if
            // the user had cancelled.
            box->reject();
        });
        timer_.start();
    }
    // Puts the scripted double back, so boxes after this scope are recorded again; the double must
    // outlive this object.
    ~RealBoxes() { Dialogs::setBackend(&double_); }
    // Boxes in the order they appeared.
    QList<Shown> shown;

private:
    Dialogs::Scripted &double_;
    // Destroyed with the object, which stops the polling.
    QTimer timer_;
};

} // namespace

// QtTest runs these slots in declaration order and pairs each X_data with X by name, so the order
// of the _data declarations does not matter.
class TestProjectCommands : public QObject {
    Q_OBJECT
private slots:
    void saveNewWindowThenReopen();
    void cancelledSaveAsChangesNothing();
    void failedSaveKeepsOldFileAndMark();
    void writeFailureKeepsOldFileAndPrompt();
    void latinLettersBig5CannotHold();
    void openFillsFieldsAndUpDowns();
    void everyFieldSurvivesSaveAndOpen_data();
    void openKeepsValuesBeyondTheUpDowns_data();
    void openKeepsValuesBeyondTheUpDowns();
    void everyFieldSurvivesSaveAndOpen();
    void openBig5Fixture();
    void openAndSavePlanningFile();
    void alreadyOpenAndCase();
    void typeLineOtherThanOneIsOperational();
    void missingFile();
    void fileThatStopsAtItsDateOpensNoWindow_data();
    void fileThatStopsAtItsDateOpensNoWindow();
    void laterConversionErrorKeepsTheWholeFile();
    void refusesWhatIsNoProjectFile();
    void markupFromAFileShowsAsText();
    void pathsShowAsTheyAre();
    void closePromptYesSaves();
    void reportCommandsActOnActiveWindow();
    void closeWithoutChildHidesCommands();
};

void TestProjectCommands::saveNewWindowThenReopen() {
    Frame f;
    TChiForm *w = f.newWindow();
    // Ampersand, angle brackets and quotes must reach the file as they are, with no escaping.
    w->panel_title->setText(QStringLiteral("A & B <road> \"east\""));
    Frame::type(w->edt_anaman, QStringLiteral("Lin  Wei"));
    // Tag 1 marks the window modified; a successful save sets it back to 0.
    w->Tag = 1;
    const QString path = f.box.work() + QStringLiteral("/p.ZUZ");
    f.files.answer(path);

    f.main->FileSave();

    QCOMPARE(f.files.requests().size(), 1);
    // The proposed name is the window's caption plus ".ZUZ": the caption "RORURAR1" gives
    // "RORURAR1.ZUZ", and after the save the caption is the path, so the next proposal is
    // ".../p.ZUZ.ZUZ".
    QCOMPARE(f.files.requests().front().initialPath, QStringLiteral("RORURAR1.ZUZ"));
    QCOMPARE(f.files.requests().front().defaultExt, QStringLiteral("ZUZ"));
    const QByteArray bytes = readFile(path);
    QVERIFY(bytes.startsWith("0\r\nA & B <road> \"east\"\r\nLin  Wei\r\n???\r\n"));
    QCOMPARE(bytes.count("\r\n"), 22);
    QCOMPARE(w->windowTitle(), path);
    QCOMPARE(w->DocumentName, path);
    QCOMPARE(w->Tag, 0);
    QCOMPARE(w->SaveAsCancelled, 0);
    QVERIFY(!w->edt_anaman->isModified());
    // Both the menu item and the toolbar button follow the modified mark.
    QVERIFY(!f.main->FileSaveItem->isEnabled() && !f.main->sbtn_save->isEnabled());
    QCOMPARE(f.main->RecentFiles.entries(), QStringList{path});

    // A second Save As proposes the path followed by another ".ZUZ".
    f.files.answer(QString());
    f.main->FileSaveAs();
    QCOMPARE(f.files.requests().back().initialPath, path + QStringLiteral(".ZUZ"));

    w->close();
    QTRY_COMPARE(f.main->MDIChildCount(), 0);
    // Reopening must give back the texts that were saved, and keep defaults such as PHF 0.9 that
    // the user never touched.
    QVERIFY(f.main->OpenProjectFile(nullptr, path));
    TChiForm *again = f.active();
    QCOMPARE(again->panel_title->text(), QStringLiteral("A & B <road> \"east\""));
    QCOMPARE(again->edt_anaman->text(), QStringLiteral("Lin  Wei"));
    QCOMPARE(again->edt_compan->text(), QString());
    QCOMPARE(again->edt_PHF->text(), QStringLiteral("0.9"));
}

void TestProjectCommands::cancelledSaveAsChangesNothing() {
    Frame f;
    TChiForm *w = f.newWindow();
    // Marks the window modified without typing, so only the cancelled dialog decides the outcome.
    w->MarkModified();
    f.files.answer(QString());
    f.main->FileSaveAs();
    // A cancel sets SaveAsCancelled and leaves the mark, the path and the caption unchanged.
    QCOMPARE(w->SaveAsCancelled, 1);
    QCOMPARE(w->Tag, 1);
    QVERIFY(w->ProjectPath.isEmpty());
    QCOMPARE(w->windowTitle(), QStringLiteral("RORURAR1"));
    QVERIFY(f.main->FileSaveItem->isEnabled());
}

void TestProjectCommands::failedSaveKeepsOldFileAndMark() {
    Frame f;
    TChiForm *w = f.newWindow();
    const QString path = f.box.writeWorkFile(QStringLiteral("old.ZUZ"), "old contents");
    // A title the code page cannot hold: nothing is written, the user is told which field.
    w->panel_title->setText(QStringLiteral("道路 \U0001F600"));
    w->MarkModified();
    f.files.answer(path);
    f.main->FileSaveAs();
    QCOMPARE(readFile(path), QByteArray("old contents"));
    QCOMPARE(w->Tag, 1);
    QVERIFY(w->ProjectPath.isEmpty());
    QCOMPARE(f.dialogs.boxes().size(), size_t(1));
    // Exactly one box, with the stop icon, tells of the refusal.
    QCOMPARE(f.dialogs.boxes().front().icon, Dialogs::Icon::Stop);

    // A folder in the way of the file: the write fails, the window stays marked.
    w->panel_title->setText(QStringLiteral("ok"));
    // A directory with the file's name makes the write fail even though the path is valid.
    QDir().mkpath(f.box.work() + QStringLiteral("/dir.ZUZ"));
    f.files.answer(f.box.work() + QStringLiteral("/dir.ZUZ"));
    f.main->FileSaveAs();
    QCOMPARE(w->Tag, 1);
    QCOMPARE(f.dialogs.boxes().size(), size_t(2));
    // Neither failed save adds the path to the recent files.
    QVERIFY(f.main->RecentFiles.entries().isEmpty());
}

// Big5 holds no Latin-1 letter: typed into the Chinese window, é and ü stand in the report
// as references, and the save refuses them, naming the field.
void TestProjectCommands::latinLettersBig5CannotHold() {
    Frame f;
    TChiForm *w = f.newWindow();
    enterInto(w->edt_anaman, QStringLiteral("Jos\u00e9 M\u00fcller"));
    // The report is rewritten after the edit commits, so it is polled; é and ü appear there as the
    // numeric references of their code points, 233 and 252.
    QTRY_VERIFY(readFile(w->ReportPath).contains("Jos&#233; M&#252;ller"));
    const QString path = f.box.work() + QStringLiteral("/p.ZUZ");
    f.files.answer(path);
    // Clears any earlier boxes, so the single box counted below is the save's refusal.
    f.dialogs.clear();
    f.main->FileSaveAs();
    QVERIFY(!QFile::exists(path));
    QCOMPARE(w->Tag, 1);
    QCOMPARE(f.dialogs.boxes().size(), size_t(1));
    const QString told = f.dialogs.boxes().front().text;
    // The message has to name both the field's label and the character it cannot hold.
    QVERIFY2(told.contains(ProjectFile::label(ProjectFile::Field::edt_anaman)) &&
                 told.contains(QStringLiteral("\u00e9")),
             qPrintable(told));
}

// The disk refuses the bytes (here: a file-size limit below the project's size).
void TestProjectCommands::writeFailureKeepsOldFileAndPrompt() {
    Frame f;
    const QByteArray old = operationalFile("0", "old");
    const QString path = f.box.writeWorkFile(QStringLiteral("p.ZUZ"), old);
    QVERIFY(f.main->OpenProjectFile(nullptr, path));
    TChiForm *w = f.active();
    Frame::type(w->edt_anaman, QStringLiteral("new name"));
    w->MarkModified();
    f.dialogs.clear();
    {
        // The limit holds only inside the braces, so reading the file afterwards and the rest of
        // the test run without it.
        FileSizeLimit limit(64);
        f.main->FileSave();
    }
    // The field still being typed in is committed first: its report cannot be written
    // either, and says so before the save does.
    QCOMPARE(f.dialogs.boxes().size(), size_t(2));
    QVERIFY(!f.dialogs.boxes().front().text.contains(path));
    const QString text = f.dialogs.boxes().back().text;
    QVERIFY2(text.contains(path) && text.contains(QStringLiteral("File too large")),
             qPrintable(text));
    QCOMPARE(f.dialogs.boxes().back().icon, Dialogs::Icon::Stop);
    // The old file's bytes survive a failed write.
    QCOMPARE(readFile(path), old);
    QCOMPARE(w->Tag, 1);
    QVERIFY(w->edt_anaman->isModified());
    // After the failure the field stays modified and the save commands stay enabled, so the user
    // can try again.
    QVERIFY(f.main->FileSaveItem->isEnabled() && f.main->sbtn_save->isEnabled());

    // Closing still asks; Yes saves, fails again, and the window stays open.
    f.dialogs.clear();
    // The Yes answer is queued before close() so the prompt consumes it.
    f.dialogs.answer(Dialogs::Answer::Yes);
    {
        FileSizeLimit limit(64);
        w->close();
    }
    QCOMPARE(f.dialogs.boxes().size(), size_t(2));
    // The first box is the close prompt; the second is the failure of the save it started.
    QCOMPARE(f.dialogs.boxes().front().caption, QStringLiteral("QRN RORURAR"));
    QVERIFY(f.dialogs.boxes().back().text.contains(QStringLiteral("File too large")));
    // A failed save cancels the close.
    QCOMPARE(f.main->MDIChildCount(), 1);
    QCOMPARE(readFile(path), old);

    // Without the limit, Yes saves and closes; closing completes asynchronously, so the child
    // count is polled.
    f.dialogs.answer(Dialogs::Answer::Yes);
    w->close();
    QTRY_COMPARE(f.main->MDIChildCount(), 0);
    QVERIFY(readFile(path).contains("new name"));
}

void TestProjectCommands::openFillsFieldsAndUpDowns() {
    Frame f;
    const QString path =
        f.box.writeWorkFile(QStringLiteral("o.ZUZ"), operationalFile("0", "Road  One"));
    QVERIFY(f.main->OpenProjectFile(nullptr, path));
    TChiForm *w = f.active();
    QCOMPARE(w->windowTitle(), path);
    QCOMPARE(w->ProjectPath, path);
    QCOMPARE(w->panel_title->text(), QStringLiteral("Road  One"));
    QCOMPARE(w->DateTimePicker->date(), QDate(2024, 5, 6));
    QCOMPARE(w->edt_width->text(), QStringLiteral("3.65"));
    // Up-down positions are the shown values scaled to integers: 3.65 gives 365, 1.5 gives 15, 0.9
    // gives 90.
    QCOMPARE(w->UD_width->Position(), 365);
    QCOMPARE(w->UD_pcu->Position(), 15);
    QCOMPARE(w->UD_PHF->Position(), 90);
    QCOMPARE(w->lab_levshow->text(), QStringLiteral("A"));
    QCOMPARE(w->lab_occshow->text(), QStringLiteral("3.4"));
    // Filling fields from a file must not leave any edit marked as modified.
    for (Edit *e : w->findChildren<Edit *>())
        QVERIFY2(!e->isModified(), qPrintable(e->objectName()));
    QCOMPARE(w->Tag, 0);
    QVERIFY(!f.main->FileSaveItem->isEnabled());
    // The report shows the opened project with its stored results.
    const QByteArray report = readFile(w->ReportPath);
    QVERIFY(report.contains("Road  One"));
    // The stored result 78.5 shows in the report as text that directly follows a tag.
    QVERIFY(report.contains(">78.5"));
    // The view loads it once and shows it, as a load of the file shows it.
    QTRY_VERIFY_WITH_TIMEOUT(pageText(*w->CppWeb).contains(QStringLiteral("78.5")), LoadTimeout);
    // A history of one entry means the view loaded the report once, not a blank page followed by
    // the report.
    QCOMPARE(w->CppWeb->view()->history()->count(), 1);
    QCOMPARE(QUrl(w->CppWeb->LocationURL()).toLocalFile(), w->ReportPath);
    QCOMPARE(pageDocument(*w->CppWeb), loadedDocument(HtmlReport::address(w->ReportPath)));
}

void TestProjectCommands::everyFieldSurvivesSaveAndOpen_data() {
    QTest::addColumn<bool>("planning");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QDate>("date");
    const QDate date(2023, 2, 28);
    QTest::newRow("operational") << false << false << date;
    QTest::newRow("planning") << true << false << date;
    QTest::newRow("operational english") << false << true << date;
    QTest::newRow("planning english") << true << true << date;
    // Before the first day a date edit shows by itself (14 September 1752).
    QTest::newRow("operational, 1 January 1700") << false << false << QDate(1700, 1, 1);
    QTest::newRow("planning english, first day") << true << true << ProjectFile::firstDate();
    QTest::newRow("operational english, last day") << false << true << ProjectFile::lastDate();
}

// Every item of the file goes from its own control into the file and back into the same
// control: texts with blanks, "&" and the edition's own characters, and dates out to the
// first and last day a file holds.
void TestProjectCommands::everyFieldSurvivesSaveAndOpen() {
    QFETCH(bool, planning);
    QFETCH(bool, english);
    QFETCH(QDate, date);
    using ProjectFile::Field;
    // Held in a pointer so only English rows switch edition; created before the Frame, it is
    // destroyed after it, so the frame is torn down in the same edition.
    std::unique_ptr<EditionScope> edition;
    if (english)
        edition = std::make_unique<EditionScope>(Edition::English);
    Frame f;
    AnalysisForm *w = planning ? static_cast<AnalysisForm *>(f.newPlanning()) : f.newWindow();
    QVERIFY(w);
    const auto type = planning ? ProjectFile::Type::Planning : ProjectFile::Type::Operational;
    const QString own = english ? QStringLiteral("café") : QStringLiteral("道路");
    const QList<Field> fields = ProjectFile::fields(type);
    // Numeric fields get 1, 2, 3 and so on in field order, so each value is distinct and
    // conversion keeps it unchanged.
    int number = 1;
    QMap<Field, QString> expected;
    // The choice and the level first: their reactions rewrite other fields.
    if (planning) {
        w->findChild<RadioGroup *>(QStringLiteral("radgro_type"))->setItemIndex(1);
        w->findChild<QComboBox *>(QStringLiteral("cbo_lev"))->setCurrentIndex(4);
    }
    // Edits are filled in the first pass and labels in the second, so whatever the edits' texts
    // trigger is overwritten by the labels' own texts.
    for (bool labels : {false, true}) {
        for (Field field : fields) {
            const QString name = ProjectFile::objectName(field);
            // Each field's object name must match exactly one widget, otherwise findChild could
            // return the wrong control.
            QCOMPARE(w->findChildren<QWidget *>(name).size(), 1);
            // Fields that have no text slot in a Project (ProjectFile::text gives null) are set
            // another way, such as the date below.
            if (!ProjectFile::text(ProjectFile::Project(), field))
                continue;
            QWidget *control = w->findChild<QWidget *>(name);
            auto *label = qobject_cast<QLabel *>(control);
            auto *edit = qobject_cast<QLineEdit *>(control);
            QVERIFY2(label || edit, qPrintable(name));
            if (bool(label) != labels)
                continue;
            // Relies on the order of Field: edt_ fields from edt_lannum onward hold numbers, and
            // cbo_lev is excluded.
            const bool numeric = name.startsWith(QLatin1String("edt_")) &&
                                 int(field) >= int(Field::edt_lannum) && field != Field::cbo_lev;
            // qb is read back as a number for the chart.
            const QString text = numeric || field == Field::lab_inner
                                     ? QString::number(number++)
                                     : QStringLiteral(" %1 & %2 ").arg(own, name);
            if (label)
                label->setText(text);
            else
                edit->setText(text);
            expected[field] = text;
        }
    }
    // Set after the texts, so no field reaction can move it before the save.
    w->DateTimePicker->setDate(date);
    w->MarkModified();
    const QString path = f.box.work() + QStringLiteral("/all.ZUZ");
    f.files.answer(path);
    f.main->FileSave();
    QCOMPARE(w->Tag, 0);
    w->close();
    QTRY_COMPARE(f.main->MDIChildCount(), 0);

    QVERIFY(f.main->OpenProjectFile(nullptr, path));
    auto *again = qobject_cast<AnalysisForm *>(f.main->ActiveMDIChild());
    QVERIFY(again);
    // The type line written by the save alone decides which window class opens.
    QCOMPARE(bool(qobject_cast<TChiForm1 *>(again)), planning);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QWidget *control = again->findChild<QWidget *>(ProjectFile::objectName(it.key()));
        const QString shown = qobject_cast<QLabel *>(control)
                                  ? qobject_cast<QLabel *>(control)->text()
                                  : qobject_cast<QLineEdit *>(control)->text();
        QCOMPARE(shown, it.value());
    }
    // The date is checked both in the parsed file and in the reopened picker.
    QCOMPARE(ProjectFile::read(readFile(path)).project.DateTimePicker, date);
    QCOMPARE(again->DateTimePicker->date(), date);
    if (auto *p = qobject_cast<TChiForm1 *>(again)) {
        QCOMPARE(p->radgro_type->ItemIndex(), 1);
        QCOMPARE(p->cbo_lev->currentIndex(), 4);
        QVERIFY(!p->lab_un->isHidden());
    }
    for (Edit *e : again->findChildren<Edit *>())
        QVERIFY2(!e->isModified(), qPrintable(e->objectName()));
    // Opening leaves Tag at 0, except in the Chinese planning rows, where it is 1.
    QCOMPARE(again->Tag, english || !planning ? 0 : 1);
    QCOMPARE(again->LevelChanged, 0);
    QCOMPARE(again->TypeChanged, 0);
    QVERIFY(!f.main->FileSaveItem->isEnabled() && !f.main->sbtn_save->isEnabled());
}

// Each row replaces one line of operationalFile with a value outside its up-down. 8 lanes gives
// position 6, Pt 150 gives 100, 12.5 gives 13 and 37.5 gives 38.
void TestProjectCommands::openKeepsValuesBeyondTheUpDowns_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("upDown");
    QTest::addColumn<int>("position");
    QTest::newRow("lanes above range")
        << QByteArray("3  3.65  1.5") << QByteArray("8  3.65  1.5") << "edt_lannum"
        << "UD_lannum" << 6;
    QTest::newRow("Pt above range")
        << QByteArray("10  1.5  1") << QByteArray("150  1.5  1") << "edt_heavy"
        << "UD_heavy" << 100;
    QTest::newRow("Pt decimal") << QByteArray("10  1.5  1") << QByteArray("12.5  1.5  1")
                                << "edt_heavy"
                                << "UD_heavy" << 13;
    QTest::newRow("r decimal") << QByteArray("37  0.952") << QByteArray("37.5  0.952")
                               << "edt_carrate"
                               << "UD_carrate" << 38;
}

// Values are shown as stored, even where the up-down beside them cannot show them.
void TestProjectCommands::openKeepsValuesBeyondTheUpDowns() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, stored);
    QFETCH(QString, edit);
    QFETCH(QString, upDown);
    QFETCH(int, position);
    Frame f;
    QByteArray bytes = operationalFile("0", "t");
    // Ensures the line exists, so that if operationalFile changes the replace cannot silently do
    // nothing.
    QVERIFY(bytes.contains(line));
    bytes.replace(line, stored);
    const QString path = f.box.writeWorkFile(QStringLiteral("v.ZUZ"), bytes);
    QVERIFY(f.main->OpenProjectFile(nullptr, path));
    TChiForm *w = f.active();
    QCOMPARE(w->findChild<Edit *>(edit)->text(),
             QString::fromLatin1(stored.left(stored.indexOf("  "))));
    QCOMPARE(w->findChild<UpDown *>(upDown)->Position(), position);
    QVERIFY(!w->findChild<Edit *>(edit)->isModified());
}

void TestProjectCommands::openBig5Fixture() {
    Frame f;
    const QString path = f.box.work() + QStringLiteral("/big5.ZUZ");
    // The fixture is copied into the work folder so the test never writes to the source tree.
    QFile::copy(sourceDir() + QStringLiteral("/tests/app/data/operational_big5.ZUZ"), path);
    QVERIFY(f.main->OpenProjectFile(nullptr, path));
    TChiForm *w = f.active();
    // Decoded from the file's code page, with the double blank inside the title kept.
    QCOMPARE(w->panel_title->text(), QStringLiteral("高架道路 基本路段  分析"));
    QCOMPARE(w->edt_anaman->text(), QStringLiteral("王小明"));
    QCOMPARE(w->edt_anatime->text(), QString());
    QCOMPARE(w->edt_flow->text(), QStringLiteral("4500"));
    QCOMPARE(w->lab_levshow->text(), QStringLiteral("C"));
    QCOMPARE(w->lab_occshow->text(), QString());
}

void TestProjectCommands::openAndSavePlanningFile() {
    Frame f;
    const QString path = f.box.work() + QStringLiteral("/plan.ZUZ");
    QFile::copy(sourceDir() + QStringLiteral("/tests/app/data/planning_lf.ZUZ"), path);
    QVERIFY(f.main->OpenProjectFile(nullptr, path));
    auto *w = qobject_cast<TChiForm1 *>(f.main->ActiveMDIChild());
    QVERIFY(w);
    QCOMPARE(w->panel_title->text(), QStringLiteral("  Planning  case "));
    QCOMPARE(w->edt_adt->text(), QStringLiteral("12000"));
    QCOMPARE(w->UD_K->Position(), 9);
    QCOMPARE(w->UD_D->Position(), 60);
    QCOMPARE(w->radgro_type->ItemIndex(), 1);
    QVERIFY(!w->edt_adt->isEnabled()); // design: ADT, K and D are not used
    QCOMPARE(w->cbo_lev->currentIndex(), 0);
    // The service flow is computed when the file opens and shown as "750" without a fraction.
    QCOMPARE(w->ServiceFlow, 750.0f);
    QCOMPARE(w->lab_msf->text(), QStringLiteral("750"));
    QTRY_VERIFY_WITH_TIMEOUT(pageText(*w->CppWeb).contains(QStringLiteral("Design meets LOS A")),
                             LoadTimeout);
    QVERIFY(!w->lab_un->isHidden());
    QCOMPARE(w->TypeChanged, 0);
    QCOMPARE(w->LevelChanged, 0);
    QVERIFY(!f.main->FileSaveItem->isEnabled());

    const QString copy = f.box.work() + QStringLiteral("/copy.ZUZ");
    f.files.answer(copy);
    f.main->FileSaveAs();
    // Every text field of the copy must equal the original; both are parsed with the same reader.
    const ProjectFile::ReadResult original = ProjectFile::read(readFile(path));
    const ProjectFile::ReadResult saved = ProjectFile::read(readFile(copy));
    QCOMPARE(saved.project.type, ProjectFile::Type::Planning);
    for (ProjectFile::Field field : ProjectFile::fields(ProjectFile::Type::Planning)) {
        if (const QString *t = ProjectFile::text(original.project, field))
            QCOMPARE(*ProjectFile::text(saved.project, field), *t);
    }
    QCOMPARE(saved.project.DateTimePicker, QDate(2012, 12, 17));
    QCOMPARE(saved.project.radgro_type, 1);
    QCOMPARE(saved.project.cbo_lev, 0);
}

void TestProjectCommands::alreadyOpenAndCase() {
    Frame f;
    const QString path = f.box.writeWorkFile(QStringLiteral("a.ZUZ"), operationalFile("0", "t"));
    QVERIFY(f.main->OpenProjectFile(nullptr, path));
    QMdiSubWindow *first = f.main->ActiveMDIChild();
    f.newWindow();
    // A second window is made active, so the check below shows that the refused open brings the
    // first one back.
    QVERIFY(f.main->ActiveMDIChild() != first);

    // Opening a path that is already open fails, activates that window, and logs a beep followed
    // by a box.
    QVERIFY(!f.main->OpenProjectFile(nullptr, path));
    QCOMPARE(f.main->ActiveMDIChild(), first);
    QCOMPARE(f.dialogs.log(), (QStringList{QStringLiteral("beep:exclamation"),
                                           QStringLiteral("box:警告訊息視窗:檔案已經開啟！")}));
    QCOMPARE(f.main->MDIChildCount(), 2);

    // The same file by a path that differs in letter case is another caption.
    const QString other = f.box.work() + QStringLiteral("/A.ZUZ");
    QFile::copy(path, other);
    // A path that differs only in letter case is treated as a different file and opens a third
    // window.
    QVERIFY(f.main->OpenProjectFile(nullptr, other));
    QCOMPARE(f.main->MDIChildCount(), 3);
}

void TestProjectCommands::typeLineOtherThanOneIsOperational() {
    Frame f;
    // Separate file names (t2.ZUZ, tx.ZUZ) keep the second open from being refused as already
    // open.
    for (const QByteArray &type : {QByteArray("2"), QByteArray("x")}) {
        const QString path = f.box.writeWorkFile(
            QStringLiteral("t%1.ZUZ").arg(QString::fromLatin1(type)), operationalFile(type, "t"));
        QVERIFY(f.main->OpenProjectFile(nullptr, path));
        QVERIFY(f.active());
    }
}

void TestProjectCommands::missingFile() {
    Frame f;
    QVERIFY(!f.main->OpenProjectFile(nullptr, f.box.work() + QStringLiteral("/none.ZUZ")));
    QCOMPARE(f.main->MDIChildCount(), 0);
    QCOMPARE(f.dialogs.log(),
             (QStringList{QStringLiteral("beep:stop"),
                          QStringLiteral("box:錯誤訊息視窗:檔案不存在，無法開啟")}));
    // Switched after the Chinese check, so both editions' wording is checked on one frame; the log
    // is cleared first.
    EditionScope english(Edition::English);
    f.dialogs.clear();
    QVERIFY(!f.main->OpenProjectFile(nullptr, f.box.work() + QStringLiteral("/none.ZUZ")));
    QCOMPARE(f.dialogs.boxes().front().text, QStringLiteral("File doesn't exist!Can't open file."));
    QCOMPARE(f.dialogs.boxes().front().caption, QStringLiteral("ERROR"));
}

// A date that does not convert stops the reading: no window holds the file, so no Save can
// write the window's defaults over it. The box quotes a long line shortened.
void TestProjectCommands::fileThatStopsAtItsDateOpensNoWindow_data() {
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QString>("message");
    QTest::newRow("a word") << QByteArray("someday")
                            << QStringLiteral("'someday' is not a valid date");
    // The picker would show its own first day instead, and the next save write that day.
    QTest::newRow("a day the picker cannot show")
        << QByteArray("01/01/0001") << QStringLiteral("'01/01/0001' is not a valid date");
    // The box quotes only the first 40 characters of such a line, followed by an ellipsis.
    QTest::newRow("a line of 900 KB")
        << QByteArray(900 * 1024, '7')
        << QStringLiteral("'%1…' is not a valid date").arg(QString(40, QLatin1Char('7')));
}

void TestProjectCommands::fileThatStopsAtItsDateOpensNoWindow() {
    QFETCH(QByteArray, date);
    QFETCH(QString, message);
    // The same message is expected in both editions, each on a fresh Frame created inside its
    // scope.
    for (const Edition edition : {Edition::Chinese, Edition::English}) {
        EditionScope scope(edition);
        Frame f;
        const QByteArray bytes = operationalFile("0", "t").replace("2024/5/6", date);
        const QString path = f.box.writeWorkFile(QStringLiteral("d.ZUZ"), bytes);
        f.files.answer(path);
        f.main->FileOpenItem->trigger();
        QCOMPARE(f.dialogs.boxes().size(), std::size_t(1));
        QCOMPARE(f.dialogs.boxes().front().text, message);
        QCOMPARE(f.dialogs.boxes().front().icon, Dialogs::Icon::Stop);
        QCOMPARE(f.main->MDIChildCount(), 0);
        // A file that opens no window is not added to the recent files either.
        QVERIFY(!f.main->RecentFiles.entries().contains(path));
        // With no window open, Save writes nothing, so the file's bytes stay as they were.
        f.main->FileSave(); // nothing to save
        QCOMPARE(readFile(path), bytes);
    }
}

// A lanes text that does not convert is met after every line is read: the window stays
// and holds the whole file, so a Save writes the file's own texts back.
void TestProjectCommands::laterConversionErrorKeepsTheWholeFile() {
    Frame f;
    // Only the lanes value fails to convert; the date before it is valid, so reading goes on to
    // the end of the file.
    const QByteArray bytes = operationalFile("0", "t").replace("3  3.65  1.5", "x  3.65  1.5");
    const QString path = f.box.writeWorkFile(QStringLiteral("x.ZUZ"), bytes);
    f.files.answer(path);
    f.main->FileOpenItem->trigger();
    QCOMPARE(f.dialogs.boxes().back().text, QStringLiteral("'x' is not a valid integer value"));
    TChiForm *w = f.active();
    QVERIFY(w);
    // The stored results still arrive even though a conversion failed earlier.
    QCOMPARE(w->lab_occshow->text(), QStringLiteral("3.4"));
    Frame::type(w->edt_anaman, QStringLiteral("b"));
    f.main->FileSave();
    const ProjectFile::Project before = ProjectFile::read(bytes).project;
    const ProjectFile::Project after = ProjectFile::read(readFile(path)).project;
    for (ProjectFile::Field field : ProjectFile::fields(ProjectFile::Type::Operational)) {
        // Every text except the edited analyst must come back byte for byte as the file held it.
        if (field != ProjectFile::Field::edt_anaman && ProjectFile::text(before, field))
            QCOMPARE(*ProjectFile::text(after, field), *ProjectFile::text(before, field));
    }
    QCOMPARE(after.edt_anaman, QStringLiteral("b"));
    QCOMPARE(after.DateTimePicker, QDate(2024, 5, 6));
}

// A FIFO or a file far too large for a project is refused before it is opened: no window.
void TestProjectCommands::refusesWhatIsNoProjectFile() {
    Frame f;
    const QString fifo = f.box.work() + QStringLiteral("/x.ZUZ");
    // mkfifo returns 0 on success; the FIFO opened through the menu would block a plain read.
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // 2 << 20 is 2097152 bytes, plus CRLF, which is over the 1 MB the refusal names.
    const QString big =
        f.box.writeWorkFile(QStringLiteral("big.ZUZ"), QByteArray(2 << 20, ' ') + "\r\n");
    f.files.answer(fifo);
    f.main->FileOpenItem->trigger();
    // One file goes through the menu and the other through OpenProjectFile, and the log shows the
    // two refusals in that order.
    QVERIFY(!f.main->OpenProjectFile(nullptr, big));
    QCOMPARE(f.main->MDIChildCount(), 0);
    QCOMPARE(f.dialogs.log(),
             (QStringList{
                 QStringLiteral("beep:stop"),
                 QStringLiteral("box:錯誤訊息視窗:%1 不是一般檔案，無法開啟").arg(fifo),
                 QStringLiteral("beep:stop"),
                 QStringLiteral("box:錯誤訊息視窗:%1 大於 1 MB，不是專案檔，無法開啟").arg(big)}));
}

// A crafted file's markup is shown as it stands: no link in a message box, no formatting in
// the window's captions.
void TestProjectCommands::markupFromAFileShowsAsText() {
    Frame f;
    const QByteArray link = "<a href=\"file:///x\">x</a>";
    QByteArray bytes = operationalFile("0", "<b>title</b>");
    // The link is put in the date line, so the conversion error quotes it in the box.
    bytes.replace("2024/5/6", link);
    const QString path = f.box.writeWorkFile(QStringLiteral("link.ZUZ"), bytes);
    f.files.answer(path);
    f.main->FileOpenItem->trigger();
    const QString error = QStringLiteral("'%1' is not a valid date").arg(QString::fromLatin1(link));
    QCOMPARE(f.dialogs.boxes().back().text, error);
    QCOMPARE(f.main->MDIChildCount(), 0);
    QVERIFY(f.main->OpenProjectFile(
        nullptr, f.box.writeWorkFile("title.ZUZ", operationalFile("0", "<b>title</b>"))));
    TChiForm *w = f.active();
    QCOMPARE(w->panel_title->text(), QStringLiteral("<b>title</b>"));
    // Labels filled from a file use plain text, so tags show as characters instead of formatting.
    QCOMPARE(w->panel_title->textFormat(), Qt::PlainText);

    bytes = operationalFile("0", "t");
    // The level line carries markup, which must reach lab_levshow unchanged.
    bytes.replace("\r\nA\r\n", "\r\n<i>A</i>\r\n");
    QVERIFY(f.main->OpenProjectFile(nullptr, f.box.writeWorkFile("marked.ZUZ", bytes)));
    QCOMPARE(f.active()->lab_levshow->text(), QStringLiteral("<i>A</i>"));
    for (QLabel *label : {f.active()->lab_levshow, f.active()->lab_inner, f.active()->lab_avsshow})
        QCOMPARE(label->textFormat(), Qt::PlainText);
    TChiForm1 *planning = f.newPlanning();
    for (QLabel *label : {planning->lab_un, planning->lab_msf, planning->lab_langive})
        QCOMPARE(label->textFormat(), Qt::PlainText);

    // The real box shows the same text as plain text.
    RealBoxes real(f.dialogs);
    // The same bad date again, now through the real box, whose format must be plain text.
    f.files.answer(f.box.writeWorkFile(QStringLiteral("link2.ZUZ"),
                                       operationalFile("0", "t").replace("2024/5/6", link)));
    f.main->FileOpenItem->trigger();
    QCOMPARE(real.shown.size(), 1);
    QCOMPARE(real.shown.front().text, error);
    QCOMPARE(real.shown.front().format, Qt::PlainText);
}

// A path with "&" and markup shows as it is: in the history and window menus (no mnemonic)
// and in the close prompt.
void TestProjectCommands::pathsShowAsTheyAre() {
    Frame f;
    TChiForm *w = f.newWindow();
    // The ampersand and the tag in the file name test mnemonics and rich text.
    const QString path = f.box.work() + QStringLiteral("/a&b <b>c.ZUZ");
    f.files.answer(path);
    f.main->FileSaveAs();
    QCOMPARE(w->windowTitle(), path);
    QCOMPARE(f.main->RecentFiles.entries(), QStringList{path});
    QString doubled = path;
    doubled.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The history item is its index digit followed by the path with ampersands doubled, so none of
    // them becomes a mnemonic.
    QCOMPARE(f.main->File_history[0]->text(), QStringLiteral("0") + doubled);
    // The window menu builds its list when it is about to show; emitting the signal builds it
    // without opening the menu.
    emit f.main->WindowMenu->aboutToShow();
    QStringList entries;
    for (QAction *a : f.main->WindowMenu->actions())
        if (a->property("windowListEntry").toBool() && !a->isSeparator())
            entries << a->text();
    // The list entry gets its own "&1 " mnemonic, and the path's ampersands are doubled.
    QCOMPARE(entries, QStringList{QStringLiteral("&1 ") + doubled});

    // Typing makes the window modified, so close() asks first.
    Frame::type(w->edt_anaman, QStringLiteral("x"));
    RealBoxes real(f.dialogs);
    w->close(); // the prompt's escape button cancels the close
    QTRY_COMPARE(real.shown.size(), 1);
    QCOMPARE(real.shown.front().text,
             QStringLiteral("您要將變更儲存到") + path + QStringLiteral("嗎？"));
    QCOMPARE(real.shown.front().format, Qt::PlainText);
    QCOMPARE(f.main->MDIChildCount(), 1);

    // A save that fails names the path in plain text too.
    const QString nowhere = f.box.work() + QStringLiteral("/<i>gone&/a.ZUZ");
    f.files.answer(nowhere);
    f.main->FileSaveAs();
    QCOMPARE(real.shown.size(), 2);
    QVERIFY(real.shown.back().text.contains(nowhere));
    QCOMPARE(real.shown.back().format, Qt::PlainText);
}

void TestProjectCommands::closePromptYesSaves() {
    Frame f;
    TChiForm *w = f.newWindow();
    Frame::type(w->edt_anaman, QStringLiteral("x"));
    const QString path = f.box.work() + QStringLiteral("/closing.ZUZ");
    // Yes and the path are queued before close(): the new window has no path yet, so saving asks
    // for one.
    f.dialogs.answer(Dialogs::Answer::Yes);
    f.files.answer(path);
    w->close();
    QTRY_COMPARE(f.main->MDIChildCount(), 0);
    QVERIFY(readFile(path).startsWith("0\r\n"));
}

void TestProjectCommands::reportCommandsActOnActiveWindow() {
    Frame f;
    // With no window open, the three commands reach no printing call.
    f.main->FilePreviewItemClick();
    f.main->FilePrint();
    f.main->FileOutItemClick();
    QVERIFY(f.printing.calls.isEmpty());

    TChiForm *w = f.newWindow();
    f.main->FilePreviewItemClick();
    f.main->FilePrint();
    f.main->FileOutItemClick();
    const QString url = w->CppWeb->LocationURL();
    // Each command passes the active window's report URL to printing, in the order called.
    QCOMPARE(f.printing.calls,
             (QStringList{QStringLiteral("preview:") + url, QStringLiteral("print:") + url,
                          QStringLiteral("saveas:") + url}));
}

void TestProjectCommands::closeWithoutChildHidesCommands() {
    Frame f;
    // Shows the document commands first, so closing with no child has something to hide.
    f.main->SetDocumentCommands(true);
    f.main->FileCloseClick();
    QVERIFY(!f.main->FileSaveItem->isVisible());
}

VANTORA_TEST_MAIN(TestProjectCommands)
#include "tst_projectcommands.moc"
