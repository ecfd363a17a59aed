/*
 * Tests the planning and design analysis window, TChiForm1, as the main window creates it through
 * the analysis-type dialog. Frame adds newWindow to AppFrame: it clears OpenedFromFile, picks the
 * planning choice in ChoForm, presses OK and returns the active MDI child cast to TChiForm1. Each
 * test builds its own Frame, often inside an EditionScope that picks the Chinese or English
 * edition, then drives the window with clicks, typed text, key presses or direct calls. It checks
 * defaults, naming, main-window commands, the close prompt, layout, navigation and computed
 * results. Tag acts as the window's modified mark: a new Chinese window starts at 1 and an English
 * one at 0, and several checks depend on that difference.
 */
#include "analysis/planning/PlanningWindow.h"
#include "app/About.h"
#include "app/AnalysisTypeDialog.h"
#include "app/MainWindow.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/DisplayMode.h"
#include "platform/Edit.h"
#include "platform/FileDialogs.h"
#include "platform/HtmlHelp.h"
#include "platform/Paths.h"
#include "platform/RadioGroup.h"
#include "platform/Shell.h"
#include "platform/UpDown.h"
#include "platform/WebBrowser.h"
#include "support/AppFrame.h"
#include "support/TestSupport.h"
#include "support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <memory>

namespace {

// One running frame per test: sandbox, doubles, the main window and the two dialogs.
struct Frame : AppFrame {

    // New, choosing the planning and design analysis, OK.
    TChiForm1 *newWindow() {
        // Reset so the window is made as a new document. With OpenedFromFile set to 1, as in
        // titleOfWindowOpenedFromFile, the title panel starts empty.
        main->OpenedFromFile = 0;
        // Item 1 is the planning choice; creationThroughTypeDialog shows that this sets
        // AnalysisType to 1, while OK with AnalysisType 0 opens a window of another type.
        ChoForm->setItemIndex(1);
        ChoForm->btn_okClick();
        // qobject_cast gives null when the active child is another window type, so callers check
        // the result with QVERIFY before they use it.
        return qobject_cast<TChiForm1 *>(main->ActiveMDIChild());
    }
};

} // namespace

// Each slot builds its own Frame, so the sandbox, dialog doubles and windows of one test do not
// carry into the next. Each _data slot feeds rows to the slot of the same name.
class TestPlanningWindow : public QObject {
    Q_OBJECT
private slots:
    void newWindowDefaults_data();
    void newWindowDefaults();
    void creationThroughTypeDialog();
    void titleOfWindowOpenedFromFile();
    void commandsAtCreation_data();
    void commandsAtCreation();
    void closePrompt_data();
    void closePrompt();
    void hideAndShowTops_data();
    void hideAndShowTops();
    void quickNavigationChineseActsWhileMarked();
    void radioGroupIndexProperty();
    void computeButtonWritesLanesNoteAndReport();
    void designLevelChoice_data();
    void designLevelChoice();
    void typeChoiceSwitchesDailyTrafficInputs();
    void levelBoxHelpKey();
    void wheelOverUnfocusedBoxesScrollsDataArea();
};

// One row per edition, because lane count, Tag, titles, widths and tooltips differ between them.
void TestPlanningWindow::newWindowDefaults_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("Chinese") << false;
    QTest::newRow("English") << true;
}

