// Export and print of the report on screen after its file went missing: a start of the other
// edition empties the shared report folder.
#include "analysis/operational/OperationalWindow.h"
#include "analysis/planning/PlanningWindow.h"
#include "platform/Edit.h"
#include "support/AppFrame.h"
#include "support/UserInput.h"

#include <QAction>
#include <QFile>
#include <QSignalSpy>

namespace {

constexpr int LoadTimeout = 60000;

} // namespace

class TestReportExport : public QObject {
    Q_OBJECT
private slots:
    void exportAndPrintRewriteMissingReport_data();
    void exportAndPrintRewriteMissingReport();
};

void TestReportExport::exportAndPrintRewriteMissingReport_data() {
    QTest::addColumn<bool>("planning");
    QTest::newRow("operational") << false;
    QTest::newRow("planning") << true;
}

void TestReportExport::exportAndPrintRewriteMissingReport() {
    QFETCH(bool, planning);
    AppFrame f;
    AnalysisForm *w = planning ? static_cast<AnalysisForm *>(f.newPlanning())
                               : static_cast<AnalysisForm *>(f.newOperational());
    QVERIFY(w);
    QSignalSpy shown(w->CppWeb, &WebBrowser::OnNavigateComplete2);
    AppFrame::type(w->edt_anaman, QStringLiteral("Analyst Lin"));
    pressKey(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(shown.count() > 0, LoadTimeout);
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

VANTORA_TEST_MAIN(TestReportExport)
#include "tst_reportexport.moc"
