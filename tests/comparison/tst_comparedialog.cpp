#include "analysis/HtmlReport.h"
#include "app/MainWindow.h"
#include "comparison/CompareDialog.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/DisplayMode.h"
#include "platform/FileDialogs.h"
#include "platform/Paths.h"
#include "platform/WebBrowser.h"
#include "support/FailingWrites.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QWebEngineView>

#include <sys/stat.h>

#include <memory>

namespace {

const QString mixedTypes = QStringLiteral("box:警告訊息視窗:請選擇相同分析型態");
const QString stopBeep = QStringLiteral("beep:stop");
const QString exclamation = QStringLiteral("beep:exclamation");

struct Frame {
    Sandbox box;
    DisplayMode::Fake display{QSize(1024, 768)};
    Dialogs::Scripted dialogs;
    FileDialogs::Scripted files;
    WebBrowser::Recorder browser;
    std::unique_ptr<TMainForm> main;
    std::unique_ptr<TCompareForm> form;

    Frame() {
        box.writeWorkFile(QStringLiteral("CVFfile.ini"), QByteArray());
        main = std::make_unique<TMainForm>();
        if (!main->FormCreate())
            qFatal("main window not created");
        main->StartShown = 1;
        main->WatermarkPath = QStringLiteral("/data/Img/QRN.gif");
        main->LogoPath = QStringLiteral("/data/Img/a&b.gif");
        form = std::make_unique<TCompareForm>();
        CompareForm = form.get();
    }
    // Chooses a file for a column through the browse button; "" cancels.
    void browse(int column, const QString &path) {
        files.answer(path);
        QPushButton *button =
            form->findChild<QPushButton *>(QStringLiteral("btn_browser%1").arg(column));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A fixture copied into the working folder; its full path.
    QString fixture(const QString &relativePath, const QString &asName = QString()) {
        box.copyFromSource(relativePath, asName);
        return box.work() + QLatin1Char('/') +
               (asName.isEmpty() ? QFileInfo(relativePath).fileName() : asName);
    }
    QStringList log() {
        const QStringList l = dialogs.log();
        dialogs.clear();
        return l;
    }
};

// Names report files by a time the test sets, and hands the system's clock back at the end.
struct ReportClock {
    QTime time{10, 20, 30};
    ReportClock() {
        ReportFiles::setClock([this] { return time; });
    }
    ~ReportClock() { ReportFiles::setClock({}); }
};

// A report file as text.
QString reportText(const QString &path) {
    return CodePage::decode(readFile(path), CodePage::Page::Big5);
}

const char operational[] = "tests/app/data/operational_big5.ZUZ";
const char escaped[] = "tests/comparison/data/operational_escape.ZUZ";
const char planning[] = "tests/app/data/planning_lf.ZUZ";

} // namespace

class TestCompareDialog : public QObject {
    Q_OBJECT
private slots:
    void createdWithItsComponents();
    void webViewWaitsForFirstShow();
    void browseReadsCasesAndWarnsOnMixedTypes();
    void filesThatAreNotRead();
    void compareWritesShowsAndPrintsReport();
    void planningPanelComparesWithItsOwnTicks();
    void refusedComparisonShowsNothing();
    void compareCommandShowsDialogModally();
};

void TestCompareDialog::createdWithItsComponents() {
    Frame f;
    TCompareForm &form = *f.form;
    QCOMPARE(form.windowTitle(), QStringLiteral("CompareForm"));
    QCOMPARE(form.geometry(), QRect(438, 233, 950, 680));
    QCOMPARE(form.gbox_select_file->title(), QStringLiteral("STEP 1：選擇檔案"));
    QCOMPARE(form.Label2->text(), QStringLiteral("案例二"));
    QCOMPARE(form.edt_File3->geometry(), QRect(592, 48, 113, 21));
    QCOMPARE(form.btn_browser3->geometry(), QRect(712, 48, 49, 21));
    QCOMPARE(form.gbox_select_parameter->geometry(), QRect(8, 104, 793, 209));
    QCOMPARE(form.gbox_select_parameter1->geometry(), QRect(8, 325, 793, 209));
    QVERIFY(!form.gbox_select_parameter->isHidden());
    QVERIFY(form.gbox_select_parameter1->isHidden());
    QCOMPARE(form.gbox_result->geometry(), QRect(8, 324, 793, 313));
    QCOMPARE(form.btn_compare1->text(), QStringLiteral("進行比較"));
    QCOMPARE(form.btn_Print->geometry(), QRect(695, 122, 81, 25));

    // Each panel's boxes by name, unticked, at the same places; two captions differ.
    const struct {
        const char *name;
        QPoint place;
        const char *caption;
        const char *planningCaption;
    } boxes[] = {
        {"chk_lannum", {13, 25}, "單向車道數(N)", "設計單向車道數(N)"},
        {"chk_p15flow", {222, 115}, "尖峰15分鐘流率(q)", "單向尖峰15分鐘流率(q)"},
        {"chk_carrate", {222, 145}, "車輛使用內車道流率比例(r)", "車輛使用內車道之比例(r)"},
        {"chk_levshow", {425, 175}, "服務水準(LOS)", "服務水準(LOS)"},
    };
    for (const auto &b : boxes) {
        auto *op = form.gbox_select_parameter->findChild<QCheckBox *>(b.name);
        auto *pl =
            form.gbox_select_parameter1->findChild<QCheckBox *>(QString::fromLatin1(b.name) + '1');
        QVERIFY2(op && pl, b.name);
        QCOMPARE(op->pos(), b.place);
        QCOMPARE(pl->pos(), b.place);
        QCOMPARE(op->text(), QString::fromUtf8(b.caption));
        QCOMPARE(pl->text(), QString::fromUtf8(b.planningCaption));
        QVERIFY(!op->isChecked() && !pl->isChecked());
    }
    QCOMPARE(form.gbox_select_parameter->findChildren<QCheckBox *>().size(), 18);
    QCOMPARE(form.gbox_select_parameter1->findChildren<QCheckBox *>().size(), 18);

    // Select all and none act on their own panel only.
    QTest::mouseClick(form.btn_selectall1, Qt::LeftButton);
    for (QCheckBox *box : form.rowBoxes(CompareReport::Panel::Planning))
        QVERIFY(box->isChecked());
    for (QCheckBox *box : form.rowBoxes(CompareReport::Panel::Operational))
        QVERIFY(!box->isChecked());
    form.btn_selectnone1Click();
    for (QCheckBox *box : form.rowBoxes(CompareReport::Panel::Planning))
        QVERIFY(!box->isChecked());
}

// Made at start-up, the dialog starts no web engine until it is first shown.
void TestCompareDialog::webViewWaitsForFirstShow() {
    Frame f;
    TCompareForm &form = *f.form;
    QVERIFY(!form.findChild<QWebEngineView *>());
    QCOMPARE(form.CppWeb->LocationURL(), QString());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QWebEngineView *view = form.CppWeb->findChild<QWebEngineView *>();
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QCOMPARE(view->geometry(), form.CppWeb->rect());
}

void TestCompareDialog::browseReadsCasesAndWarnsOnMixedTypes() {
    Frame f;
    TCompareForm &form = *f.form;
    const QString plan = f.fixture(planning);
    const QString op = f.fixture(operational);

    f.browse(1, plan);
    QCOMPARE(form.edt_File1->text(), plan);
    QCOMPARE(form.CaseType[0], 1);
    QCOMPARE(form.CaseValues[0][3], QStringLiteral("594"));
    QCOMPARE(form.CaseValues[0][14], QStringLiteral("???")); // kept as stored
    // Column 1 holds a planning case: the planning panel takes the operational panel's place.
    QVERIFY(form.gbox_select_parameter->isHidden());
    QCOMPARE(form.gbox_select_parameter1->geometry(), QRect(8, 104, 793, 209));
    QVERIFY(!form.gbox_select_parameter1->isHidden());
    QVERIFY(f.log().isEmpty());

    f.browse(2, op);
    QCOMPARE(form.CaseType[1], 0);
    QCOMPARE(f.log(), (QStringList{exclamation, mixedTypes}));
    // A warning undoes nothing; cancelled browses warn again.
    QCOMPARE(form.edt_File2->text(), op);
    f.browse(2, QString());
    QCOMPARE(f.log(), (QStringList{exclamation, mixedTypes}));
    f.browse(1, QString());
    QCOMPARE(f.log(), (QStringList{exclamation, mixedTypes}));
    QVERIFY(!form.gbox_select_parameter1->isHidden());

    // Column 3 against both: two warnings, one after the other. Columns 2 and 3 read the
    // same file: nothing objects to that.
    f.browse(3, op);
    QCOMPARE(form.CaseValues[2], form.CaseValues[1]);
    QCOMPARE(f.log(), (QStringList{exclamation, mixedTypes}));
    form.edt_File2->clear();
    f.browse(3, plan);
    QCOMPARE(f.log(), QStringList());
    // Type 2 differs from both columns.
    form.edt_File2->setText(op);
    f.browse(3, f.fixture(QStringLiteral("tests/comparison/data/planning_type2.ZUZ")));
    QCOMPARE(form.CaseType[2], 2);
    QCOMPARE(f.log(), (QStringList{exclamation, mixedTypes, exclamation, mixedTypes}));

    // Column 1 now operational: the operational panel returns.
    f.browse(1, op);
    QVERIFY(!form.gbox_select_parameter->isHidden());
    QVERIFY(form.gbox_select_parameter1->isHidden());
    QCOMPARE(form.gbox_select_parameter->y(), 104);
}

void TestCompareDialog::filesThatAreNotRead() {
    Frame f;
    TCompareForm &form = *f.form;
    const QString op = f.fixture(operational);
    f.browse(2, op);
    const CaseFile::Values before = form.CaseValues[1];

    // Only ".ZUZ" exactly is read; another extension is shown and nothing more.
    const QString lower = f.fixture(planning, QStringLiteral("plan.zuz"));
    f.browse(2, lower);
    QCOMPARE(form.edt_File2->text(), lower);
    QCOMPARE(form.CaseType[1], 0);
    QCOMPARE(form.CaseValues[1], before);
    QCOMPARE(f.log(), QStringList());

    // A file that cannot be opened: the error, and the column keeps what it held.
    const QString missing = f.box.work() + QStringLiteral("/gone.ZUZ");
    f.browse(2, missing);
    QCOMPARE(form.edt_File2->text(), missing);
    QCOMPARE(f.log(),
             (QStringList{stopBeep, QStringLiteral("box:錯誤訊息視窗:檔案不存在，無法開啟")}));
    QCOMPARE(form.CaseValues[1], before);

    // A FIFO is refused before it is opened (that would wait for a writer), and so is a file
    // far too large for a project.
    const QString fifo = f.box.work() + QStringLiteral("/x.ZUZ");
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    f.browse(2, fifo);
    const QString big =
        f.box.writeWorkFile(QStringLiteral("big.ZUZ"), "1\r\n" + QByteArray(2 << 20, ' ') + "\r\n");
    f.browse(2, big);
    QCOMPARE(f.log(),
             (QStringList{
                 stopBeep, QStringLiteral("box:錯誤訊息視窗:%1 不是一般檔案，無法開啟").arg(fifo),
                 stopBeep,
                 QStringLiteral("box:錯誤訊息視窗:%1 大於 1 MB，不是專案檔，無法開啟").arg(big)}));
    QCOMPARE(form.CaseType[1], 0);
    QCOMPARE(form.CaseValues[1], before);
}

void TestCompareDialog::compareWritesShowsAndPrintsReport() {
    ReportClock clock;
    Frame f;
    TCompareForm &form = *f.form;
    // Printing before any comparison passes the command on.
    QTest::mouseClick(form.btn_Print, Qt::LeftButton);
    QCOMPARE(f.browser.calls.size(), 1);

    f.browse(1, f.fixture(operational));
    f.browse(3, f.fixture(escaped));
    QTest::mouseClick(form.btn_selectall, Qt::LeftButton);
    QTest::mouseClick(form.btn_compare, Qt::LeftButton);
    QCOMPARE(f.log(), QStringList());
    QCOMPARE(QFileInfo(form.ReportPath).absolutePath() + '/', Paths::tempFolder());
    QVERIFY(form.ReportPath.endsWith(QStringLiteral(".htm")));
    QCOMPARE(readFile(form.ReportPath),
             readFile(sourceDir() + QStringLiteral("/tests/comparison/data/compare_cases13.htm")));
    const QUrl shown = QUrl::fromLocalFile(form.ReportPath);
    QTRY_COMPARE(form.CppWeb->LocationURL(), shown.toString());

    QTest::mouseClick(form.btn_Print1, Qt::LeftButton);
    QCOMPARE(f.browser.calls.last(), QStringLiteral("print:") + shown.toString());

    // The same second's comparison rewrites the same file; with no box ticked it holds no row.
    const QString first = form.ReportPath;
    QTest::mouseClick(form.btn_selectnone, Qt::LeftButton);
    QTest::mouseClick(form.btn_compare, Qt::LeftButton);
    QCOMPARE(form.ReportPath, first);
    const QByteArray none = readFile(first);
    QVERIFY(none.contains("<th width=100"));
    QVERIFY(!none.contains("<td width=100"));

    // A report the disk refuses (a file-size limit below its size) is told once, with the
    // system's reason.
    f.log();
    QString refused;
    {
        FileSizeLimit limit(100);
        QTest::mouseClick(form.btn_compare, Qt::LeftButton);
        refused = form.ReportPath;
        QTest::mouseClick(form.btn_compare, Qt::LeftButton);
    }
    const QStringList told = f.log();
    QCOMPARE(told.size(), 2);
    QCOMPARE(told.front(), stopBeep);
    QVERIFY2(told.back().contains(QDir::toNativeSeparators(refused)) &&
                 told.back().contains(QStringLiteral("File too large")),
             qPrintable(told.back()));

    // Destroying the dialog gives its files up; they stay on disk.
    f.form.reset();
    QCOMPARE(CompareForm, nullptr);
    QCOMPARE(ReportFiles::ownerOf(first), nullptr);
    QVERIFY(QFileInfo::exists(first));
}

// The planning panel's compare button reads the planning panel's ticks and labels, whatever
// the operational panel holds.
void TestCompareDialog::planningPanelComparesWithItsOwnTicks() {
    Frame f;
    TCompareForm &form = *f.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.btn_selectall, Qt::LeftButton);
    const QString plan = f.fixture(planning);
    f.browse(1, plan);
    f.browse(3, plan);
    QVERIFY(form.gbox_select_parameter1->isVisible());
    for (const char *name : {"chk_shoulder1", "chk_p15flow1"})
        QTest::mouseClick(form.findChild<QCheckBox *>(name), Qt::LeftButton);
    QTest::mouseClick(form.btn_compare1, Qt::LeftButton);
    QCOMPARE(f.log(), QStringList());