void TestPlanningWindow::newWindowDefaults() {
    QFETCH(bool, english);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    Frame f;
    TChiForm1 *w = f.newWindow();
    QVERIFY(w);

    // Only edition-dependent field default: the English window starts with one lane, the Chinese
    // with two, and UD_lannum's position follows.
    const QString lanes = english ? QStringLiteral("1") : QStringLiteral("2");
    const std::pair<Edit *, QString> fields[] = {{w->edt_lannum, lanes},
                                                 {w->edt_width, QStringLiteral("3.65")},
                                                 {w->edt_shoulder, QStringLiteral("1.50")},
                                                 {w->edt_fwidth, QStringLiteral("1.00")},
                                                 {w->edt_pcu, QStringLiteral("1.5")},
                                                 {w->edt_heavy, QStringLiteral("0")},
                                                 {w->edt_fhv, QStringLiteral("1.00")},
                                                 {w->edt_adt, QStringLiteral("0")},
                                                 {w->edt_K, QStringLiteral("0.08")},
                                                 {w->edt_D, QStringLiteral("0.55")},
                                                 {w->edt_flow, QStringLiteral("0")},
                                                 {w->edt_PHF, QStringLiteral("0.9")},
                                                 {w->edt_p15flow, QStringLiteral("0")},
                                                 {w->edt_carrate, QStringLiteral("50")}};
    // A field must hold its default and must not be Modified, because every Modified field except
    // edt_fhv makes closing ask to save.
    for (const auto &[field, text] : fields) {
        QCOMPARE(field->text(), text);
        QVERIFY(!field->Modified());
    }
    // typingLimit caps what can be typed: six characters for ADT, and four for K and D, enough for
    // a value such as "0.08".
    QCOMPARE(w->edt_adt->typingLimit(), 6);
    QCOMPARE(w->edt_K->typingLimit(), 4);
    QCOMPARE(w->edt_D->typingLimit(), 4);
    QCOMPARE(w->UD_lannum->Position(), english ? 1 : 2);
    QCOMPARE(w->UD_K->Position(), 8);
    // In hundredths, UD_K 8..15 covers K from 0.08 to 0.15 and UD_D 50..65 covers D from 0.50 to
    // 0.65; positions 8 and 55 match the texts "0.08" and "0.55".
    QCOMPARE(std::pair(w->UD_K->Min(), w->UD_K->Max()), std::pair(8, 15));
    QCOMPARE(w->UD_D->Position(), 55);
    QCOMPARE(std::pair(w->UD_D->Min(), w->UD_D->Max()), std::pair(50, 65));
    // Not bound: they hold K and D times 100.
    QVERIFY(!w->UD_K->associate() && !w->UD_D->associate());

    // Level C with its service flow 1600 is shown in lab_msf and held in ServiceFlow;
    // designLevelChoice maps A to 750 and D to 1900.
    QCOMPARE(w->cbo_lev->currentText(), QStringLiteral("C"));
    QCOMPARE(w->cbo_lev->count(), 6);
    QCOMPARE(w->lab_msf->text(), QStringLiteral("1600"));
    QCOMPARE(w->ServiceFlow, 1600.0f);
    QCOMPARE(w->radgro_type->ItemIndex(), 0);
    QCOMPARE(w->lab_lanN->text(), QStringLiteral("0"));
    QCOMPARE(w->lab_langive->text(), QString());
    QVERIFY(w->lab_un->isHidden());
    QCOMPARE(w->lab_frateshow->text(), QStringLiteral("0"));
    QCOMPARE(w->lab_inner->text(), QStringLiteral("0"));
    QCOMPARE(w->LevelChanged, 0);
    QCOMPARE(w->TypeChanged, 0);
    // Automatic mode at creation and btn_com disabled. computeButtonWritesLanesNoteAndReport first
    // switches to manual with M_AutoClick, because clicking a disabled button does nothing.
    QCOMPARE(w->AutoMode, 1);
    QVERIFY(!w->btn_com->isEnabled());
    QVERIFY(w->isMaximized());
    QCOMPARE(w->page_los->currentWidget(), w->tab_los);

    // hasLabel looks for a label with this text inside the group box; both boxes carry it only in
    // the Chinese edition.
    QCOMPARE(hasLabel(w->gbox_lev, QStringLiteral("級")), !english);
    QCOMPARE(hasLabel(w->gbox_result, QStringLiteral("級")), !english);
    // Eight entries, starting on the last one, index 7. The box is 145 wide in English and 185 in
    // Chinese.
    QCOMPARE(w->QuickNavigation->count(), 8);
    QCOMPARE(w->QuickNavigation->currentIndex(), 7);
    QCOMPARE(w->QuickNavigation->width(), english ? 145 : 185);
    if (english) {
        // Unmarked English window, Tag 0, against the Chinese one, which starts marked with Tag 1.
        QCOMPARE(w->Tag, 0);
        QCOMPARE(w->panel_title->text(), QStringLiteral("Vantora Planning and Design Analysis"));
        QCOMPARE(w->QuickNavigation->itemText(1), QStringLiteral("Analysis Type"));
        QCOMPARE(w->QuickNavigation->itemText(4), QStringLiteral("Design LOS"));
        QCOMPARE(w->radgro_type->item(1)->text(), QStringLiteral("Design Analysis"));
        QCOMPARE(w->lab_un->text(), QStringLiteral("TEST"));
        QCOMPARE(w->lab_overflow->text(), QStringLiteral("Over-Capacity"));
        // Compared verbatim, with the double space, full-width tildes and spelling, so any edit to
        // this tooltip text fails the check.
        QCOMPARE(w->edt_flow->toolTip(),
                 QStringLiteral("Peak-Hour  Demand Flow Rate(Q) Range:0 ～ 99999"
                                "(Recommanded:0 ～ 30000)vph"));
        // In English the spinner shares the field's tooltip and UD_PHF has one of its own; the
        // Chinese branch expects UD_PHF to have none.
        QCOMPARE(w->UD_D->toolTip(), w->edt_D->toolTip());
        QVERIFY(!w->UD_PHF->toolTip().isEmpty());
        QVERIFY(hasLabel(w->gbox_flow, QStringLiteral("Peak-hour proportion of AADT,K")));
    } else {
        QCOMPARE(w->Tag, 1);
        QCOMPARE(w->panel_title->text(), QStringLiteral("Vantora規劃與設計分析"));
        QCOMPARE(w->QuickNavigation->itemText(1), QStringLiteral("選擇型態"));
        QCOMPARE(w->QuickNavigation->itemText(7), QStringLiteral("返回主頁"));
        QCOMPARE(w->lab_un->text(), QStringLiteral("測試"));
        QCOMPARE(w->UD_heavy->toolTip(), QStringLiteral("大車比例範圍:0 ～ 20(%)"));
        QCOMPARE(w->UD_D->toolTip(),
                 QStringLiteral("流量方向分佈係數範圍0.5 ～ 0.65(建議範圍:0.55 ～ 0.65)"));
        QVERIFY(w->UD_PHF->toolTip().isEmpty());
        QVERIFY(hasLabel(w->gbox_geo, QStringLiteral("設計單向車道數(N)")));
    }
    // The report of the default values is written and shown.
    QVERIFY(readFile(w->ReportPath).startsWith("<html>"));
    // Polled, because the browser may take the report up after creation; its URL must resolve to
    // the same file as ReportPath.
    QTRY_COMPARE(QUrl(w->CppWeb->LocationURL()).toLocalFile(), w->ReportPath);
}

