/*
 * Tests the speed-flow chart functions on a small window. Form builds Chart2 with lab_overflow on
 * it and calls SetUpSpeedFlowChart once; draw() then hands a table, qb and a lane count to
 * DrawSpeedFlowChart. Results are read back through Chart's accessors, with series numbered 1 to
 * 10 and mapped by seriesIndex. Drawing also writes the chart bitmap into Paths::tempFolder, so
 * most tests create that folder and capture dialogs with Dialogs::Scripted; the save-failure test
 * leaves the folder missing. The last test compares the window system's pixels after each redraw
 * with those of a chart drawn only once.
 */
#include "analysis/SpeedFlowChart.h"
#include "analysis/SpeedFlowTables.h"
#include "platform/Chart.h"
#include "platform/Dialogs.h"
#include "platform/FailureNotice.h"
#include "platform/Paths.h"
#include "support/AppFrame.h"
#include "support/TestSupport.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QValueAxis>
#include <cerrno>

#include <array>

using namespace SpeedFlowChart;

namespace {

// A small synthetic table: every value tells its row and column apart.
struct Table {
    std::array<float, TableRows> flow{}, speed2{}, speed3{};
    // Flow rises by 100 per row, and the two speeds fall by 1 from 90 and from 100.5. Row 17
    // therefore holds flow 1700, speed2 73 and speed3 83.5, and the half-unit offset keeps the two
    // speed columns from ever being equal.
    Table() {
        for (int i = 0; i < TableRows; ++i) {
            flow[i] = 100.0f * float(i);
            speed2[i] = 90.0f - float(i);
            speed3[i] = 100.5f - float(i);
        }
    }
};

// Chart2 with lab_overflow on it, set up as a window does.
struct Form {
    QWidget window;
    Chart *Chart2 = new Chart(&window);
    QLabel *lab_overflow = new QLabel(Chart2);
    Window kind;
    FailureNotice notice;
    // Setup runs in the constructor, so each Form is ready to draw; the window kind defaults to
    // operational.
    explicit Form(Window w = Window::Operational) : kind(w) {
        SetUpSpeedFlowChart(*Chart2, *lab_overflow, kind);
    }
    void draw(const Table &t, float qb, float lanes) {
        DrawSpeedFlowChart(*Chart2, *lab_overflow, kind, t.flow, t.speed2, t.speed3, qb, lanes,
                           notice);
    }
    // count, point and color take series numbers 1 to 10 and translate them with seriesIndex, as
    // every test does.
    int count(int seriesNumber) const { return Chart2->pointCount(seriesIndex(seriesNumber)); }
    QPointF point(int seriesNumber, int i) const {
        return Chart2->point(seriesIndex(seriesNumber), i);
    }
    QColor color(int seriesNumber, int i) const {
        return Chart2->pointColor(seriesIndex(seriesNumber), i);
    }
};

// The speed-flow table the program ships with.
SpeedFlowTableFile sampleTable() {
    // Reads the shipped CVFflow.ini from the source tree; callers check ok() before dereferencing
    // table.
    return ReadSpeedFlowTable(sourceDir() + QStringLiteral("/resources/tables/CVFflow.ini"));
}

// Paint events come soon; a loaded machine may delay them.
constexpr int PaintTimeout = 10000;

// The window's pixels as the window system holds them (not a fresh rendering of the widget).
QImage onScreen(QWidget &window) {
    // grabWindow reads the native window through winId, so the window must be shown and exposed
    // before this is called.
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

const QColor maroon(128, 0, 0), blue(0, 0, 255), fuchsia(255, 0, 255), lime(0, 255, 0),
    red(255, 0, 0);

} // namespace

class TestSpeedFlowChart : public QObject {
    Q_OBJECT
private slots:
    void setUpPerEditionAndWindow_data();
    void setUpPerEditionAndWindow();
    void seriesColoursAndLegend();
    void redrawsKeepOneSetOfPoints();
    void defaultTableOnRoundAxes();
    void qbLine_data();
    void qbLine();
    void saveFailureIsReported_data();
    void saveFailureIsReported();
    void screenShowsOnlyCurrentLines_data();
    void screenShowsOnlyCurrentLines();
};

void TestSpeedFlowChart::setUpPerEditionAndWindow_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("planning");
    QTest::addColumn<QStringList>("titles"); // Series1 .. Series10
    QTest::addColumn<QString>("foot");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("overflow");
    QTest::addColumn<QRect>("chartBounds");
    // The overflow label's width depends on the edition: 57 pixels in Chinese and 81 in English.
    QTest::addColumn<int>("overflowWidth");

