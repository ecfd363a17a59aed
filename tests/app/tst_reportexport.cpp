// Export and print of the report on screen after its file went missing: a start of the other
// edition empties the shared report folder.
#include "analysis/operational/OperationalWindow.h"
#include "analysis/planning/PlanningWindow.h"
#include "platform/Edit.h"
#include "platform/Paths.h"
#include "support/AppFrame.h"
#include "support/FailingWrites.h"
#include "support/UserInput.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <cerrno>
#include <optional>

namespace {

constexpr int LoadTimeout = 60000;

} // namespace

class TestReportExport : public QObject {
    Q_OBJECT
private slots:
    void exportAndPrintRewriteMissingReport_data();
    void exportAndPrintRewriteMissingReport();
    void exportWithFullTempFolderKeepsTarget_data();
    void exportWithFullTempFolderKeepsTarget();
    void exportOfEmptyReportIsRefused_data();
    void exportOfEmptyReportIsRefused();
};

namespace {

// The export's own box among those shown since the given count: the one naming the target.
std::optional<Dialogs::Scripted::Event> exportBox(const AppFrame &f, size_t since,
                                                  const QString &target) {
    const auto &boxes = f.dialogs.boxes();
    for (size_t i = since; i < boxes.size(); ++i)
        if (boxes[i].text.contains(target))
            return boxes[i];
    return std::nullopt;
}

// Types the analyst's name and commits it with Enter; returns once the report is shown again.
void showAnalystOnReport(AnalysisForm *w) {
    QSignalSpy shown(w->CppWeb, &WebBrowser::OnNavigateComplete2);
    AppFrame::type(w->edt_anaman, QStringLiteral("Analyst Lin"));
    pressKey(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(shown.count() > 0, LoadTimeout);
}

void writeOldExport(const QString &path) {
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old export");
}

} // namespace

void TestReportExport::exportAndPrintRewriteMissingReport_data() {
    QTest::addColumn<bool>("planning");
    QTest::newRow("operational") << false;
    QTest::newRow("planning") << true;
}

void TestReportExport::exportAndPrintRewriteMissingReport() {
    QFETCH(bool, planning);
    AppFrame f;
    AnalysisForm *w = f.newAnalysisWindow(planning);
    QVERIFY(w);
    showAnalystOnReport(w);
    if (QTest::currentTestFailed())
        return;
    const QByteArray report = readFile(w->ReportPath);
    QVERIFY(report.contains("Analyst Lin"));

    // The real engine saves: it reads the report's file, not the page on screen.
    WebBrowser::setBackend(nullptr);
    QVERIFY(QFile::remove(w->ReportPath));
    const QString target = f.box.work() + QStringLiteral("/exported.htm");
    f.files.answer(target);
    f.main->FileOutItem->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(readFile(target).contains("Analyst Lin"), LoadTimeout);
    QCOMPARE(readFile(w->ReportPath), report);
    QVERIFY(f.dialogs.boxes().empty());

    // Print and preview hand the engine the same file.
    WebBrowser::setBackend(&f.printing);
    for (QAction *command : {f.main->FilePrintItem, f.main->FilePreviewItem}) {
        QVERIFY(QFile::remove(w->ReportPath));
        command->trigger();
        QCOMPARE(readFile(w->ReportPath), report);
    }
    QCOMPARE(f.printing.calls.size(), 2);
}

void TestReportExport::exportWithFullTempFolderKeepsTarget_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("target");
    QTest::newRow("chinese, page") << false << QStringLiteral("exported.htm");
    QTest::newRow("english, page") << true << QStringLiteral("exported.htm");
    QTest::newRow("english, archive") << true << QStringLiteral("exported.mht");
}

// The engine saves into our temporary folder first; when that folder's disk is full the
// engine may call an empty file a finished save. The user's file keeps what it held.
void TestReportExport::exportWithFullTempFolderKeepsTarget() {
    QFETCH(bool, english);
    QFETCH(QString, target);
    TinyDisk disk;
    if (!disk.mounted())
        QSKIP("a tmpfs can only be mounted by root");
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    AppFrame f(
        [&disk](const Sandbox &) { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(disk.path())); });
    QVERIFY(Paths::tempFolder().startsWith(disk.path()));
    TChiForm *w = f.newOperational();
    QVERIFY(w);
    showAnalystOnReport(w);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(readFile(w->ReportPath).contains("Analyst Lin"));

    const QString path = f.box.work() + QLatin1Char('/') + target;
    writeOldExport(path);
    disk.fill();
    const size_t before = f.dialogs.boxes().size();
    WebBrowser::setBackend(nullptr);
    f.files.answer(path);
    f.main->FileOutItem->trigger();
    // The commit's own report write may fail first on the full disk: find the export's box.
    QTRY_VERIFY_WITH_TIMEOUT(exportBox(f, before, target).has_value(), LoadTimeout);
    const auto box = *exportBox(f, before, target);
    // The full folder is named: the target's own disk has room.
    const QString full = QDir::toNativeSeparators(Paths::tempFolder().chopped(1));
    QVERIFY2(box.text.contains(full +
                               (english ? QStringLiteral(" first: ") : QStringLiteral("：")) +
                               qt_error_string(ENOSPC)),
             qPrintable(box.text));
    QCOMPARE(box.icon, Dialogs::Icon::Stop);
    QCOMPARE(readFile(path), QByteArray("old export"));
    QCOMPARE(QDir(Paths::tempFolder()).entryList({QStringLiteral("saveas_*")}, QDir::Files),
             QStringList());
}

void TestReportExport::exportOfEmptyReportIsRefused_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("chinese") << false;
    QTest::newRow("english") << true;
}

// A temporary folder full as the window is made leaves its report file empty (the failed
// write is told). An empty page is nothing to export: the user's file keeps what it held.
void TestReportExport::exportOfEmptyReportIsRefused() {
    QFETCH(bool, english);
    TinyDisk disk;
    if (!disk.mounted())
        QSKIP("a tmpfs can only be mounted by root");
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    AppFrame f(
        [&disk](const Sandbox &) { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(disk.path())); });
    QVERIFY(Paths::tempFolder().startsWith(disk.path()));
    disk.fill();
    TChiForm *w = f.newOperational();
    QVERIFY(w);
    QSignalSpy shown(w->CppWeb, &WebBrowser::OnNavigateComplete2);
    QTRY_VERIFY_WITH_TIMEOUT(shown.count() > 0, LoadTimeout);
    QVERIFY(QFileInfo::exists(w->ReportPath));
    QCOMPARE(readFile(w->ReportPath), QByteArray());

    const QString path = f.box.work() + QStringLiteral("/exported.htm");
    writeOldExport(path);
    const size_t before = f.dialogs.boxes().size();
    WebBrowser::setBackend(nullptr);
    f.files.answer(path);
    f.main->FileOutItem->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(exportBox(f, before, QStringLiteral("exported.htm")).has_value(),
                             LoadTimeout);
    const auto box = *exportBox(f, before, QStringLiteral("exported.htm"));
    QCOMPARE(
        box.text,
        english ? QStringLiteral("Cannot save the file:\n%1\nThe page is empty: there is "
                                 "nothing to export. The file was left as it was.")
                      .arg(path)
                : QStringLiteral("無法儲存檔案：\n%1\n網頁是空的，沒有內容可以輸出；檔案保持原狀。")
                      .arg(path));
    QCOMPARE(box.icon, Dialogs::Icon::Stop);
    QCOMPARE(readFile(path), QByteArray("old export"));
}

VANTORA_TEST_MAIN(TestReportExport)
#include "tst_reportexport.moc"