void TestPlanningWindow::creationThroughTypeDialog() {
    // New, OK: operational; New again with the planning choice: planning, numbered on.
    Frame f;
    // AnalysisType 0 makes OK open the operational window, so the active child fails the cast to
    // TChiForm1.
    f.main->AnalysisType = 0;
    ChoForm->btn_okClick();
    QVERIFY(!qobject_cast<TChiForm1 *>(f.main->ActiveMDIChild()));
    TChiForm1 *w = f.newWindow();
    QVERIFY(w);
    // The planning choice leaves AnalysisType at 1. The operational window already open counts as
    // the first, so this one's name ends in 2.
    QCOMPARE(f.main->AnalysisType, 1);
    QCOMPARE(w->windowTitle(), QStringLiteral("RORURAR2"));
    QCOMPARE(w->DocumentName, QStringLiteral("RORURAR2"));
    QVERIFY(f.main->menuBar()->actions().contains(w->MMenu->menuAction()));
    // Waits up to five seconds for LoadingThread to clear, then for the progress bar to fall back
    // to 0.
    QTRY_VERIFY_WITH_TIMEOUT(!w->LoadingThread, 5000);
    QTRY_COMPARE(f.main->ProgressBar->value(), 0);

    // Names count the open windows.
    f.main->ChildrenToClose = 1;
    // ChildrenToClose is set first. sendPostedEvents then runs the deferred delete, so the closed
    // window is gone and only the operational window is counted.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f.main->MDIChildCount(), 1);
    // With one window open, the next planning window again ends in 2, so the name follows the
    // windows open, not those ever made.
    QCOMPARE(f.newWindow()->DocumentName, QStringLiteral("RORURAR2"));
}

