/*
 * Runs the in-process benchmark rows for one edition and prints each median through
 * Measure::report. The first rows time the model calculation, the report file write, the chart
 * draw and its bitmap save without any window shown. run then builds the real main window and one
 * operational window, and the later rows drive it with QTest keys. They measure either the
 * handling of a key or Enter, or the time until ReportShown finds the view's pixels equal to a
 * settled page. The rows run in a fixed order because each row starts from the field values, open
 * windows and sample file that the rows before it left.
 */
#include "Rows.h"

#include "Measure.h"
#include "ReportShown.h"
#include "SampleProject.h"

#include "analysis/BasicSegment.h"
#include "analysis/SpeedFlowChart.h"
#include "analysis/SpeedFlowTables.h"
#include "analysis/operational/OperationalReport.h"
#include "analysis/operational/OperationalWindow.h"
#include "app/About.h"
#include "app/AnalysisTypeDialog.h"
#include "app/MainWindow.h"
#include "app/ProjectFile.h"
#include "app/ProjectForms.h"
#include "platform/Application.h"
#include "platform/Chart.h"
#include "platform/Dialogs.h"
#include "platform/DisplayMode.h"
#include "platform/Edit.h"
#include "platform/FailureNotice.h"
#include "platform/Paths.h"
#include "platform/WebBrowser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace Rows {
namespace {

// Each of the 31 samples runs ComputeAnalysis Calls times and divides the batch time by Calls, so
// the median is the time of one call: a 3 ms batch gives 0.0015 ms.
void model(const SpeedFlowTable &table) {
    const BasicSegment::AnalysisFields fields{QStringLiteral("4444"), QStringLiteral("3"),
                                              QStringLiteral("40"), QStringLiteral("0.97"),
                                              QStringLiteral("0.952")};
    constexpr int Calls = 2000;
    QList<double> perCall;
    for (int i = 0; i < 31; ++i)
        perCall << Measure::milliseconds([&] {
                       for (int c = 0; c < Calls; ++c)
                           BasicSegment::ComputeAnalysis(fields, table,
                                                         BasicSegment::Window::Operational);
                   }) / Calls;
    Measure::report(QStringLiteral("model"), Measure::median(perCall));
}

// Fills every report text, including non-ASCII text and the characters &, < and >. Each of the 31
// writes overwrites the same file in the temp folder.
void report() {
    OperationalReportTexts t;
    t.panel_title = QStringLiteral("Vantora運轉分析");
    t.edt_anaman = QStringLiteral("王小明");
    t.edt_compan = QStringLiteral("Agency");
    t.DateTimePicker = QStringLiteral("2026/12/14");
    t.edt_prodescript = QStringLiteral("A project & its <notes>");
    t.edt_lannum = QStringLiteral("3");
    t.edt_width = QStringLiteral("3.5");
    t.edt_shoulder = QStringLiteral("1");
    t.edt_fwidth = QStringLiteral("1.00");
    t.edt_pcu = QStringLiteral("1.5");
    t.edt_heavy = QStringLiteral("10");
    t.edt_fhv = QStringLiteral("0.952");
    t.edt_flow = QStringLiteral("4000");
    t.edt_PHF = QStringLiteral("0.9");
    t.edt_p15flow = QStringLiteral("4444");
    t.lab_frateshow = QStringLiteral("4444");
    t.edt_carrate = QStringLiteral("40");
    t.lab_inner = QStringLiteral("1867");
    t.lab_frashow = QStringLiteral("1778");
    t.lab_avsshow = QStringLiteral("57.2");
    t.lab_denshow = QStringLiteral("32.6");
    t.lab_occshow = QStringLiteral("16.3");
    t.lab_levshow = QStringLiteral("D");
    const QString path = Paths::tempFolder() + QStringLiteral("bench-report.htm");
    Measure::report(QStringLiteral("report"), Measure::medianOf(31, [&] {
                        HtmlReport::write(path, operationalReport(t, QString(), QString()));
                    }));
}

// The chart's parent window is never shown. The overflow label is a child of the chart, and both
// are set up once before the timed draws.
void chart(const SpeedFlowTable &table) {
    QWidget window;
    auto *chart = new Chart(&window);
    auto *overflow = new QLabel(chart);
    SpeedFlowChart::SetUpSpeedFlowChart(*chart, *overflow, SpeedFlowChart::Window::Operational);
    // ++i makes the first draw use 1500 and the second 2300, and so on, so each draw is given a
    // different value from the one before it. The bitmap row then saves whatever the last draw
    // left.
    int i = 0;
    FailureNotice notice;
    Measure::report(QStringLiteral("chart"), Measure::medianOf(31, [&] {
                        SpeedFlowChart::DrawSpeedFlowChart(
                            *chart, *overflow, SpeedFlowChart::Window::Operational,
                            table.TableFlow(), table.TableSpeed2(), table.TableSpeed3(),
                            ++i % 2 ? 1500.0f : 2300.0f, 3, notice);
                    }));
    Measure::report(QStringLiteral("bitmap"),
                    Measure::medianOf(31, [&] { chart->saveToBitmapFile(Paths::chartBitmap()); }));
}

// Types text into an emptied field, as the user does.
void retype(Edit *edit, const QString &text) {
    edit->setFocus();
    // The selection makes the typed keys replace the old text. The later keyClick calls reach this
    // field through QApplication::focusWidget().
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void commit(TChiForm *w) {
    // The flow is set to 4000 and committed once, so every timed commit starts from the same flow.
    retype(w->edt_flow, QStringLiteral("4000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    int i = 0;
    // The first callable holds only the Enter key. The second lets the loop settle and alternates
    // PHF between 0.95 and 0.9, so consecutive commits always see a changed value.
    const double ms = Measure::medianOf(
        25, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
        [&] {
            Measure::settle(30);
            retype(w->edt_PHF, ++i % 2 ? QStringLiteral("0.95") : QStringLiteral("0.9"));
        });
    Measure::report(QStringLiteral("commit"), ms);
}

void keystroke(TChiForm *w) {
    // After this the key alternates between appending 0 (400 becomes 4000) and Backspace (back to
    // 400), so the field only ever holds these two values.
    retype(w->edt_flow, QStringLiteral("400"));
    int i = 0;
    const double ms = Measure::medianOf(
        26,
        [&] {
            QTest::keyClick(QApplication::focusWidget(), ++i % 2 ? Qt::Key_0 : Qt::Key_Backspace);
        },
        [] { Measure::settle(30); });
    Measure::report(QStringLiteral("keystroke"), ms);
}

// A flow keystroke until the report view shows the new values: the flow goes between 400 and
// 4000, one key at a time, and each page is known by its settled pixels.
void keyToShown(TChiForm *w) {
    retype(w->edt_flow, QStringLiteral("400"));
    // One settled page is taken for each flow. If the two are equal, waitFor could not tell which
    // one is shown.
    const QImage short_ = ReportShown::settled(w->CppWeb);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
    const QImage long_ = ReportShown::settled(w->CppWeb);
    if (short_ == long_)
        qFatal("the report looks the same for both flows");
    QList<double> samples;
    for (int i = 0; i < 16; ++i) {
        // The field holds 4000 after the key before the loop. So i = 0 presses Backspace and waits
        // for the 400 page (short_), and i = 1 presses 0 and waits for long_.
        const bool shorten = i % 2 == 0;
        Measure::settle(300);
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(QApplication::focusWidget(), shorten ? Qt::Key_Backspace : Qt::Key_0);
        // The clock starts just before the key, so a sample is the time from the key to the
        // matching paint. A timeout gives -1, and that value still enters the median.
        samples << ReportShown::waitFor([w] { return w->CppWeb; }, shorten ? short_ : long_, clock);
    }
    Measure::report(QStringLiteral("key_shown"), Measure::median(samples));
}

// A committed input (PHF + Enter) until the report view shows the new values.
void commitToShown(TChiForm *w) {
    const QString values[2] = {QStringLiteral("0.95"), QStringLiteral("0.9")};
    QImage pages[2];
    // Each PHF value is committed once and its settled page is kept at the same index, so values[i
    // % 2] is always matched with pages[i % 2].
    for (int i = 0; i < 2; ++i) {
        retype(w->edt_PHF, values[i]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        pages[i] = ReportShown::settled(w->CppWeb);
    }
    QList<double> samples;
    for (int i = 0; i < 16; ++i) {
        // The retype and the settle stay outside the clock; only the Enter that commits is timed.
        retype(w->edt_PHF, values[i % 2]);
        Measure::settle(300);
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        samples << ReportShown::waitFor([w] { return w->CppWeb; }, pages[i % 2], clock);
    }
    Measure::report(QStringLiteral("commit_shown"), Measure::median(samples));
}

// Print preview of the active window's report: from the command until the preview holds
// the page; then the preview is closed.
void preview(TMainForm *main) {
    QList<double> samples;
    for (int i = 0; i < 11; ++i) {
        Measure::settle(300);
        QElapsedTimer clock;
        double ms = -1;
        QTimer poll;
        // The poll runs every millisecond while the preview command is in progress. Once the modal
        // preview widget holds a page, it records the time and rejects the dialog, so the command
        // returns. If the command returns with ms still at -1, no poll ever saw a page.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            auto *pages = dialog ? dialog->findChild<QPrintPreviewWidget *>() : nullptr;
            if (!pages || pages->pageCount() == 0)
                return;
            ms = double(clock.nsecsElapsed()) / 1e6;
            poll.stop();
            dialog->reject();
        });
        poll.start(1);
        clock.start();
        main->FilePreviewItemClick();
        if (ms < 0)
            qFatal("the print preview showed no page");
        samples << ms;
    }
    Measure::report(QStringLiteral("preview"), Measure::median(samples));
}

void openFile(TMainForm *main, TChiForm *w) {
    // Saves the operational window's current inputs as the sample project, which openToShown opens
    // later as well.
    const QString path = SampleProject::write(w);
    const double ms = Measure::medianOf(
        11,
        [&] {
            if (!main->OpenProjectFile(nullptr, path))
                qFatal("the sample project did not open");
        },
        [&] {
            // The window opened last goes first: the file opens anew.
            SampleProject::closeWindowsOf(main, path);
            Measure::settle(300);
        });
    Measure::report(QStringLiteral("open"), ms);
}

// The open command until the new window's report view shows the file's values.
void openToShown(TMainForm *main) {
    const QString path = SampleProject::path();
    // The window is looked up again on each call, because the open creates it. waitFor's watcher
    // calls this on every paint, so paints arrive before the window exists are ignored.
    const auto opened = [main, path]() -> WebBrowser * {
        AnalysisForm *w = SampleProject::windowOf(main, path);
        return w ? w->CppWeb : nullptr;
    };
    const auto close = [main, path] { SampleProject::closeWindowsOf(main, path); };
    close(); // left open by the row before
    if (!main->OpenProjectFile(nullptr, path))
        qFatal("the sample project did not open");
    // The reference page comes from one untimed open, and that window is then closed like the
    // timed ones.
    const QImage page = ReportShown::settled(opened());
    close();
    QList<double> samples;
    for (int i = 0; i < 11; ++i) {
        Measure::settle(500);
        QElapsedTimer clock;
        clock.start();
        if (!main->OpenProjectFile(nullptr, path))
            qFatal("the sample project did not open");
        samples << ReportShown::waitFor(opened, page, clock);
        close();
    }
    Measure::report(QStringLiteral("open_shown"), Measure::median(samples));
}

} // namespace

// The run sets up a fake 1024x768 display and scripted message boxes before the edition is
// activated. It reads the speed-flow table from the working folder and stops at once without one.
int run(int &argc, char **argv, Edition edition) {
    Application app(argc, argv);
    DisplayMode::Fake display(QSize(1024, 768));
    Dialogs::Scripted dialogs; // nothing modal may stop the run
    Editions::activate(edition);

    const SpeedFlowTableFile tableFile =
        ReadSpeedFlowTable(Paths::inWorkingFolder(QStringLiteral("CVFflow.ini")));
    if (!tableFile.ok())
        qFatal("no speed-flow table in the working folder");
    model(*tableFile.table);

    auto main = std::make_unique<TMainForm>();
    if (!main->FormCreate())
        qFatal("main window not created");
    main->StartShown = 1;
    // Tall enough that the report view holds the whole report, results included: the rows
    // that wait for the report to be shown look at the view's pixels.
    main->resize(1024, 1500);
    main->show();
    AboutBox = new TAboutBox;
    // Choosing item 0 and pressing OK in the analysis-type dialog opens the window that the later
    // rows drive. The cast fails if the active child is not a TChiForm.
    ChoForm = new TChoForm;
    ChoForm->setItemIndex(0);
    ChoForm->btn_okClick();
    auto *w = qobject_cast<TChiForm *>(main->ActiveMDIChild());
    if (!w)
        qFatal("no operational window");
    Measure::settle(1500);

    report();
    chart(*tableFile.table);
    commit(w);
    keystroke(w);
    keyToShown(w);
    commitToShown(w);
    preview(main.get());
    openFile(main.get(), w);
    openToShown(main.get());
    // Message boxes do not stop the run; the scripted answers are only listed on stderr
    // afterwards.
    if (!dialogs.events().empty())
        std::fprintf(stderr, "bench: message boxes came up: %s\n",
                     qPrintable(dialogs.log().join(QLatin1Char('|'))));
    std::_Exit(0); // the windows would ask before closing
}

} // namespace Rows
