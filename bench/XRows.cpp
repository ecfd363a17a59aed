#include "XRows.h"

#include "Measure.h"
#include "SampleProject.h"
#include "XScreen.h"

#include "analysis/AnalysisForm.h"
#include "analysis/operational/OperationalWindow.h"
#include "app/About.h"
#include "app/AnalysisTypeDialog.h"
#include "app/EntryPoint.h"
#include "app/MainWindow.h"
#include "app/RecentFiles.h"
#include "app/StartDialog.h"
#include "comparison/CompareDialog.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Edit.h"
#include "platform/Paths.h"
#include "platform/WebBrowser.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace XRows {
namespace {

constexpr int Samples = 16;

// Where a widget is on the screen.
QRect onScreen(const QWidget *widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()) & widget->screen()->geometry();
}

void waitUntil(const std::function<bool()> &condition, const char *what) {
    if (!QTest::qWaitFor(condition, 20000))
        qFatal("%s did not happen", what);
}

// Clicks into a field as the user does: the window gets the window system's focus and the
// field the program's.
void clickInto(XScreen::Input &input, QWidget *field) {
    input.click(onScreen(field).center());
    waitUntil([field] { return QApplication::focusWidget() == field; }, "the click into a field");
}

// Types text through the window system into an emptied field.
void retype(XScreen::Input &input, Edit *edit, const QString &text) {
    edit->setFocus();
    edit->selectAll();
    input.type(text);
    waitUntil([edit, text] { return edit->text() == text; }, "typing");
}

// The median of the samples that showed; the misses are told.
double shownMedian(const QList<double> &samples, const char *row) {
    QList<double> shown;
    for (double ms : samples)
        if (ms >= 0)
            shown << ms;
    if (shown.size() < samples.size())
        std::fprintf(stderr, "bench: %s: %lld of %lld never showed the page\n", row,
                     static_cast<long long>(samples.size() - shown.size()),
                     static_cast<long long>(samples.size()));
    return shown.isEmpty() ? -1 : Measure::median(shown);
}

// Milliseconds from act() until the area shows expected.
double timed(const QRect &area, const QImage &expected, const std::function<void()> &act,
             const QList<QRect> &parts = {}) {
    XScreen::Watch watch(area, expected, parts);
    const std::int64_t start = XScreen::now();
    act();
    const std::int64_t shown = watch.wait();
    return shown < 0 ? -1 : double(shown - start) / 1e6;
}

// The report view on the user's screen is low: the user scrolls it to the inputs (the flow
// and the PHF rows), and there it stays while the report changes.
void scrollToInputs(TChiForm *w) {
    // Again until the page is there: a new window may still be loading it.
    for (int tries = 0; tries < 100; ++tries) {
        int found = -1;
        w->CppWeb->view()->page()->runJavaScript(
            QStringLiteral(
                "(function() {"
                "  for (const cell of document.querySelectorAll('td'))"
                "    if (cell.textContent.includes('(Q)')) {"
                "      window.scrollTo(0, cell.getBoundingClientRect().top + window.scrollY - 4);"
                "      return true;"
                "    }"
                "  return false;"
                "})()"),
            [&found](const QVariant &result) { found = result.toBool() ? 1 : 0; });
        waitUntil([&found] { return found >= 0; }, "the scroll to the inputs");
        if (found == 1) {
            Measure::settle(500);
            return;
        }
        Measure::settle(200);
    }
    qFatal("no flow row in the report");
}

// A flow keystroke until the screen shows the report's new page; the flow goes between 400
// and 4000, one key at a time.
void keyToShown(XScreen::Input &input, XScreen::Grabber &grabber, TChiForm *w, const char *key) {
    const QRect view = onScreen(w->CppWeb);
    scrollToInputs(w);
    retype(input, w->edt_flow, QStringLiteral("400"));
    const QImage short_ = XScreen::settled(grabber, view);
    input.key(XK_0);
    const QImage long_ = XScreen::settled(grabber, view);
    if (XScreen::samePixels(short_, long_))
        qFatal("the report looks the same on the screen for both flows");
    QList<double> samples;
    for (int i = 0; i < Samples; ++i) {
        const bool shorten = i % 2 == 0;
        Measure::settle(300);
        samples << timed(view, shorten ? short_ : long_,
                         [&] { input.key(shorten ? XK_BackSpace : XK_0); });
    }
    Measure::report(QLatin1String(key), shownMedian(samples, key));
}

