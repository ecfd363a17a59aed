#include "analysis/AnalysisForm.h"
#include "analysis/operational/OperationalWindow.h"
#include "analysis/planning/PlanningWindow.h"
#include "comparison/CompareDialog.h"
#include "platform/PrintDialogs.h"
#include "support/AppFrame.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

constexpr int LoadTimeout = 60000;

bool shows(WebBrowser *browser, const QString &report) {
    return QUrl(browser->LocationURL()).toLocalFile() == report;
}

// A PDF whose pages hold searchable text; a page printed as one picture has no font and
// takes several megabytes.
void verifyTextPdf(const QString &path) {
    const QByteArray pdf = readFile(path);
    QVERIFY2(pdf.startsWith("%PDF"), qPrintable(path));
    QVERIFY2(pdf.size() < 512 * 1024, qPrintable(QString::number(pdf.size())));
    QVERIFY(pdf.contains("/Font") && pdf.contains("/ToUnicode"));
}

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void printToPdfFileKeepsText_data();
    void printToPdfFileKeepsText();
    void previewShowsReportAndPrintsFromIt();
};

void TestPrinting::printToPdfFileKeepsText_data() {
    QTest::addColumn<QString>("report");
    QTest::newRow("operational") << "operational";
    QTest::newRow("planning") << "planning";
    QTest::newRow("comparison") << "comparison";
}

void TestPrinting::printToPdfFileKeepsText() {
    QFETCH(QString, report);
    AppFrame f;
    WebBrowser::setBackend(nullptr); // the real print path, up to the dialog
    PrintDialogs::Scripted printDialog;
    std::unique_ptr<TCompareForm> compare;
    WebBrowser *browser = nullptr;
    QString reportPath;
    std::function<void()> print;
    if (report == QLatin1String("comparison")) {
        compare = std::make_unique<TCompareForm>();
        CompareForm = compare.get();
        f.box.copyFromSource(QStringLiteral("tests/app/data/operational_big5.ZUZ"));
        f.files.answer(f.box.work() + QStringLiteral("/operational_big5.ZUZ"));
        QTest::mouseClick(compare->btn_browser1, Qt::LeftButton);
        QTest::mouseClick(compare->btn_selectall, Qt::LeftButton);
        QTest::mouseClick(compare->btn_compare, Qt::LeftButton);
        browser = compare->CppWeb;
        reportPath = compare->ReportPath;
        print = [&] { QTest::mouseClick(compare->btn_Print, Qt::LeftButton); };
    } else {
        AnalysisForm *w = report == QLatin1String("planning")
                              ? static_cast<AnalysisForm *>(f.newPlanning())
                              : static_cast<AnalysisForm *>(f.newOperational());
        QVERIFY(w);
        browser = w->CppWeb;
        reportPath = w->ReportPath;
        print = [&] { QTest::mouseClick(f.main->sbtn_print, Qt::LeftButton); };
    }
    QTRY_VERIFY_WITH_TIMEOUT(shows(browser, reportPath), LoadTimeout);

    // Cancelled: nothing is written.
    const QString pdf = f.box.work() + QStringLiteral("/report.pdf");
    printDialog.answer(QString());
    print();
    QCOMPARE(printDialog.shown(), 1);
    QVERIFY(!QFileInfo::exists(pdf));

    printDialog.answer(pdf);
    print();
    QCOMPARE(printDialog.shown(), 2);
    verifyTextPdf(pdf);
    CompareForm = nullptr;
}

void TestPrinting::previewShowsReportAndPrintsFromIt() {
    AppFrame f;
    WebBrowser::setBackend(nullptr);
    AnalysisForm *w = f.newOperational();
    QTRY_VERIFY_WITH_TIMEOUT(shows(w->CppWeb, w->ReportPath), LoadTimeout);

    // While the preview is open: read its pages, then print from it to a PDF file.
    const QString pdf = f.box.work() + QStringLiteral("/preview.pdf");
    int pages = 0;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        auto *preview = dialog ? dialog->findChild<QPrintPreviewWidget *>() : nullptr;
        if (!preview || preview->pageCount() == 0)
            return;
        poll.stop();
        pages = preview->pageCount();
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        preview->print();
        dialog->reject();
    });
    poll.start(10);
    // A preview that never shows its page must not hold the run.
    QTimer::singleShot(LoadTimeout, this, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    f.main->FilePreviewItem->trigger();
    QVERIFY(!poll.isActive());
    QCOMPARE(pages, 1);
    verifyTextPdf(pdf);
}

VANTORA_TEST_MAIN(TestPrinting)
#include "tst_printing.moc"
