// The project-data panel of both analysis windows in both editions: every label shows its
// whole text, and no control overlaps another or the panel's border.
#include "analysis/operational/OperationalWindow.h"
#include "analysis/planning/PlanningWindow.h"
#include "support/AppFrame.h"

#include <QLabel>

class TestProjectDataPanel : public QObject {
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
};

void TestProjectDataPanel::layout_data() {
    // Supplies the english and planning columns that layout() fetches, one row per edition and
    // window pair.
    addEditionAndWindowRows();
}

void TestProjectDataPanel::layout() {
    QFETCH(bool, english);
    QFETCH(bool, planning);
    EditionScope edition(english ? Edition::English : Edition::Chinese);
    AppFrame f;
    // A null result fails the test at once instead of crashing on panel_basdata.
    AnalysisForm *w = f.newAnalysisWindow(planning);
    QVERIFY(w);
    const QWidget *panel = w->panel_basdata;
    const QRect inside = panel->contentsRect();
    // Only direct children are collected, so widgets nested inside a child container are not
    // checked against each other; the size check guards against an empty or unbuilt panel.
    const QList<QWidget *> children = panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QVERIFY(children.size() > 10);
    // Labels are reported by their text, and other controls by their object name, so a failure
    // message points at the widget concerned.
    auto name = [](const QWidget *c) {
        if (auto *label = qobject_cast<const QLabel *>(c))
            return label->text();
        return c->objectName();
    };
    // Starting j at i + 1 checks each pair once: 12 children give 66 overlap checks.
    for (qsizetype i = 0; i < children.size(); ++i) {
        const QWidget *c = children[i];
        QVERIFY2(inside.contains(c->geometry()), qPrintable(name(c) + " leaves the panel"));
        for (qsizetype j = i + 1; j < children.size(); ++j)
            QVERIFY2(!c->geometry().intersects(children[j]->geometry()),
                     qPrintable(name(c) + " overlaps " + name(children[j])));
        if (auto *label = qobject_cast<const QLabel *>(c)) {
            // A word-wrapped label needs the height it takes at its current width; any other label
            // needs its size hint's height.
            const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                 : label->sizeHint().height();
            QVERIFY2(needed <= label->height(),
                     qPrintable(QStringLiteral("%1 needs %2 pixels, has %3")
                                    .arg(name(c))
                                    .arg(needed)
                                    .arg(label->height())));
        }
    }
}

VANTORA_TEST_MAIN(TestProjectDataPanel)
#include "tst_projectdatapanel.moc"