// A committed input (PHF + Enter) until the screen shows the new values: in the report view
// for one row, in the result labels for the other.
void commitToShown(XScreen::Input &input, XScreen::Grabber &grabber, TChiForm *w) {
    const QRect view = onScreen(w->CppWeb);
    // The labels' visible parts: the form scrolls, and a label at its lower edge is cut off.
    QList<QRect> visible;
    for (const QLabel *label : {w->lab_frateshow, w->lab_inner, w->lab_frashow, w->lab_avsshow,
                                w->lab_denshow, w->lab_occshow, w->lab_levshow}) {
        const QRect r = label->visibleRegion().boundingRect();
        if (label->isVisible() && !r.isEmpty())
            visible << (QRect(label->mapToGlobal(r.topLeft()), r.size()) &
                        label->screen()->geometry());
    }
    QRect labels;
    for (const QRect &r : visible)
        labels |= r;
    QList<QRect> parts;
    for (const QRect &r : visible)
        parts << r.translated(-labels.topLeft());
    scrollToInputs(w);
    const QString values[2] = {QStringLiteral("0.95"), QStringLiteral("0.9")};
    QImage pages[2], results[2];
    for (int i = 0; i < 2; ++i) {
        retype(input, w->edt_PHF, values[i]);
        input.key(XK_Return);
        pages[i] = XScreen::settled(grabber, view);
        results[i] = XScreen::settled(grabber, labels, parts);
    }
    if (XScreen::samePixels(pages[0], pages[1]) ||
        XScreen::samePixels(results[0], results[1], parts))
        qFatal("the window looks the same on the screen for both PHF");
    QList<double> shown, labelled;
    for (int i = 0; i < Samples; ++i) {
        retype(input, w->edt_PHF, values[i % 2]);
        Measure::settle(300);
        shown << timed(view, pages[i % 2], [&] { input.key(XK_Return); });
    }
    for (int i = 0; i < Samples; ++i) {
        retype(input, w->edt_PHF, values[i % 2]);
        Measure::settle(300);
        labelled << timed(
            labels, results[i % 2], [&] { input.key(XK_Return); }, parts);
    }
    Measure::report(QStringLiteral("x_commit_shown"), shownMedian(shown, "x_commit_shown"));
    Measure::report(QStringLiteral("x_labels_shown"), shownMedian(labelled, "x_labels_shown"));
}

// The newest recent file, clicked in the File menu, until the screen shows its report.
void openToShown(XScreen::Input &input, XScreen::Grabber &grabber, TMainForm *main, TChiForm *w) {
    const QString path = SampleProject::write(w);
    // The window below shows other values than the file.
    retype(input, w->edt_flow, QStringLiteral("1234"));
    const QRect view = onScreen(w->CppWeb);
    const QImage below = XScreen::settled(grabber, view);
    if (!main->OpenProjectFile(nullptr, path))
        qFatal("the sample project did not open");
    main->AddRecentFile(path); // as the Open command does
    AnalysisForm *opened = SampleProject::windowOf(main, path);
    if (!opened || onScreen(opened->CppWeb) != view)
        qFatal("the project's window is not where the first window was");
    const QImage page = XScreen::settled(grabber, view);
    if (XScreen::samePixels(page, below))
        qFatal("the project's report looks like the window's below");
    opened->close();
    QAction *item = main->File_history[0];
    if (!item->isVisible())
        qFatal("the project is not in the recent-files menu");
    QList<double> samples;
    for (int i = 0; i < 11; ++i) {
        Measure::settle(500);
        const QRect title = main->menuBar()->actionGeometry(main->FileMenu->menuAction());
        input.click(main->menuBar()->mapToGlobal(title.center()));
        waitUntil([main] { return main->FileMenu->isVisible(); }, "the File menu");
        Measure::settle(200);
        const QPoint at =
            main->FileMenu->mapToGlobal(main->FileMenu->actionGeometry(item).center());
        samples << timed(view, page, [&] { input.click(at); });
        if (AnalysisForm *again = SampleProject::windowOf(main, path))
            again->close();
        else
            qFatal("the recent-files item opened no window");
    }
    Measure::report(QStringLiteral("x_open_shown"), shownMedian(samples, "x_open_shown"));
}