    const QString zhFoot = QStringLiteral("路段速率-流率關係與服務水準劃分圖");
    const QStringList levels = {QStringLiteral("Level A"), QStringLiteral("Level B"),
                                QStringLiteral("Level C"), QStringLiteral("Level D"),
                                QStringLiteral("Level E")};
    // In both editions, series 1 and 4 keep the Chinese over-capacity titles; only series 2, 3 and
    // 10 change with the edition.
    const QStringList zh = QStringList{QStringLiteral("超過容量(3車道)"), QStringLiteral("2車道"),
                                       QStringLiteral("3車道"), QStringLiteral("超過容量(2車道)")} +
                           levels + QStringList{QStringLiteral("流率")};
    const QStringList en =
        QStringList{QStringLiteral("超過容量(3車道)"), QStringLiteral("2-Lane"),
                    QStringLiteral("3-Lane"), QStringLiteral("超過容量(2車道)")} +
        levels + QStringList{QStringLiteral("Flow")};
    QTest::newRow("Chinese operational")
        << false << false << zh << zhFoot << zhFoot << QStringLiteral("超過容量")
        << QRect(10, 8, 239, 237) << 57;
    QTest::newRow("Chinese planning") << false << true << zh << zhFoot << zhFoot
                                      << QStringLiteral("超過容量") << QRect(10, 8, 239, 237) << 57;
    // English operational differs from English planning in three ways: the foot has a space after
    // the comma, the overflow text is lower case, and the chart's left edge is at 2 instead of 10.
    QTest::newRow("English operational")
        << true << false << en << QStringLiteral("Speed, Flow and LOS Diagram")
        << QStringLiteral("Speed and Flow Diagram") << QStringLiteral("over-Capacity")
        << QRect(2, 8, 239, 237) << 81;
    QTest::newRow("English planning")
        << true << true << en << QStringLiteral("Speed,Flow and LOS Diagram")
        << QStringLiteral("Speed and Flow Diagram") << QStringLiteral("Over-Capacity")
        << QRect(10, 8, 239, 237) << 81;
}

void TestSpeedFlowChart::setUpPerEditionAndWindow() {
    QFETCH(bool, english);
    QFETCH(bool, planning);
    QFETCH(QStringList, titles);
    QFETCH(QString, foot);
    QFETCH(QString, hint);
    QFETCH(QString, overflow);
    QFETCH(QRect, chartBounds);
    QFETCH(int, overflowWidth);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    Form form(planning ? Window::Planning : Window::Operational);

    QStringList shown;
    for (int n = 1; n <= 10; ++n)
        shown << form.Chart2->seriesTitle(seriesIndex(n));
    QCOMPARE(shown, titles);
    QCOMPARE(form.Chart2->footText(), foot);
    QCOMPARE(form.Chart2->toolTip(), hint);
    QCOMPARE(form.lab_overflow->text(), overflow);
    // The overflow label starts hidden and appears only after an over-capacity draw.
    QVERIFY(form.lab_overflow->isHidden());
    // The label sits at (112, 8) and is 13 pixels high; only its width changes with the edition.
    QCOMPARE(form.lab_overflow->geometry(), QRect(112, 8, overflowWidth, 13));
    QCOMPARE(form.Chart2->geometry(), chartBounds);
}

void TestSpeedFlowChart::seriesColoursAndLegend() {
    Form form;
    // Level boundaries use this colour for series 5 to 9; those lines are dotted and left out of
    // the legend.
    const QColor boundary(255, 128, 255);
    const struct {
        int series;
        QColor color;
        bool inLegend;
        bool dotted;
    } expected[] = {
        {1, blue, false, false},    {2, maroon, true, false},
        {3, blue, true, false},     {4, QColor(128, 0, 64), false, false},
        {5, boundary, false, true}, {6, boundary, false, true},
        {7, boundary, false, true}, {8, boundary, false, true},
        {9, boundary, false, true}, {10, lime, true, false},
    };
    for (const auto &e : expected) {
        const int s = seriesIndex(e.series);
        QCOMPARE(form.Chart2->lineColor(s), e.color);
        QCOMPARE(form.Chart2->seriesInLegend(s), e.inLegend);
        QCOMPARE(form.Chart2->seriesDotted(s), e.dotted);
    }
}