// Builds the form directly, not through the dialog, with OpenedFromFile 1. In the default Chinese
// edition the title panel starts empty and the window starts marked.
void TestPlanningWindow::titleOfWindowOpenedFromFile() {
    Frame f;
    f.main->OpenedFromFile = 1;
    f.main->AnalysisType = 1;
    auto *w = new TChiForm1;
    // The form's caption (none in the Chinese form) until the file's title is filled in.
    QCOMPARE(w->panel_title->text(), QString());
    QCOMPARE(w->Tag, 1);
}

void TestPlanningWindow::commandsAtCreation_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("Chinese") << false;
    QTest::newRow("English") << true;
}

// Starts from the browser commands and checks that creating a window switches to document
// commands: URL box hidden, forward disabled, Save As, Edit and Window menus offered, Cut and Copy
// disabled.
void TestPlanningWindow::commandsAtCreation() {
    QFETCH(bool, english);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    Frame f;
    TMainForm *m = f.main.get();
    // Text on the clipboard is what makes Paste and the paste button available; the clipboard is
    // cleared at the end so it does not reach later tests.
    QApplication::clipboard()->setText(QStringLiteral("12"));
    m->SetBrowserCommands(true);
    TChiForm1 *w = f.newWindow();
    QVERIFY(m->FileSaveItem->isVisible() && m->FileSaveAsItem->isEnabled());
    QVERIFY(m->EditMenu->menuAction()->isVisible() && m->WindowMenu->menuAction()->isVisible());
    QVERIFY(m->sbtn_print->isEnabled() && m->sbtn_arrange->isEnabled());
    QVERIFY(!m->EditCutItem->isEnabled() && !m->sbtn_copy->isEnabled());
    QVERIFY(m->EditPasteItem->isEnabled() && m->sbtn_paste->isEnabled());
    QVERIFY(!m->cbo_url->isVisible() && !m->sbtn_ff->isEnabled());
    // The Chinese window starts marked: Save and Undo are offered at once.
    QCOMPARE(m->FileSaveItem->isEnabled(), !english);
    QCOMPARE(m->sbtn_save->isEnabled(), !english);
    QCOMPARE(m->EditUndoItem->isEnabled(), !english);
    QCOMPARE(m->sbtn_undo->isEnabled(), !english);
    // MarkModified enables Save and Undo in both editions; in English this is the first time they
    // become enabled.
    w->MarkModified();
    QVERIFY(m->FileSaveItem->isEnabled() && m->sbtn_undo->isEnabled());
    QApplication::clipboard()->clear();
}

// Rows name what to change before closing: an Edit's object name, "level" or "type" for the change
// flags, or nothing; asks tells whether a save prompt must follow.
void TestPlanningWindow::closePrompt_data() {
    QTest::addColumn<QString>("edited"); // field typed into, "level", "type" or ""
    QTest::addColumn<QString>("text");   // what is typed: a value its commit takes
    QTest::addColumn<bool>("asks");
    QTest::newRow("nothing changed") << QString() << QString() << false;
    QTest::newRow("edt_fhv does not count")
        << QStringLiteral("edt_fhv") << QStringLiteral("2") << false;
    // Every field the prompt counts.
    const std::pair<const char *, const char *> fields[] = {
        {"edt_anaman", "A"},  {"edt_compan", "A"},      {"edt_anatime", "A"},
        {"edt_FD", "A"},      {"edt_OD", "A"},          {"edt_jurisdict", "A"},
        {"edt_anayear", "A"}, {"edt_prodescript", "A"}, {"edt_flow", "2"},
        {"edt_PHF", "0.95"},  {"edt_p15flow", "2"},     {"edt_lannum", "3"},
        {"edt_width", "3.7"}, {"edt_shoulder", "2"},    {"edt_pcu", "2"},
        {"edt_heavy", "2"},   {"edt_fwidth", "0.9"},    {"edt_carrate", "2"},
        {"edt_adt", "2"},     {"edt_K", "0.1"},         {"edt_D", "0.6"},
    };
    // Each text is one the field accepts on commit, so closePrompt can check that the text stays
    // and the field is Modified.
    for (const auto &[field, text] : fields)
        QTest::newRow(field) << QString::fromLatin1(field) << QString::fromLatin1(text) << true;
    QTest::newRow("design level only") << QStringLiteral("level") << QString() << true;
    QTest::newRow("type choice only") << QStringLiteral("type") << QString() << true;
}

