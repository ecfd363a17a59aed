#include "app/About.h"
#include "app/AnalysisTypeDialog.h"
#include "app/StartDialog.h"
#include "comparison/CompareDialog.h"
#include "support/AppFrame.h"

#include <QScreen>

// Borders and places of the modal dialogs: the fixed dialogs show only a close button and
// come up in the middle of the screen, wherever the main window stands.
class TestDialogPlacement : public QObject {
    Q_OBJECT
private slots:
    void fixedDialogs_data();
    void fixedDialogs();
    void compareDialogStaysOnScreen();
};

namespace {

QRect workArea(const QWidget *w) {
    return w->screen()->availableGeometry();
}

// Shows a dialog without its modal loop and waits until it is on the screen.
void showNonModal(QWidget *dialog) {
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
}

} // namespace

void TestDialogPlacement::fixedDialogs_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("client");
    QTest::newRow("start") << "StartForm" << QSize(368, 220);
    QTest::newRow("analysis type") << "ChoForm" << QSize(273, 211);
    QTest::newRow("about") << "AboutBox" << QSize(499, 275);
}

void TestDialogPlacement::fixedDialogs() {
    QFETCH(QString, name);
    QFETCH(QSize, client);
    AppFrame f;
    // The main window covers only the screen's top-left part, as before a window manager
    // has maximised it.
    f.main->setGeometry(0, 0, 500, 350);
    auto *start = new TStartForm(f.main.get());
    QDialog *dialogs[] = {start, ChoForm, AboutBox};
    QDialog *dialog = *std::find_if(std::begin(dialogs), std::end(dialogs),
                                    [&](QDialog *d) { return d->objectName() == name; });

    const Qt::WindowFlags flags = dialog->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlags(Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                       Qt::WindowContextHelpButtonHint)));
    QCOMPARE(dialog->minimumSize(), client);
    QCOMPARE(dialog->maximumSize(), client);

    for (int showing = 0; showing < 2; ++showing) {
        showNonModal(dialog);
        QVERIFY2(qAbs(dialog->frameGeometry().center().x() - workArea(dialog).center().x()) <= 1 &&
                     qAbs(dialog->frameGeometry().center().y() - workArea(dialog).center().y()) <=
                         1,
                 qPrintable(QStringLiteral("showing %1 at %2,%3")
                                .arg(showing)
                                .arg(dialog->x())
                                .arg(dialog->y())));
        dialog->hide();
        f.main->move(40, 30);
    }
}

void TestDialogPlacement::compareDialogStaysOnScreen() {
    AppFrame f;
    TCompareForm form;
    showNonModal(&form);
    const QRect screen = workArea(&form);
    const QRect frame = form.frameGeometry();
    // At its own place where it fits; otherwise moved in so that its title bar and close
    // box can be reached.
    QCOMPARE(frame.left(), qMax(screen.left(), qMin(438, screen.right() + 1 - frame.width())));
    QCOMPARE(frame.top(), qMax(screen.top(), qMin(233, screen.bottom() + 1 - frame.height())));
    QVERIFY(screen.contains(frame.topLeft()));
    if (frame.width() <= screen.width())
        QVERIFY(screen.contains(frame.topRight()));
}

VANTORA_TEST_MAIN(TestDialogPlacement)
#include "tst_dialogplacement.moc"