// An analysis window brought back from under the active one until the screen shows its page;
// the two windows in turn. The Chinese edition's user picks the window in the Window menu's
// list, whose command activates it; the English edition's Window menu lists no windows, and
// its user steps through them with Ctrl+Tab (from the last made to the first) and
// Ctrl+Shift+Tab (back).
void switchToShown(XScreen::Input &input, XScreen::Grabber &grabber, TMainForm *main,
                   TChiForm *below, TChiForm *top) {
    const QRect view = onScreen(top->CppWeb);
    QMdiArea *area = main->mdiArea();
    area->setActiveSubWindow(below);
    if (onScreen(below->CppWeb) != view)
        qFatal("the window below is not where the active one was");
    QImage pages[2];
    pages[0] = XScreen::settled(grabber, view);
    area->setActiveSubWindow(top);
    pages[1] = XScreen::settled(grabber, view);
    if (XScreen::samePixels(pages[0], pages[1]))
        qFatal("both windows' reports look the same on the screen");
    TChiForm *const windows[2] = {below, top};
    const bool keys = Editions::isEnglish();
    if (keys &&
        (area->activationOrder() != QMdiArea::CreationOrder ||
         area->subWindowList().constFirst() != below || area->subWindowList().constLast() != top))
        qFatal("Ctrl+Tab would not go from the window on top to the one below");
    QList<double> samples;
    for (int i = 0; i < Samples; ++i) {
        Measure::settle(500);
        TChiForm *to = windows[i % 2];
        samples << timed(view, pages[i % 2], [&] {
            if (!keys)
                area->setActiveSubWindow(to);
            else if (to == below)
                input.key(XK_Tab, {XK_Control_L});
            else
                input.key(XK_Tab, {XK_Control_L, XK_Shift_L});
        });
        waitUntil([area, to] { return area->activeSubWindow() == to; }, "the window switch");
    }
    Measure::report(QStringLiteral("x_switch_shown"), shownMedian(samples, "x_switch_shown"));
}

// The proportional size of the program and its web processes together.
double proportionalKiB() {
    return double(Measure::proportionalKiB() + Measure::descendantsProportionalKiB());
}

// The processor's share (in %) of the program and its web processes while nobody acts.
double idleProcessor() {
    Measure::settle(2000);
    const double before = Measure::processorSeconds();
    const std::int64_t start = XScreen::now();
    Measure::settle(5000);
    const double seconds = double(XScreen::now() - start) / 1e9;
    return (Measure::processorSeconds() - before) / seconds * 100;
}

// A window manager that does not maximise windows (windowlab) leaves the main window at the
// size Qt chose: it is made to fill the screen's free area, frame included, as a maximised
// window does.
bool fillScreen(QWidget *main) {
    const QRect free = main->screen()->availableGeometry();
    if (main->frameGeometry() == free)
        return false;
    const QMargins frame(main->geometry().left() - main->frameGeometry().left(),
                         main->geometry().top() - main->frameGeometry().top(),
                         main->frameGeometry().right() - main->geometry().right(),
                         main->frameGeometry().bottom() - main->geometry().bottom());
    main->setGeometry(free - frame);
    return true;
}

TChiForm *newOperationalWindow(TMainForm *main) {
    ChoForm->setItemIndex(0);
    ChoForm->btn_okClick();
    auto *w = qobject_cast<TChiForm *>(main->ActiveMDIChild());
    if (!w)
        qFatal("no operational window");
    return w;
}

} // namespace

int run(int &argc, char **argv, Edition edition) {
    Application app(argc, argv);
    Dialogs::Scripted dialogs; // nothing modal may stop the run
    Editions::activate(edition);
    XScreen::Input input;
    XScreen::Grabber grabber;
    if (!input.ok() || !grabber.ok())
        qFatal("no XTest on the X server");

    // A recent-files list, which the File menu's open command below uses.
    QFile list(Paths::inWorkingFolder(QStringLiteral("CVFfile.ini")));
    if (!list.open(QIODevice::WriteOnly))
        qFatal("cannot write the recent-files list");
    list.close();
    auto main = std::make_unique<TMainForm>();
    if (!main->FormCreate())
        qFatal("main window not created");
    main->StartShown = 1;
    main->showMaximized();
    AboutBox = new TAboutBox;
    ChoForm = new TChoForm;
    TChiForm *w = newOperationalWindow(main.get());
    Measure::settle(1500);
    if (fillScreen(main.get()))
        Measure::settle(1500);
    Measure::report(QStringLiteral("x_main_width"), main->frameGeometry().width());
    Measure::report(QStringLiteral("x_main_height"), main->frameGeometry().height());
    Measure::report(QStringLiteral("x_view_width"), onScreen(w->CppWeb).width());
    Measure::report(QStringLiteral("x_view_height"), onScreen(w->CppWeb).height());
    clickInto(input, w->edt_flow);

    keyToShown(input, grabber, w, "x_key_shown");
    commitToShown(input, grabber, w);
    openToShown(input, grabber, main.get(), w);
    Measure::report(QStringLiteral("x_idle1_cpu"), idleProcessor());
    Measure::report(QStringLiteral("x_pss1"), proportionalKiB());

    constexpr int Windows = 20;
    TChiForm *last = w;
    for (int i = 1; i < Windows; ++i)
        last = newOperationalWindow(main.get());
    Measure::settle(2000);
    clickInto(input, last->edt_flow);
    keyToShown(input, grabber, last, "x_key20_shown");
    Measure::report(QStringLiteral("x_idle20_cpu"), idleProcessor());
    Measure::report(QStringLiteral("x_pss20"), proportionalKiB());
    Measure::report(QStringLiteral("x_windows"), Windows);
    switchToShown(input, grabber, main.get(), w, last);

    if (!dialogs.events().empty())
        std::fprintf(stderr, "bench: message boxes came up: %s\n",
                     qPrintable(dialogs.log().join(QLatin1Char('|'))));
    std::_Exit(0); // the windows would ask before closing
}