// Opens two windows and makes the first active, so closing it is not closing the last window. It
// applies the row's change and closes, then checks the prompt, the window's survival and the
// report file.
void TestPlanningWindow::closePrompt() {
    QFETCH(QString, edited);
    QFETCH(QString, text);
    QFETCH(bool, asks);
    Frame f;
    TChiForm1 *w = f.newWindow();
    f.newWindow(); // a second window, so the first is not the last one
    f.main->mdiArea()->setActiveSubWindow(w);
    // Taken before closing, because the window may be deleted. The report file must be gone
    // whether or not the window stays.
    const QString report = w->ReportPath;
    Edit *field = nullptr;
    if (edited == QLatin1String("level")) {
        w->LevelChanged = 1;
    } else if (edited == QLatin1String("type")) {
        w->TypeChanged = 1;
    } else if (!edited.isEmpty()) {
        field = w->findChild<Edit *>(edited);
        QVERIFY(field);
        typeInto(field, text);
        QCOMPARE(field->text(), text);
        QVERIFY(field->Modified());
    }
    // Cancel is queued only where a prompt is expected, so that answering it keeps the window
    // open.
    if (asks)
        f.dialogs.answer(Dialogs::Answer::Cancel);
    f.main->ChildrenToClose = 1;
    const int tag = w->Tag;
    // QPointer turns null once the window is deleted, which tells whether the close went through.
    QPointer<TChiForm1> alive(w);
    f.dialogs.clear();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The Chinese window's mark from its creation alone does not ask.
    QCOMPARE(alive.isNull(), !asks);
    // The report file is removed even when Cancel keeps the window open.
    QVERIFY(!QFile::exists(report));
    if (asks) {
        // The prompt is a beep and then a message box naming the first window's document, since
        // the window being closed is the first one opened.
        QCOMPARE(f.dialogs.log(),
                 QStringList({QStringLiteral("beep:exclamation"),
                              QStringLiteral("box:QRN RORURAR:您要將變更儲存到RORURAR1嗎？")}));
        // Cancel keeps the window, its mark and the change.
        QCOMPARE(w->Tag, tag);
        if (field) {
            QCOMPARE(field->text(), text);
            QVERIFY(field->Modified());
        }
    } else {
        QVERIFY(f.dialogs.log().isEmpty());
    }
    // No file dialog was requested: Cancel does not lead to saving, and an unprompted close saves
    // nothing.
    QVERIFY(f.files.requests().isEmpty());
}

// Each list holds the y positions of seven widgets: as laid out, after btn_hide, and after
// btn_openfile. radgro_type and gbox_flow share a top in every case.
void TestPlanningWindow::hideAndShowTops_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QList<int>>("form");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<QList<int>>("shown");
    // radgro_type, gbox_geo, gbox_flow, gbox_fhv, gbox_lev, btn_com, gbox_result
    QTest::newRow("Chinese") << false << QList<int>{194, 241, 194, 392, 512, 597, 622}
                             << QList<int>{43, 89, 43, 240, 360, 445, 475}
                             << QList<int>{191, 237, 191, 388, 508, 593, 623};
    // Hiding lifts radgro_type from 194 to 43, a rise of 151. Showing again puts it at 191, not
    // 194, so the shown tops are not the form's.
    QTest::newRow("English") << true << QList<int>{194, 236, 194, 396, 512, 597, 622}
                             << QList<int>{43, 89, 43, 250, 366, 451, 481}
                             << QList<int>{191, 237, 191, 398, 514, 599, 629};
}