    // The rows' labels, in the report's order: the planning panel's label of q.
    QStringList labels;
    const QRegularExpression label(
        QStringLiteral("<tr><td width=\\d+ align=\"center\">([^<]+)</td>"));
    for (const QRegularExpressionMatch &m : label.globalMatch(reportText(form.ReportPath)))
        labels << m.captured(1);
    QCOMPARE(labels,
             (QStringList{QStringLiteral("路肩寬"), QStringLiteral("單向尖峰15分鐘流率(q)")}));
    QTRY_COMPARE(form.CppWeb->LocationURL(), QUrl::fromLocalFile(form.ReportPath).toString());
}

void TestCompareDialog::refusedComparisonShowsNothing() {
    ReportClock clock;
    Frame f;
    TCompareForm &form = *f.form;
    const QString op = f.fixture(operational);
    f.browse(1, op);
    form.btn_compareClick();
    const QString shown = QUrl::fromLocalFile(form.ReportPath).toString();
    QTRY_COMPARE(form.CppWeb->LocationURL(), shown);

    // Case 3 of the other type: pair (1, 3) fails first, once; an empty file, the old page.
    f.browse(2, op);
    f.browse(3, f.fixture(planning));
    f.log();
    clock.time = clock.time.addSecs(1); // a new second, so a new file name
    form.btn_compare1Click();
    QCOMPARE(f.log(), (QStringList{exclamation, mixedTypes}));
    QVERIFY(QFileInfo::exists(form.ReportPath));
    QCOMPARE(QFileInfo(form.ReportPath).size(), 0);
    QVERIFY(QUrl::fromLocalFile(form.ReportPath).toString() != shown);
    QCOMPARE(form.CppWeb->LocationURL(), shown);
    // Without case 1, cases 2 and 3 of different types are refused all the same.
    form.edt_File1->clear();
    form.btn_compare1Click();
    QCOMPARE(f.log(), (QStringList{exclamation, mixedTypes}));
    QCOMPARE(form.CppWeb->LocationURL(), shown);

    // Presence is judged by the fields, not by what was read.
    form.edt_File1->clear();
    form.edt_File2->clear();
    form.edt_File3->clear();
    form.btn_compareClick();
    QCOMPARE(f.log(), (QStringList{exclamation, QStringLiteral("box:警告訊息視窗:請選擇檔案")}));
    QCOMPARE(form.CppWeb->LocationURL(), shown);
}

void TestCompareDialog::compareCommandShowsDialogModally() {
    Frame f;
    f.form->edt_File1->setText(QStringLiteral("typed by hand"));
    bool shownModal = false;
    QTimer::singleShot(0, f.form.get(), [&] {
        shownModal = f.form->isVisible() && f.form->isModal();
        f.form->close();
    });
    f.main->CompareClick();
    QVERIFY(shownModal);
    // Nothing is reset between showings.
    QCOMPARE(f.form->edt_File1->text(), QStringLiteral("typed by hand"));
}

VANTORA_TEST_MAIN(TestCompareDialog)
#include "tst_comparedialog.moc"