namespace {

const char *const ReferenceImage = "first-open.png";
const char *const ReferenceArea = "first-open.txt";
const char *const DialogImage = "start-dialog.png";
const char *const DialogArea = "start-dialog.txt";

// How long the user reads the start dialog, once it is drawn, before the first click.
constexpr int ReadingMs = 1500;

void prepareFirstOpen() {
    auto main = std::make_unique<TMainForm>();
    if (!main->FormCreate())
        qFatal("main window not created");
    main->StartShown = 1;
    main->show();
    ChoForm = new TChoForm;
    const QString path = SampleProject::write(
        newOperationalWindow(main.get()), Paths::workingFolder() + QStringLiteral("/first.ZUZ"));
    QFile list(Paths::inWorkingFolder(QStringLiteral("CVFfile.ini")));
    if (!list.open(QIODevice::WriteOnly))
        qFatal("cannot write the recent-files list");
    list.close();
    RecentFileList recent;
    recent.read(Paths::workingFolder());
    recent.add(path);
    if (!recent.write(RecentList::Rule::NonEmpty).isEmpty())
        qFatal("cannot write the recent-files list");
    std::_Exit(0);
}

// The user's clicks in the start dialog: "open a project", then a double click on the
// recent project. Then done() is called, in the event loop, once the program runs on.
void openThroughStartDialog(XScreen::Input &input, const std::function<void()> &done) {
    auto *list = StartForm->lit_files;
    // A click that came before the window manager placed the dialog is clicked again.
    auto *retry = new QTimer(StartForm);
    // On the button's circle: the rest of its row does not take clicks.
    const auto clickOpen = [&input] {
        const QRect button = onScreen(StartForm->radgro_item1);
        input.click(QPoint(button.left() + 8, button.center().y()));
    };
    QObject::connect(retry, &QTimer::timeout, retry, clickOpen);
    clickOpen();
    retry->start(500);
    auto *poll = new QTimer(StartForm);
    QObject::connect(poll, &QTimer::timeout, poll, [&input, list, retry, poll, done] {
        if (!list->isEnabled() || list->count() < 2)
            return;
        retry->stop();
        poll->stop();
        const QRect item = list->visualItemRect(list->item(1));
        input.click(list->viewport()->mapToGlobal(item.center()), 2);
        QTimer::singleShot(0, done);
    });
    poll->start(1);
}

void say(const char *key, std::int64_t value) {
    std::printf("%s\t%lld\n", key, static_cast<long long>(value));
    std::fflush(stdout);
}

// An area of the screen and its pixels, kept in the working folder for the measuring runs.
void keep(const QImage &image, const QRect &area, const char *imageName, const char *areaName) {
    image.save(Paths::inWorkingFolder(QLatin1String(imageName)));
    QFile text(Paths::inWorkingFolder(QLatin1String(areaName)));
    if (!text.open(QIODevice::WriteOnly))
        qFatal("cannot keep the reference");
    QTextStream(&text) << area.x() << ' ' << area.y() << ' ' << area.width() << ' ' << area.height()
                       << '\n';
}

QRect keptArea(const char *areaName) {
    QFile text(Paths::inWorkingFolder(QLatin1String(areaName)));
    if (!text.open(QIODevice::ReadOnly))
        qFatal("no reference of the first open");
    const QList<QByteArray> n = text.readAll().simplified().split(' ');
    return QRect(n.value(0).toInt(), n.value(1).toInt(), n.value(2).toInt(), n.value(3).toInt());
}

QImage keptImage(const char *imageName) {
    return QImage(Paths::inWorkingFolder(QLatin1String(imageName)))
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

int firstOpen(int &argc, char **argv, Edition edition, const char *step) {
    Application app(argc, argv);
    Editions::activate(edition);
    Application::setApplicationName(QStringLiteral("Vantora分析程式"));
    if (std::strcmp(step, "prepare") == 0) {
        Dialogs::Scripted dialogs;
        prepareFirstOpen();
    }
    const bool reference = std::strcmp(step, "reference") == 0;
    const bool dialogReference = std::strcmp(step, "dialog") == 0;
    const bool reading = std::strcmp(step, "read") == 0;
    QRect area;
    QImage expected;
    if (!reference && !dialogReference) {
        area = keptArea(ReferenceArea);
        expected = keptImage(ReferenceImage);
    }
    XScreen::Input input;
    XScreen::Grabber grabber;
    if (!input.ok() || !grabber.ok())
        qFatal("no XTest on the X server");
    // Watched from before the dialog exists: its pixels come when the program draws them,
    // which may be long after its window is on the screen.
    std::unique_ptr<XScreen::Watch> dialogWatch;
    if (reading)
        dialogWatch =
            std::make_unique<XScreen::Watch>(keptArea(DialogArea), keptImage(DialogImage));
    std::unique_ptr<TCompareForm> compareForm;
    TMainForm *mainForm = EntryPoint::createForms(compareForm);
    if (!mainForm)
        qFatal("another instance runs");
    std::unique_ptr<XScreen::Watch> watch;
    // The clicks, then the wait until the report shows (or, for the reference, its pixels).
    const auto open = [&] {
        if (!reference)
            watch = std::make_unique<XScreen::Watch>(area, expected);
        say("click", XScreen::now());
        const std::int64_t deadline = XScreen::now() + std::int64_t(30) * 1000000000;
        openThroughStartDialog(input, [&, deadline] {
            auto *poll = new QTimer(qApp);
            QObject::connect(poll, &QTimer::timeout, poll, [&, poll, deadline] {
                if (!reference) {
                    if (!watch->done() && XScreen::now() < deadline)
                        return;
                    poll->stop();
                    say("shown", watch->join());
                    std::_Exit(0);
                }
                auto *w = qobject_cast<AnalysisForm *>(mainForm->ActiveMDIChild());
                if (!w || StartForm->isVisible())
                    return;
                poll->stop();
                Measure::settle(1000); // the window's place on the screen as Qt knows it
                const QRect view = onScreen(w->CppWeb);
                keep(XScreen::settled(grabber, view), view, ReferenceImage, ReferenceArea);
                say("reference", 1);
                std::_Exit(0);
            });
            poll->start(5);
        });
    };
    Measure::whenExposed(StartForm, [&] {
        say("dialog", XScreen::now());
        fillScreen(mainForm); // framed by now
        if (dialogReference) {
            QTimer::singleShot(0, qApp, [&] {
                Measure::settle(1000);
                const QRect dialog = onScreen(StartForm);
                keep(XScreen::settled(grabber, dialog), dialog, DialogImage, DialogArea);
                say("reference", 1);
                std::_Exit(0);
            });
        } else if (!reading) {
            open();
        } else {
            // The user reads the dialog once it is drawn, then clicks.
            const std::int64_t deadline = XScreen::now() + std::int64_t(30) * 1000000000;
            auto *poll = new QTimer(qApp);
            QObject::connect(poll, &QTimer::timeout, poll, [&, poll, deadline] {
                if (!dialogWatch->done() && XScreen::now() < deadline)
                    return;
                poll->stop();
                const std::int64_t drawn = dialogWatch->join();
                say("drawn", drawn);
                if (drawn < 0)
                    std::_Exit(0);
                const auto read = int((XScreen::now() - drawn) / 1000000);
                QTimer::singleShot(std::max(0, ReadingMs - read), qApp, open);
            });
            poll->start(5);
        }
    });
    mainForm->showMaximized();
    Application::exec();
    return 1;
}

int openGL(int &argc, char **argv) {
    QGuiApplication app(argc, argv);
    std::printf("%s\n", qPrintable(XScreen::openGLRenderer()));
    return 0;
}

} // namespace XRows