void TestPlanningWindow::hideAndShowTops() {
    QFETCH(bool, english);
    QFETCH(QList<int>, form);
    QFETCH(QList<int>, hidden);
    QFETCH(QList<int>, shown);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    Frame f;
    TChiForm1 *w = f.newWindow();
    auto tops = [w] {
        return QList<int>{w->radgro_type->y(), w->gbox_geo->y(), w->gbox_flow->y(),
                          w->gbox_fhv->y(),    w->gbox_lev->y(), w->btn_com->y(),
                          w->gbox_result->y()};
    };
    QCOMPARE(tops(), form);
    // btn_hide hides panel_basdata and reveals btn_openfile, whose click brings the panel back.
    w->btn_hide->click();
    QVERIFY(w->panel_basdata->isHidden() && !w->btn_openfile->isHidden());
    QCOMPARE(tops(), hidden);
    w->btn_openfile->click();
    QCOMPARE(tops(), shown);
}

void TestPlanningWindow::quickNavigationChineseActsWhileMarked() {
    Frame f;
    TChiForm1 *w = f.newWindow();
    QScrollBar *bar = w->sbox_data->verticalScrollBar();
    const QColor section(192, 220, 192);
    // A new Chinese window is marked, so the box acts at once.
    w->QuickNavigation->setCurrentIndex(4);
    w->QuickNavigationChange();
    QCOMPARE(bar->value(), std::min(w->gbox_lev->y(), bar->maximum()));
    QVERIFY(bar->value() > 0);
    QCOMPARE(w->gbox_lev->palette().color(QPalette::Window), section);
    // After a save it stops until the next change.
    w->Tag = 0;
    w->QuickNavigation->setCurrentIndex(7);
    w->QuickNavigationChange();
    QVERIFY(bar->value() > 0);
    // After MarkModified the same index acts: the bar goes to the top and no navigation target
    // keeps the tint.
    w->MarkModified();
    w->QuickNavigationChange();
    QCOMPARE(bar->value(), 0);
    for (QWidget *t : w->navigationTargets())
        QVERIFY(t->palette().color(QPalette::Window) != section);
}

void TestPlanningWindow::radioGroupIndexProperty() {
    // The project file reads and writes the choice through this property; a change by the
    // program runs the click handling, as a click does.
    Frame f;
    TChiForm1 *w = f.newWindow();
    QWidget *group = w->findChild<QWidget *>(QStringLiteral("radgro_type"));
    QVERIFY(group);
    QCOMPARE(group->property("itemIndex").toInt(), 0);
    int clicks = 0;
    connect(w->radgro_type, &RadioGroup::clicked, [&clicks] { ++clicks; });
    // setProperty returns true only for a declared property. Changing 0 to 1 checks item 1 and
    // emits clicked once.
    QVERIFY(group->setProperty("itemIndex", 1));
    QCOMPARE(w->radgro_type->ItemIndex(), 1);
    QVERIFY(w->radgro_type->item(1)->isChecked());
    QCOMPARE(clicks, 1);
    group->setProperty("itemIndex", 1); // unchanged: no click
    QCOMPARE(clicks, 1);
    // A real mouse click moves itemIndex back to 0 and counts as a second click.
    QTest::mouseClick(w->radgro_type->item(0), Qt::LeftButton);
    QCOMPARE(group->property("itemIndex").toInt(), 0);
    QCOMPARE(clicks, 2);
}

void TestPlanningWindow::computeButtonWritesLanesNoteAndReport() {
    Frame f;
    TChiForm1 *w = f.newWindow();
    // Manual mode, so the result comes from btn_com rather than from an automatic computation.
    w->M_AutoClick();
    w->edt_p15flow->setText(QStringLiteral("3200"));
    w->edt_adt->setText(QStringLiteral("4711"));
    w->btn_com->click();
    // q 3200 over the service flow 1600 recommends three lanes; r 50 % gives qb 1600.
    QCOMPARE(w->lab_langive->text(), QStringLiteral("3"));
    QCOMPARE(w->lab_lanN->text(), QStringLiteral("2"));
    QCOMPARE(w->lab_inner->text(), QStringLiteral("1600"));
    QCOMPARE(w->lab_frashow->text(), QStringLiteral("1600"));
    QCOMPARE(w->lab_frateshow->text(), QStringLiteral("3200"));
    QVERIFY(!w->lab_un->isHidden());
    QVERIFY(w->lab_un->text().startsWith(QStringLiteral("註：分析結果")));
    // The Chinese edition writes its report in Big5, so it is decoded before the Chinese texts are
    // searched for.
    const QString report = CodePage::decode(readFile(w->ReportPath), CodePage::Page::Big5);
    QVERIFY(report.contains(w->lab_un->text()));
    // ADT appears after ">" padded with spaces before its unit;
    // typeChoiceSwitchesDailyTrafficInputs checks 20000 the same way.
    QVERIFY(report.contains(QStringLiteral(">4711          vpd")));
    QVERIFY(report.contains(QStringLiteral("規劃分析")));
    // Tag stays 1, because the Chinese window was marked at creation.
    QCOMPARE(w->Tag, 1);
}