void TestSpeedFlowChart::redrawsKeepOneSetOfPoints() {
    Sandbox sandbox;
    QDir().mkpath(Paths::tempFolder());
    Dialogs::Scripted dialogs;
    const Table t;
    Form form;
    // Three draws with different qb and lane counts come first: if points were appended instead of
    // replaced, the counts below would be several times larger.
    form.draw(t, 5000, 2);
    form.draw(t, 100, 4);
    form.draw(t, 1500, 1);

    // The counts match the row spans in the comment below: 16 rows (0 to 15), 18 (0 to 17), 13 (22
    // to 34) and 18 (17 to 34).
    QCOMPARE(form.count(2), 16);
    QCOMPARE(form.count(3), 18);
    QCOMPARE(form.count(4), 13);
    QCOMPARE(form.count(1), 18);
    // Each level boundary line has three points, and the qb line has two.
    for (int n = 5; n <= 9; ++n)
        QCOMPARE(form.count(n), 3);
    QCOMPARE(form.count(10), 2);

    // Curves: rows 0..15 and 22..34 of the fewer-lanes speed, 0..17 and 17..34 of the other.
    const struct {
        int series;
        int firstRow;
        const std::array<float, TableRows> &speed;
        QColor color;
    } curves[] = {{2, 0, t.speed2, maroon},
                  {3, 0, t.speed3, blue},
                  {4, 22, t.speed2, maroon},
                  {1, 17, t.speed3, blue}};
    for (const auto &c : curves) {
        for (int i = 0; i < form.count(c.series); ++i) {
            const int row = c.firstRow + i;
            QCOMPARE(form.point(c.series, i), QPointF(t.flow[row], c.speed[row]));
            QCOMPARE(form.color(c.series, i), c.color);
        }
    }
    // Point 17 of series 1 is table row 34, the last row the 3-lane congested branch uses.
    QCOMPARE(form.point(1, 17), QPointF(t.flow[34], t.speed3[34]));

    // The level C boundary is the same on every draw, whatever the table: fuchsia, from (1300, 60)
    // to (1690, 60) and up to (2000, 72).
    const QPointF levelC[] = {{1300, 60}, {1690, 60}, {2000, 72}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(form.point(7, i), levelC[i]);
        QCOMPARE(form.color(7, i), fuchsia);
    }
    QCOMPARE(form.point(5, 0), QPointF(400, 70));
    QCOMPARE(form.point(9, 2), QPointF(2300, 45));

    // The last draw was within capacity: the earlier over-capacity mark is gone.
    QVERIFY(form.lab_overflow->isHidden());
    // The last draw used qb 1500 with 1 lane, which is within capacity, so the qb line stands at x
    // = 1500.
    QCOMPARE(form.point(10, 0), QPointF(1500, 0));
    // No dialog event means the bitmap was saved without error.
    QVERIFY(dialogs.events().empty());
}

// The sample table fills the chart on round axes that stay put while qb moves, and its
// congested branches keep the table's row order: sorted by flow, the 3-lane branch would
// leave its nose at capacity (2200, 44.5) and jump from (2120, 40.1) up to (2125, 49).
void TestSpeedFlowChart::defaultTableOnRoundAxes() {
    Sandbox sandbox;
    QDir().mkpath(Paths::tempFolder());
    Dialogs::Scripted dialogs;
    const SpeedFlowTableFile file = sampleTable();
    QVERIFY(file.ok());
    const SpeedFlowTable &t = *file.table;
    Form form;
    // The chart's QChartView child gives access to the QChart itself, which holds the QValueAxis
    // tick counts that Chart does not expose.
    const QChart *chart = form.Chart2->findChild<QChartView *>()->chart();
    const auto ticks = [chart](Qt::Orientation o) {
        return qobject_cast<const QValueAxis *>(chart->axes(o).constFirst())->tickCount();
    };
    // Here qb 2300 is over the 3-lane capacity of 2200, yet the axes stay at 0 to 2400 and 0 to
    // 120 with 5 ticks each, that is, steps of 600 and 30.
    for (const float qb : {0.0f, 1500.0f, 2300.0f}) {
        DrawSpeedFlowChart(*form.Chart2, *form.lab_overflow, form.kind, t.TableFlow(),
                           t.TableSpeed2(), t.TableSpeed3(), qb, 3, form.notice);
        QCOMPARE(form.Chart2->axisRange(Qt::Horizontal), std::make_pair(0.0, 2400.0));
        QCOMPARE(form.Chart2->axisRange(Qt::Vertical), std::make_pair(0.0, 120.0));
        QCOMPARE(ticks(Qt::Horizontal), 5);
        QCOMPARE(ticks(Qt::Vertical), 5);
    }
    const QPointF nose[] = {{2125, 49.0f}, {2200, 44.5f}, {2120, 40.1f}};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(form.point(1, i), nose[i]);
    QCOMPARE(form.point(4, 0), QPointF(2050, 42.0f));
    QVERIFY(dialogs.events().empty());
}

