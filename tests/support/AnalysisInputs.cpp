/*
 * Test helpers for the analysis windows' input tests. watch sets the results label to "?" and
 * deletes the report file; computed and reportWritten then report whether anything changed either
 * mark since that reset. leave and retype move focus and press keys the way a user would.
 * addFieldRows builds the data table and checkFieldReachesItsRule runs one of its rows against a
 * new window. Inside the check, watch is called again before each action whose effects are
 * inspected, because the marks only say what happened since the last reset.
 */
#include "support/AnalysisInputs.h"

#include "analysis/AnalysisForm.h"
#include "platform/Edit.h"
#include "support/AppFrame.h"
#include "support/UserInput.h"

#include <QFile>
#include <QLabel>
#include <QTest>

namespace AnalysisInputs {

void watch(const AnalysisForm *w) {
    w->lab_avsshow->setText(QStringLiteral("?"));
    QFile::remove(w->ReportPath);
}

bool computed(const AnalysisForm *w) {
    return w->lab_avsshow->text() != QLatin1String("?");
}

bool reportWritten(const AnalysisForm *w) {
    return QFile::exists(w->ReportPath);
}

// Focus moves to edt_compan when leaving edt_anaman, and to edt_anaman from any other field, so
// the target is never the field being left.
void leave(const AnalysisForm *w, const Edit *from) {
    QWidget *other = from == w->edt_anaman ? static_cast<QWidget *>(w->edt_compan)
                                           : static_cast<QWidget *>(w->edt_anaman);
    other->setFocus(Qt::TabFocusReason);
}

void retype(Edit *e, const QString &text) {
    QCOMPARE(focusAsUser(e), e);
    QVERIFY(e->hasFocus());
    // With the whole text selected, typed keys replace it, and a single Backspace clears it when
    // the new text is empty.
    e->selectAll();
    if (text.isEmpty())
        pressKey(Qt::Key_Backspace);
    else
        typeKeys(text);
    QVERIFY(e->Modified());
}

void addFieldRows(std::span<const FieldRow> numericRows) {
    // Project data is never refused: the "x" typed into a field stays.
    static const FieldRow projectData[] = {
        {"edt_anaman", 10005, 30007, "", "", "x"},
        {"edt_compan", 10005, 30008, "", "", "x"},
        {"edt_jurisdict", 10005, 30009, "", "", "x"},
        {"edt_anatime", 10005, 30010, "", "", "x"},
        {"edt_FD", 10005, 30011, "", "", "x"},
        {"edt_OD", 10005, 30012, "", "", "x"},
        {"edt_anayear", 10005, 30014, "", "", "x"},
        {"edt_prodescript", 10005, 30015, "", "", "x"},
    };
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("help");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("restored");
    // Rows run Chinese first, then English; within each edition the numeric rows come before the
    // project-data rows. For example, row "en edt_anaman" gets help 30007, an empty message and
    // restored "x", and the empty message is what marks it as project data.
    for (const bool english : {false, true})
        for (const auto rows : {numericRows, std::span<const FieldRow>(projectData)})
            for (const FieldRow &r : rows)
                QTest::addRow("%s %s", english ? "en" : "zh", r.field)
                    << english << QString::fromLatin1(r.field) << (english ? r.enHelp : r.zhHelp)
                    << QString::fromUtf8(english ? r.en : r.zh) << QString::fromLatin1(r.restored);
}

void checkFieldReachesItsRule(AppFrame &frame, AnalysisForm *w) {
    QFETCH(bool, english);
    QFETCH(QString, field);
    QFETCH(int, help);
    QFETCH(QString, message);
    QFETCH(QString, restored);
    Edit *e = w->findChild<Edit *>(field);
    QVERIFY(e);
    const QString before = e->text();

    // Unchanged: Enter and leaving do nothing; F1 still opens the field's help.
    QCOMPARE(focusAsUser(e), e);
    watch(w);
    pressKey(Qt::Key_Return);
    leave(w, e);
    QCOMPARE(frame.dialogs.log(), QStringList());
    QCOMPARE(w->Tag, 0);
    QVERIFY(!computed(w) && !reportWritten(w));
    QCOMPARE(e->text(), before);
    QCOMPARE(focusAsUser(e), e); // back in the field
    pressKey(Qt::Key_F1);
    // A help id of 0 expects no help call at all; any other id expects exactly one "context:<id>"
    // record.
    QCOMPARE(frame.help.calls,
             help ? QStringList(QStringLiteral("context:%1").arg(help)) : QStringList());

    // Changed (a numeric field emptied), then left: the exit commits as Enter does.
    retype(e, message.isEmpty() ? QStringLiteral("x") : QString());
    watch(w);
    leave(w, e);
    // Tag stays 0 on the unchanged pass and must be 1 after the changed exit; that is how the
    // check tells that the exit committed.
    QCOMPARE(w->Tag, 1);
    if (message.isEmpty()) { // project data: the report is rewritten, nothing computed
        QCOMPARE(frame.dialogs.log(), QStringList());
        QVERIFY(reportWritten(w) && !computed(w));
    } else {
        // The warning box caption follows the row's edition.
        const QString caption =
            english ? QStringLiteral("Warning") : QStringLiteral("警告訊息視窗");
        QCOMPARE(frame.dialogs.log(),
                 QStringList({QStringLiteral("beep:exclamation"),
                              QStringLiteral("box:%1:%2").arg(caption, message)}));
    }
    // For project data, restored is the typed "x"; for a numeric field it is the text the window
    // puts back after the warning.
    QCOMPARE(e->text(), restored);
}

} // namespace AnalysisInputs