void TestPlanningWindow::designLevelChoice_data() {
    QTest::addColumn<bool>("automatic");
    QTest::newRow("automatic") << true;
    QTest::newRow("manual") << false;
}

// The English edition starts unmarked, so the Tag and Save checks show that choosing a level marks
// the window.
void TestPlanningWindow::designLevelChoice() {
    QFETCH(bool, automatic);
    EditionScope edition(Edition::English); // starts unmarked
    Frame f;
    TChiForm1 *w = f.newWindow();
    if (!automatic)
        w->M_AutoClick();
    w->edt_p15flow->setText(QStringLiteral("1600"));
    auto choose = [w](const QString &level) {
        w->cbo_lev->setCurrentText(level);
        // activated is emitted by hand because setCurrentText alone does not emit it. Only this
        // user-choice signal sets LevelChanged, which the last step relies on.
        emit w->cbo_lev->activated(w->cbo_lev->currentIndex());
    };
    choose(QStringLiteral("A"));
    // Level A's service flow is 750, which both ServiceFlow and lab_msf take.
    QCOMPARE(w->ServiceFlow, 750.0f);
    QCOMPARE(w->lab_msf->text(), QStringLiteral("750"));
    QCOMPARE(w->LevelChanged, 1);
    QCOMPARE(w->Tag, 1);
    QVERIFY(f.main->FileSaveItem->isEnabled());
    // Automatic mode computes with the new service flow: 1600 / 750 recommends three lanes.
    QCOMPARE(w->lab_langive->text(), automatic ? QStringLiteral("3") : QString());
    QCOMPARE(w->lab_un->isHidden(), !automatic);
    choose(QStringLiteral("D"));
    // Level D's service flow is 1900.
    QCOMPARE(w->lab_msf->text(), QStringLiteral("1900"));
    // E and F have no service flow of their own: the last one stays.
    choose(QStringLiteral("E"));
    QCOMPARE(w->ServiceFlow, 1900.0f);
    QCOMPARE(w->lab_msf->text(), QStringLiteral("1900"));
    // A level set by the program (the project reader) is no choice of the user's.
    w->LevelChanged = 0;
    w->cbo_lev->setCurrentIndex(0);
    QCOMPARE(w->LevelChanged, 0);
}

// Clicking the design choice disables the daily traffic inputs and their spinners, keeps flow and
// PHF, and sets TypeChanged without marking the window. Switching back re-enables them with the
// old ADT.
void TestPlanningWindow::typeChoiceSwitchesDailyTrafficInputs() {
    EditionScope edition(Edition::English);
    Frame f;
    TChiForm1 *w = f.newWindow();
    // Set before switching, so the round trip can show that the value survives and returns in the
    // report.
    w->edt_adt->setText(QStringLiteral("20000"));
    QTest::mouseClick(w->radgro_type->item(1), Qt::LeftButton);
    QCOMPARE(w->radgro_type->ItemIndex(), 1);
    QCOMPARE(w->TypeChanged, 1);
    for (QWidget *c :
         std::initializer_list<QWidget *>{w->edt_adt, w->edt_K, w->UD_K, w->edt_D, w->UD_D})
        QVERIFY(!c->isEnabled());
    QVERIFY(w->edt_flow->isEnabled() && w->edt_PHF->isEnabled());
    // Neither marks the window nor computes; the report shows the design variant.
    QCOMPARE(w->Tag, 0);
    QVERIFY(!f.main->FileSaveItem->isEnabled());
    QCOMPARE(w->lab_langive->text(), QString());
    // The report is rewritten on each switch, so it is read again after every click.
    QByteArray report = readFile(w->ReportPath);
    QVERIFY(report.contains("Design Analysis"));
    QVERIFY(!report.contains("(ADT)"));

    QTest::mouseClick(w->radgro_type->item(0), Qt::LeftButton);
    QVERIFY(w->edt_adt->isEnabled() && w->UD_D->isEnabled());
    QCOMPARE(w->edt_adt->text(), QStringLiteral("20000"));
    report = readFile(w->ReportPath);
    QVERIFY(report.contains("Planning Analysis") && report.contains(">20000          vpd"));
}

