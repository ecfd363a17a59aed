#include "analysis/AnalysisForm.h"
#include "analysis/operational/OperationalWindow.h"
#include "analysis/planning/PlanningWindow.h"
#include "comparison/CompareDialog.h"
#include "platform/CodePage.h"
#include "platform/PrintDialogs.h"
#include "support/AppFrame.h"
#include "support/PdfText.h"

#include <QCursor>
#include <QFileInfo>
#include <QMap>
#include <QMdiArea>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int LoadTimeout = 60000;

// The report shown whole: a print while it loads gets the part that has arrived.
bool shows(WebBrowser *browser, const QString &report) {
    return QUrl(browser->LocationURL()).toLocalFile() == report &&
           !browser->view()->page()->isLoading();
}

// A PDF whose pages hold searchable text; a page printed as one picture has no font and
// takes several megabytes.
void verifyTextPdf(const QString &path) {
    const QByteArray pdf = readFile(path);
    QVERIFY2(pdf.startsWith("%PDF"), qPrintable(path));
    QVERIFY2(pdf.size() < 512 * 1024, qPrintable(QString::number(pdf.size())));
    QVERIFY(pdf.contains("/Font") && pdf.contains("/ToUnicode"));
}

QString withoutSpace(QString text) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.remove(space);
}

// The report's text as its page shows it: without the style, the tags and white space, with
// character references resolved.
QString reportText(const QString &path) {
    QString html = CodePage::decode(readFile(path));
    html.remove(QRegularExpression(QStringLiteral("<style>.*</style>"),
                                   QRegularExpression::DotMatchesEverythingOption));
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    static const QRegularExpression numeric(QStringLiteral("&#(\\d+);"));
    for (auto m = numeric.match(html); m.hasMatch(); m = numeric.match(html))
        html.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toInt()));
    html.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return withoutSpace(html);
}

// Kangxi radicals and the radicals supplement: a font that draws 車 with the glyph of ⾞ makes
// readers copy the radical.
qsizetype firstRadical(const QString &text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].unicode() >= 0x2e80 && text[i].unicode() <= 0x2fdf)
            return i;
    return -1;
}

// The characters of `wanted` that `text` lacks, counted with their repetitions.
QString charactersMissing(const QString &text, const QString &wanted) {
    QMap<QChar, int> left;
    for (QChar c : text)
        ++left[c];
    QString missing;
    for (QChar c : wanted)
        if (left[c]-- <= 0)
            missing += c;
    return missing;
}

// What a reader copies from the PDF is the report's text: both the text a PDF tool extracts
// and the text the fonts give each glyph.
void verifyTextLayer(const QString &pdfPath, const QString &reportPath) {
    const QString glyphs = PdfText::glyphText(readFile(pdfPath));
    const qsizetype radical = firstRadical(glyphs);
    if (radical >= 0)
        QFAIL(qPrintable(QStringLiteral("a glyph reads as %1 (U+%2); the Chinese reports' Kai face "
                                        "comes with fonts-cns11643-kai (scripts/setup.sh)")
                             .arg(glyphs.mid(radical, 1))
                             .arg(glyphs[radical].unicode(), 4, 16)));
    const QString expected = reportText(reportPath);
    const bool chinese = !Editions::isEnglish();
    if (chinese)
        QVERIFY(glyphs.contains(QStringLiteral("車")) && expected.contains(QStringLiteral("車道")));
    QString error;
    const QString extracted = withoutSpace(PdfText::extract(pdfPath, &error));
    if (!error.isEmpty())
        QSKIP(qPrintable(error + QStringLiteral(": the extracted text is not compared")));
    if (chinese)
        QVERIFY(extracted.contains(QStringLiteral("車道")));
    // Compared as sets of characters: where a label wraps, the order of its lines in the
    // extracted text depends on the font's widths.
    const QString missing = charactersMissing(extracted, expected);
    const QString extra = charactersMissing(expected, extracted);
    QVERIFY2(missing.isEmpty() && extra.isEmpty(),
             qPrintable(QStringLiteral("missing \"%1\", extra \"%2\"").arg(missing, extra)));
}