void TestSpeedFlowChart::qbLine_data() {
    QTest::addColumn<float>("qb");
    QTest::addColumn<float>("lanes");
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("over");

    // Over capacity, the line is mirrored about capacity. With 2 lanes (capacity 2050), qb 2100
    // gives 2 × 2050 − 2100 = 2000; with 3 lanes (capacity 2200), qb 2300 gives 2100; and 5000
    // gives −900.
    QTest::newRow("new window: 0, 1 lane") << 0.0f << 1.0f << 0.0 << false;
    QTest::newRow("2 lanes at capacity") << 2050.0f << 2.0f << 2050.0 << false;
    QTest::newRow("2 lanes over capacity") << 2100.0f << 2.0f << 2000.0 << true;
    QTest::newRow("2 lanes just over") << 2050.5f << 2.0f << 2049.5 << true;
    QTest::newRow("3 lanes at capacity") << 2200.0f << 3.0f << 2200.0 << false;
    QTest::newRow("3 lanes over capacity") << 2300.0f << 3.0f << 2100.0 << true;
    // Six lanes are checked against the 3-lane capacity, so 2100 counts as within capacity.
    QTest::newRow("6 lanes within 3-lane capacity") << 2100.0f << 6.0f << 2100.0 << false;
    QTest::newRow("fractional qb") << 1234.56f << 2.0f << double(1234.56f) << false;
    QTest::newRow("far beyond: 5000, 2 lanes") << 5000.0f << 2.0f << -900.0 << true;
}

void TestSpeedFlowChart::qbLine() {
    QFETCH(float, qb);
    QFETCH(float, lanes);
    QFETCH(double, x);
    QFETCH(bool, over);
    Sandbox sandbox;
    QDir().mkpath(Paths::tempFolder());
    Dialogs::Scripted dialogs;
    Form form;
    form.draw(Table(), qb, lanes);

    // The qb line is vertical, from y = 0 to 110, at the x given by the data row.
    QCOMPARE(form.count(10), 2);
    QCOMPARE(form.point(10, 0), QPointF(x, 0));
    QCOMPARE(form.point(10, 1), QPointF(x, 110));
    // The line colour (red over capacity, lime otherwise) is set on each point and on the series
    // as a whole.
    const QColor expected = over ? red : lime;
    QCOMPARE(form.color(10, 0), expected);
    QCOMPARE(form.color(10, 1), expected);
    QCOMPARE(form.Chart2->lineColor(seriesIndex(10)), expected);
    QCOMPARE(!form.lab_overflow->isHidden(), over);

    // The axes reach the line wherever it lies.
    const auto [minX, maxX] = form.Chart2->axisRange(Qt::Horizontal);
    QVERIFY2(minX <= x && x <= maxX, qPrintable(QStringLiteral("%1..%2").arg(minX).arg(maxX)));
    QVERIFY(form.Chart2->axisRange(Qt::Vertical).second >= 110);

    // The picture of the chart as drawn, in the temporary folder.
    const QImage bitmap(Paths::chartBitmap(), "BMP");
    // The saved bitmap has the chart's 239 × 237 size from its setup geometry.
    QCOMPARE(bitmap.size(), QSize(239, 237));
    QVERIFY(dialogs.events().empty());
}