// F1 on the focused level box calls context help in the Chinese edition and nothing in English.
// The inner block closes the first Frame before the English one is built.
void TestPlanningWindow::levelBoxHelpKey() {
    {
        Frame f;
        TChiForm1 *w = f.newWindow();
        // focusAsUser returns the widget that ends up focused; the comparison makes sure F1 goes
        // to the level box.
        QCOMPARE(focusAsUser(w->cbo_lev), w->cbo_lev);
        pressKey(Qt::Key_F1);
        QCOMPARE(f.help.calls, QStringList(QStringLiteral("context:10005")));
    }
    EditionScope edition(Edition::English);
    Frame f;
    TChiForm1 *w = f.newWindow();
    QCOMPARE(focusAsUser(w->cbo_lev), w->cbo_lev);
    pressKey(Qt::Key_F1);
    QVERIFY(f.help.calls.isEmpty());
}

void TestPlanningWindow::wheelOverUnfocusedBoxesScrollsDataArea() {
    Frame f;
    TChiForm1 *w = f.newWindow();
    f.main->resize(1280, 1024); // the whole window in sight, on a large screen
    w->showMaximized();
    f.main->activateWindow();
    // Waits until the main window is active, so focus and wheel events reach the widgets.
    QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
    QScrollBar *bar = w->sbox_data->verticalScrollBar();
    // At least one wheel step of 120 must be available to scroll.
    QVERIFY(bar->maximum() >= 120);
    const auto values = [w] {
        return QStringList{w->cbo_lev->currentText(), w->DateTimePicker->text(),
                           QString::number(w->UD_lannum->Position())};
    };

    // The user scrolls the data area (clicked, so it has the focus) and the wheel turns over
    // a box: the area scrolls on and the box keeps its value.
    for (QWidget *box :
         {static_cast<QWidget *>(w->cbo_lev), static_cast<QWidget *>(w->DateTimePicker),
          static_cast<QWidget *>(w->UD_lannum)}) {
        // A click near the corner of gbox_geo gives the focus to the scroll area, not to a box.
        QTest::mouseClick(w->gbox_geo, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(w->sbox_data->hasFocus());
        w->sbox_data->ensureWidgetVisible(box);
        const int top = bar->value();
        // Scroll up where there is room, else down; the bar must end at top - delta. For example,
        // top 0 gives delta -120 and an expected value of 120.
        const int delta = top >= 120 ? 120 : -120;
        const QStringList before = values();
        const int tag = w->Tag;
        wheelOver(box, delta);
        // Same values and unchanged Tag: the box ignored the wheel and the window was not marked.
        QCOMPARE(values(), before);
        QCOMPARE(w->Tag, tag);
        QCOMPARE(bar->value(), top - delta);
    }

    // With the focus the box takes the wheel.
    QCOMPARE(focusAsUser(w->cbo_lev), w->cbo_lev);
    w->sbox_data->ensureWidgetVisible(w->cbo_lev);
    const int index = w->cbo_lev->currentIndex();
    const int top = bar->value();
    // The direction depends on the index so the index has room to change; at index 0 only a later
    // item is reachable. The bar must stay put because the focused box takes the wheel.
    wheelOver(w->cbo_lev, index > 0 ? 120 : -120);
    QVERIFY(w->cbo_lev->currentIndex() != index);
    QCOMPARE(bar->value(), top);
}

VANTORA_TEST_MAIN(TestPlanningWindow)
#include "tst_planningwindow.moc"