// The Chinese report is printed in its Kai face, which draws Taiwan's standard forms (內 with
// 入 inside, where the mainland faces have 人): the face that holds the report's characters in
// the PDF is that face, and no other face holds any of them.
void verifyReportFace(const QByteArray &pdf) {
    QStringList faces;
    for (const PdfText::Font &font : PdfText::fonts(pdf)) {
        const bool chinese = std::any_of(font.text.begin(), font.text.end(), [](QChar c) {
            return c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff;
        });
        if (!chinese)
            continue;
        const QRawFont printed(font.program, 12);
        faces << (printed.isValid() ? printed.familyName() : font.name);
    }
    QVERIFY2(faces == QStringList(WebBrowser::reportFace()),
             qPrintable(faces.join(QStringLiteral(", ")) +
                        QStringLiteral(": the Kai face comes with fonts-cns11643-kai "
                                       "(scripts/setup.sh)")));
}

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void printToPdfFileKeepsText_data();
    void printToPdfFileKeepsText();
    void previewShowsReportAndPrintsFromIt();
    void previewShowsBusyCursorUntilItsPage_data();
    void previewShowsBusyCursorUntilItsPage();
};

void TestPrinting::printToPdfFileKeepsText_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<Edition>("edition");
    QTest::newRow("operational") << "operational" << Edition::Chinese;
    QTest::newRow("planning") << "planning" << Edition::Chinese;
    QTest::newRow("comparison") << "comparison" << Edition::Chinese;
    QTest::newRow("operational, English") << "operational" << Edition::English;
    QTest::newRow("planning, English") << "planning" << Edition::English;
}

void TestPrinting::printToPdfFileKeepsText() {
    QFETCH(QString, report);
    QFETCH(Edition, edition);
    EditionScope scope(edition);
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
        AnalysisForm *w = f.newAnalysisWindow(report == QLatin1String("planning"));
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
    verifyTextLayer(pdf, reportPath);
    if (edition == Edition::Chinese)
        verifyReportFace(readFile(pdf));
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
    verifyTextLayer(pdf, w->ReportPath);
}

void TestPrinting::previewShowsBusyCursorUntilItsPage_data() {
    QTest::addColumn<QString>("end");
    QTest::newRow("page shown") << "shown";
    QTest::newRow("closed at once") << "closed";
}

// From the command until the preview holds its page the cursor shows that the program works;
// after it, and after a preview that ends without its page, the cursor is the user's again.
void TestPrinting::previewShowsBusyCursorUntilItsPage() {
    QFETCH(QString, end);
    AppFrame f;
    WebBrowser::setBackend(nullptr);
    AnalysisForm *w = f.newOperational();
    QTRY_VERIFY_WITH_TIMEOUT(shows(w->CppWeb, w->ReportPath), LoadTimeout);
    QVERIFY(!QApplication::overrideCursor());

    const auto busy = [] {
        return QApplication::overrideCursor() &&
               QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    // The preview's page is drawn before its window first shows.
    const auto preview = []() -> QPrintPreviewWidget * {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QPrintPreviewDialog *>(top))
                return dialog->findChild<QPrintPreviewWidget *>();
        return nullptr;
    };
    int busyWhileWorking = 0;
    int idleWhileWorking = 0;
    int busyWithPage = 0;
    int pages = 0;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        QPrintPreviewWidget *shown = preview();
        if (!shown)
            return;
        if (shown->pageCount() == 0 || !shown->isVisible()) {
            ++(busy() ? busyWhileWorking : idleWhileWorking);
            return;
        }
        pages = shown->pageCount();
        busyWithPage += busy();
        poll.stop();
        auto *dialog = qobject_cast<QDialog *>(shown->window());
        if (end == QLatin1String("closed"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->reject();
    });
    poll.start(0);
    QTimer::singleShot(LoadTimeout, this, [&] {
        if (QWidget *shown = preview())
            shown->window()->close();
    });
    f.main->FilePreviewItem->trigger();
    poll.stop();
    QVERIFY(busyWhileWorking > 0);
    QCOMPARE(idleWhileWorking, 0);
    QCOMPARE(busyWithPage, 0);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(pages, 1);
}

VANTORA_TEST_MAIN(TestPrinting)
#include "tst_printing.moc"