void TestSpeedFlowChart::saveFailureIsReported_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("planning");
    QTest::addColumn<QString>("box");
    const QString zh =
        QStringLiteral("box:錯誤訊息視窗:檔案開啟發生錯誤！\n請關閉視窗後重新開啟！");
    QTest::newRow("Chinese operational") << false << false << zh;
    QTest::newRow("Chinese planning") << false << true << zh;
    QTest::newRow("English operational")
        << true << false << QStringLiteral("box:ERROR:Open File ERROR!\n Please Re-Open Frame!");
    QTest::newRow("English planning")
        << true << true << QStringLiteral("box:ERROR:Open File ERROR!\nPlease re-open frame!");
}

void TestSpeedFlowChart::saveFailureIsReported() {
    QFETCH(bool, english);
    QFETCH(bool, planning);
    QFETCH(QString, box);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    // Sandbox removes nothing itself here; the draw's save step must report the missing folder.
    Sandbox sandbox; // the temporary folder does not exist
    Dialogs::Scripted dialogs;
    Form form(planning ? Window::Planning : Window::Operational);
    form.draw(Table(), 2100, 2);

    // The system's reason follows on a line of its own.
    QCOMPARE(dialogs.log(), QStringList({QStringLiteral("beep:stop"),
                                         box + QLatin1Char('\n') + qt_error_string(ENOENT)}));
    // The first box shown uses the stop icon, which matches the stop beep logged before it.
    QCOMPARE(dialogs.boxes().front().icon, Dialogs::Icon::Stop);
    QVERIFY(!QFile::exists(Paths::chartBitmap()));
    // The chart on screen stays drawn.
    QCOMPARE(form.count(10), 2);
    QVERIFY(!form.lab_overflow->isHidden());
}

void TestSpeedFlowChart::screenShowsOnlyCurrentLines_data() {
    addEditionAndWindowRows();
}

// What the window system shows of the chart after each redraw, against a chart that was
// never drawn before: no piece of an earlier line may stay on screen.
void TestSpeedFlowChart::screenShowsOnlyCurrentLines() {
    QFETCH(bool, english);
    QFETCH(bool, planning);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    Sandbox sandbox;
    QDir().mkpath(Paths::tempFolder());
    Dialogs::Scripted dialogs;
    const SpeedFlowTableFile file = sampleTable();
    QVERIFY(file.ok());
    const SpeedFlowTable &t = *file.table;
    const Window kind = planning ? Window::Planning : Window::Operational;
    const auto drawn = [&t](Form &form, float qb, float lanes) {
        DrawSpeedFlowChart(*form.Chart2, *form.lab_overflow, form.kind, t.TableFlow(),
                           t.TableSpeed2(), t.TableSpeed3(), qb, lanes, form.notice);
    };
    Form form(kind);
    form.window.resize(260, 260);
    // The chart is drawn before it is shown, so its first exposure already carries lines that
    // later redraws must fully replace.
    drawn(form, 0, 1);
    form.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.window));

    // The user's path: 2 lanes, then flows that move the line within capacity and beyond it.
    const std::pair<float, float> draws[] = {
        {0, 2}, {833.3f, 2}, {2777.8f, 2}, {5000, 2}, {1500, 3}};
    // Each step redraws the long-lived form, then builds a fresh form of the same size drawn once
    // with the same values, to serve as the reference picture.
    for (const auto &[qb, lanes] : draws) {
        drawn(form, qb, lanes);
        Form fresh(kind);
        fresh.window.resize(form.window.size());
        drawn(fresh, qb, lanes);
        fresh.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh.window));
        // The fresh chart's first paint is the whole of it.
        QTRY_VERIFY_WITH_TIMEOUT(
            onScreen(fresh.window) ==
                fresh.window.grab().toImage().convertToFormat(QImage::Format_RGB32),
            PaintTimeout);
        // The reference is taken from the window system only after the fresh window has finished
        // painting.
        const QImage expected = onScreen(fresh.window);
        // The check is retried until the timeout, because the redrawn window's repaint may arrive
        // after the redraw call returns.
        QTRY_VERIFY2_WITH_TIMEOUT(onScreen(form.window) == expected,
                                  qPrintable(QStringLiteral("qb %1, %2 lanes").arg(qb).arg(lanes)),
                                  PaintTimeout);
    }
    // None of the draws may raise a dialog, including those beyond capacity.
    QVERIFY(dialogs.events().empty());
}

VANTORA_TEST_MAIN(TestSpeedFlowChart)
#include "tst_speedflowchart.moc"
