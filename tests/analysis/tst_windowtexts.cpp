// Texts of both analysis windows in both editions, as the created widgets show them: the
// mode text on the window's status line whole, and the captions of the data groups whole,
// broken between words only.
#include "analysis/operational/OperationalWindow.h"
#include "analysis/planning/PlanningWindow.h"
#include "support/AppFrame.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>
#include <QTextLayout>

namespace {

// Han characters count as word characters, because Chinese words run on without blanks between
// them.
bool isIdeograph(QChar c) {
    return c.script() == QChar::Script_Han;
}

bool isWordCharacter(QChar c) {
    return isIdeograph(c) || c.isLetterOrNumber();
}

// The lines a label shows its text in: as the label lays it out, wrapped at its width.
QStringList shownLines(const QLabel *label) {
    const QString text = label->text();
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    // Wraps at the width left inside the label's contents rectangle after both margins.
    const qreal width = label->contentsRect().width() - 2 * label->margin();
    QStringList lines;
    layout.beginLayout();
    // Each line is given the whole width, and its text is taken from the start and length that the
    // layout assigned to it.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
        // A line wider than the label, such as a single long word that cannot wrap, is marked so
        // the test can report it as cut.
        if (line.naturalTextWidth() > width)
            lines.last() += QStringLiteral(" [cut]");
    }
    layout.endLayout();
    return lines;
}

} // namespace

class TestWindowTexts : public QObject {
    Q_OBJECT
private slots:
    void modeTextShownWhole_data();
    void modeTextShownWhole();
    void groupLabelsBreakBetweenWords_data();
    void groupLabelsBreakBetweenWords();
};

// Two screen widths times two windows times two editions give eight rows.
void TestWindowTexts::modeTextShownWhole_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("planning");
    QTest::addColumn<int>("screenWidth");
    for (const int width : {1024, 1280})
        for (const bool planning : {false, true})
            for (const bool english : {false, true})
                QTest::addRow("%s, %s, %d", planning ? "planning" : "operational",
                              english ? "English" : "Chinese", width)
                    << english << planning << width;
}

void TestWindowTexts::modeTextShownWhole() {
    QFETCH(bool, english);
    QFETCH(bool, planning);
    QFETCH(int, screenWidth);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    AppFrame f;
    // The window must come up maximized, so the 1024 or 1280 pixel main window width sets how much
    // room the status line has.
    f.main->resize(screenWidth, 768);
    AnalysisForm *w = f.newAnalysisWindow(planning);
    QVERIFY(w);
    QVERIFY(w->isMaximized());
    // Panel 1 shows the mode text. Panel 0 must fit its own text and stay within 600 pixels.
    const QLabel *panel = w->child_SBarPanels[1];
    const QLabel *panel0 = w->child_SBarPanels[0];

    // The form's text, then manual and automatic mode.
    for (QAction *mode : {static_cast<QAction *>(nullptr), w->M_Manual, w->M_Auto}) {
        if (mode)
            mode->trigger();
        QTRY_VERIFY(w->child_SBar->isVisible());
        // Activating the layout makes the panel geometry current before it is measured.
        w->child_SBar->layout()->activate();
        const QString text = panel->text();
        const int needed = panel->fontMetrics().horizontalAdvance(text);
        QVERIFY2(needed <= panel->contentsRect().width(),
                 qPrintable(QStringLiteral("\"%1\" needs %2 pixels, has %3")
                                .arg(text)
                                .arg(needed)
                                .arg(panel->contentsRect().width())));
        // On the status line, whose right end the window shows.
        QVERIFY2(w->child_SBar->contentsRect().contains(panel->geometry()),
                 qPrintable(QStringLiteral("panel at %1..%2 of a status line %3 wide")
                                .arg(panel->x())
                                .arg(panel->geometry().right())
                                .arg(w->child_SBar->width())));
        // The status line itself must lie inside the window's rectangle.
        QVERIFY(
            w->rect().contains(QRect(w->child_SBar->mapTo(w, QPoint()), w->child_SBar->size())));
        QVERIFY(panel0->fontMetrics().horizontalAdvance(panel0->text()) <=
                panel0->contentsRect().width());
        QVERIFY(panel->width() >= 200);
        QVERIFY(panel0->width() <= 600);
    }
    // Where the window has room, panel 0 keeps its 600 pixels.
    if (screenWidth >= 1280)
        QCOMPARE(panel0->width(), 600);
}

void TestWindowTexts::groupLabelsBreakBetweenWords_data() {
    // The shared rows supply the english and planning columns fetched below.
    addEditionAndWindowRows();
}

void TestWindowTexts::groupLabelsBreakBetweenWords() {
    QFETCH(bool, english);
    QFETCH(bool, planning);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    AppFrame f;
    AnalysisForm *w = f.newAnalysisWindow(planning);
    QVERIFY(w);

    // checked counts the labels examined; more than 20 shows that the gbox_ search reached the
    // group labels.
    int checked = 0;
    for (const QGroupBox *group : w->findChildren<QGroupBox *>()) {
        if (!group->objectName().startsWith(QLatin1String("gbox_")))
            continue;
        for (const QLabel *label : group->findChildren<QLabel *>()) {
            // Empty labels and labels named lab_un are left out.
            if (label->text().isEmpty() || label->objectName() == QLatin1String("lab_un"))
                continue;
            ++checked;
            const QStringList lines = shownLines(label);
            const QString shown = lines.join(QLatin1Char('/'));
            QVERIFY2(!shown.contains(QLatin1String("[cut]")), qPrintable(shown));
            // A break between two characters of one word (Chinese words run without blanks).
            for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
                const QString &line = lines[i];
                const QString &next = lines[i + 1];
                // A break passes when either side is empty or is not a word character. "Free
                // /flow" passes because the line ends in a blank, while "Fre/eflow" fails.
                QVERIFY2(line.isEmpty() || next.isEmpty() || !isWordCharacter(line.back()) ||
                             !isWordCharacter(next.front()),
                         qPrintable(QStringLiteral("\"%1\" breaks inside a word").arg(shown)));
            }
            // A wrapping label needs the height its wrapped text takes at its current width; any
            // other label needs the height of its size hint.
            const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                 : label->sizeHint().height();
            QVERIFY2(needed <= label->height(),
                     qPrintable(QStringLiteral("\"%1\" needs %2 pixels, has %3")
                                    .arg(shown)
                                    .arg(needed)
                                    .arg(label->height())));
        }
    }
    QVERIFY(checked > 20);
}

VANTORA_TEST_MAIN(TestWindowTexts)
#include "tst_windowtexts.moc"
