// The main window's Edit, Window and View commands, and the clipboard commands that clicks
// in the analysis window's fields set.
#include "analysis/operational/OperationalWindow.h"
#include "analysis/planning/PlanningWindow.h"
#include "app/About.h"
#include "app/AnalysisTypeDialog.h"
#include "app/MainWindow.h"
#include "app/MdiTiling.h"
#include "app/StatusLine.h"
#include "platform/Dialogs.h"
#include "platform/DisplayMode.h"
#include "platform/Edit.h"
#include "platform/FileDialogs.h"
#include "platform/HtmlHelp.h"
#include "platform/Shell.h"
#include "platform/WebBrowser.h"
#include "support/AppFrame.h"
#include "support/TestSupport.h"
#include "support/UserInput.h"

#include <QAction>
#include <QClipboard>
#include <QDateEdit>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {

struct Frame : AppFrame {
    Frame() {
        // Focus and the clipboard rule need an active window.
        main->activateWindow();
        if (!QTest::qWaitForWindowActive(main.get()))
            qFatal("main window not active");
    }
    TChiForm *newWindow() {
        ChoForm->btn_okClick();
        return qobject_cast<TChiForm *>(main->ActiveMDIChild());
    }
    bool cutCopy() const {
        const bool on = main->EditCutItem->isEnabled();
        if (main->EditCopyItem->isEnabled() != on || main->sbtn_cut->isEnabled() != on ||
            main->sbtn_copy->isEnabled() != on)
            qFatal("cut and copy out of step");
        return on;
    }
    bool paste() const {
        const bool on = main->EditPasteItem->isEnabled();
        if (main->sbtn_paste->isEnabled() != on)
            qFatal("paste item and button out of step");
        return on;
    }
    void setCommands(bool on) const {
        main->SetCutCommand(on);
        main->SetCopyCommand(on);
        main->SetPasteCommand(on);
    }
};

QPoint inside(const Edit *e, int x) {
    return QPoint(x, e->height() / 2);
}

} // namespace

class TestEditCommands : public QObject {
    Q_OBJECT
private slots:
    void planningWindowAddsItsFields();
    void undoRestoresTypingInEveryField();
    void cutCopyPasteActOnFocusedField();
    void shortcutsGoThroughCommands();
    void clicksSetClipboardCommands();
    void releaseWithoutFocus();
    void inputMethodHints();
    void viewCommandsHideBars();
    void tileGrid();
    void windowCommandsArrangeChildren();
    void cascadeSteps();
    void cascadeKeepsAnalysisWindowsInside();
};

void TestEditCommands::undoRestoresTypingInEveryField() {
    Frame f;
    TChiForm *w = f.newWindow();
    Frame::type(w->edt_flow, QStringLiteral("1000"));
    pressKey(Qt::Key_Return);
    const QString derived = w->edt_p15flow->text();
    QVERIFY(derived != QStringLiteral("0"));
    Frame::type(w->edt_anaman, QStringLiteral("Lin"));
    QVERIFY(f.main->EditUndoItem->isEnabled() && f.main->sbtn_undo->isEnabled());

    f.main->EditUndoItem->trigger();

    QCOMPARE(w->edt_anaman->text(), QString());
    QCOMPARE(w->edt_flow->text(), QStringLiteral("0"));
    QCOMPARE(w->edt_p15flow->text(), derived);
    QCOMPARE(w->edt_PHF->text(), QStringLiteral("0.9"));
    QVERIFY(!f.main->EditUndoItem->isEnabled() && !f.main->sbtn_undo->isEnabled());
    // The window stays marked and can still be saved.
    QCOMPARE(w->Tag, 1);
    QVERIFY(f.main->FileSaveItem->isEnabled());

    // Without an analysis window the command does nothing.
    auto *other = new QMdiSubWindow;
    other->setAttribute(Qt::WA_DeleteOnClose);
    f.main->AddChild(other);
    f.main->mdiArea()->setActiveSubWindow(other);
    f.main->SetUndoCommand(true);
    f.main->EditUndo();
    QVERIFY(f.main->EditUndoItem->isEnabled());
}

void TestEditCommands::planningWindowAddsItsFields() {
    Frame f;
    TChiForm1 *w = f.newPlanning();
    const QString k = w->edt_K->text();
    Frame::type(w->edt_K, QStringLiteral("0.1"));
    f.main->SetUndoCommand(true);
    f.main->EditUndo();
    QCOMPARE(w->edt_K->text(), k);

    w->edt_adt->setFocus();
    w->edt_adt->selectAll();
    QApplication::clipboard()->clear();
    f.main->SetCopyCommand(true);
    f.main->EditCopy();
    QCOMPARE(QApplication::clipboard()->text(), w->edt_adt->text());

    f.main->SetCutCommand(false);
    f.main->SetCopyCommand(false);
    w->edt_D->setFocus();
    w->edt_D->selectAll();
    w->edt_DMouseUp();
    QVERIFY(f.cutCopy());
}

void TestEditCommands::cutCopyPasteActOnFocusedField() {
    Frame f;
    TChiForm *w = f.newWindow();
    QClipboard *clip = QApplication::clipboard();
    w->edt_compan->setText(QStringLiteral("Agency"));
    w->edt_compan->setFocus();
    w->edt_compan->setSelection(0, 3);

    f.main->EditCopy();
    QCOMPARE(clip->text(), QStringLiteral("Age"));
    clip->clear();
    f.main->EditCut();
    QCOMPARE(clip->text(), QStringLiteral("Age"));
    QCOMPARE(w->edt_compan->text(), QStringLiteral("ncy"));
    QVERIFY(w->edt_compan->Modified());

    // Paste replaces the selection at the caret and switches Cut and Copy off.
    f.setCommands(true);
    clip->setText(QStringLiteral("12"));
    w->edt_PHF->setFocus();
    w->edt_PHF->setSelection(2, 1);
    f.main->EditPaste();
    QCOMPARE(w->edt_PHF->text(), QStringLiteral("0.12"));
    QVERIFY(!f.cutCopy());
    QVERIFY(f.paste());

    // Focus outside the listed fields: nothing is cut, copied or pasted; Paste still
    // switches Cut and Copy off.
    w->DateTimePicker->setFocus();
    const QString date = w->DateTimePicker->text();
    f.setCommands(true);
    clip->setText(QStringLiteral("7"));
    f.main->EditCopy();
    f.main->EditCut();
    QCOMPARE(clip->text(), QStringLiteral("7"));
    f.main->EditPaste();
    QCOMPARE(w->DateTimePicker->text(), date);
    QVERIFY(!f.cutCopy());
    for (Edit *e : w->editFields())
        QVERIFY2(!e->text().contains(QLatin1Char('7')), qPrintable(e->objectName()));

    // With no child window the commands do nothing at all.
    f.dialogs.answer(Dialogs::Answer::No);
    w->close();
    QTRY_COMPARE(f.main->MDIChildCount(), 0);
    f.setCommands(true);
    f.main->EditPaste();
    QVERIFY(f.cutCopy());
}

void TestEditCommands::shortcutsGoThroughCommands() {
    Frame f;
    TChiForm *w = f.newWindow();
    QClipboard *clip = QApplication::clipboard();
    clip->setText(QStringLiteral("5"));
    Edit *e = w->edt_carrate;
    QCOMPARE(focusAsUser(e), e);
    e->selectAll();
    f.setCommands(true);
    // Ctrl+V is the Paste command: one paste, and Cut and Copy off.
    pressKey(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e->text(), QStringLiteral("5"));
    QVERIFY(!f.cutCopy());

    // A disabled command leaves the key to the field, so a keyboard copy is never lost.
    e->setText(QStringLiteral("42"));
    QCOMPARE(focusAsUser(e), e);
    e->selectAll();
    pressKey(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clip->text(), QStringLiteral("42"));
}

void TestEditCommands::clicksSetClipboardCommands() {
    Frame f;
    TChiForm *w = f.newWindow();
    QClipboard *clip = QApplication::clipboard();
    for (Edit *e : {w->edt_anaman, w->edt_flow}) {
        const QByteArray name = e->objectName().toLatin1();
        e->setText(QStringLiteral("1234"));
        // A click that only places the caret, with text on the clipboard.
        clip->setText(QStringLiteral("x"));
        f.setCommands(false);
        f.main->SetCutCommand(true);
        f.main->SetCopyCommand(true);
        QTest::mouseClick(e, Qt::LeftButton, {}, inside(e, 4));
        QVERIFY2(f.paste() && !f.cutCopy(), name);

        // A drag selection enables Cut and Copy.
        QTest::mousePress(e, Qt::LeftButton, {}, inside(e, 2));
        QTest::mouseMove(e, inside(e, e->width() - 4));
        QTest::mouseRelease(e, Qt::LeftButton, {}, inside(e, e->width() - 4));
        QVERIFY2(e->hasSelectedText(), name);
        QVERIFY2(f.cutCopy(), name);

        // Keyboard selection leaves the commands as the last click left them.
        QTest::mouseClick(e, Qt::LeftButton, {}, inside(e, 4));
        pressKey(Qt::Key_End, Qt::ShiftModifier);
        QVERIFY2(e->hasSelectedText() && !f.cutCopy(), name);

        // A clipboard without text (a picture) switches Paste off.
        auto *picture = new QMimeData;
        picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
        clip->setMimeData(picture);
        QTest::mouseClick(e, Qt::LeftButton, {}, inside(e, 4));
        QVERIFY2(!f.paste(), name);
        clip->clear();
        f.main->SetPasteCommand(true);
        QTest::mouseClick(e, Qt::LeftButton, {}, inside(e, 4));
        QVERIFY2(!f.paste(), name);
    }

    // Clicking the date picker changes nothing.
    f.setCommands(true);
    QTest::mouseClick(w->DateTimePicker, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(f.paste() && f.cutCopy());
}

void TestEditCommands::releaseWithoutFocus() {
    Frame f;
    TChiForm *w = f.newWindow();
    QApplication::clipboard()->setText(QStringLiteral("x"));
    w->edt_lannum->setFocus();
    w->edt_width->selectAll();
    w->edt_anaman->setText(QStringLiteral("abc"));
    w->edt_anaman->selectAll();

    // A numeric field without the focus ignores a released button.
    f.setCommands(false);
    QTest::mouseRelease(w->edt_width, Qt::MiddleButton, {}, inside(w->edt_width, 4));
    QVERIFY(!f.paste() && !f.cutCopy());
    // A descriptive field only needs to be able to take the focus.
    QTest::mouseRelease(w->edt_anaman, Qt::MiddleButton, {}, inside(w->edt_anaman, 4));
    QVERIFY(f.paste() && f.cutCopy());
    QVERIFY(w->edt_lannum->hasFocus());

    // Hidden with the project data, it cannot.
    w->btn_hideClick();
    f.setCommands(false);
    w->UpdateClipboardCommands(w->edt_anaman);
    QVERIFY(!f.paste() && !f.cutCopy());
}

void TestEditCommands::inputMethodHints() {
    for (const Edition edition : {Edition::Chinese, Edition::English}) {
        EditionScope scope(edition);
        Frame f;
        TChiForm *w = f.newWindow();
        const bool chinese = edition == Edition::Chinese;
        const auto descriptiveFields = w->descriptiveFields();
        for (Edit *e : w->editFields()) {
            const bool descriptive =
                std::count(descriptiveFields.cbegin(), descriptiveFields.cend(), e) == 1;
            const bool latin = !descriptive && (e != w->edt_shoulder || chinese);
            QTest::mouseClick(e, Qt::LeftButton, {}, inside(e, 4));
            QTest::mouseClick(e, Qt::LeftButton, {}, inside(e, 4));
            QCOMPARE(e->inputMethodHints(), latin ? Qt::ImhPreferLatin : Qt::ImhNone);
            QVERIFY(e->testAttribute(Qt::WA_InputMethodEnabled));
        }
    }
}

void TestEditCommands::viewCommandsHideBars() {
    Frame f;
    auto *bar = qobject_cast<QToolBar *>(f.main->SpeedBar->parentWidget());
    QVERIFY(f.main->ProgressBar->isVisible() && f.main->ViewStatusbar->isChecked());

    // From the menu (which ticks the item itself) and directly.
    f.main->ViewStatusbar->trigger();
    QVERIFY(!f.main->StatusLine->isVisible() && !f.main->ProgressBar->isVisible());
    QVERIFY(!f.main->ViewStatusbar->isChecked());
    f.main->ViewStatusbarClick();
    QVERIFY(f.main->StatusLine->isVisible() && f.main->ProgressBar->isVisible());
    QVERIFY(f.main->ViewStatusbar->isChecked());

    f.main->ViewToolbar->trigger();
    QVERIFY(!bar->isVisible() && !f.main->SpeedBar->isEnabled());
    QVERIFY(!f.main->ViewToolbar->isChecked());
    f.main->ViewToolbarClick();
    QVERIFY(bar->isVisible() && f.main->SpeedBar->isEnabled());
    QVERIFY(f.main->ViewToolbar->isChecked());
}

void TestEditCommands::tileGrid() {
    using MdiTiling::TileMode;
    const QRect area(0, 0, 600, 400);
    // Five windows: two columns (rows), the last one taking the three left over.
    QCOMPARE(MdiTiling::tile(5, area, TileMode::Vertical), (QList<QRect>{{0, 0, 300, 200},
                                                                         {0, 200, 300, 200},
                                                                         {300, 0, 300, 133},
                                                                         {300, 133, 300, 133},
                                                                         {300, 266, 300, 133}}));
    QCOMPARE(MdiTiling::tile(2, area, TileMode::Horizontal),
             (QList<QRect>{{0, 0, 600, 200}, {0, 200, 600, 200}}));
    QCOMPARE(MdiTiling::tile(5, area, TileMode::Horizontal).at(4), QRect(400, 200, 200, 200));
    QVERIFY(MdiTiling::tile(0, area, TileMode::Vertical).isEmpty());
    // Icons run along the bottom and continue in a row above.
    QCOMPARE(MdiTiling::arrangeIcons({{250, 30}, {250, 30}, {250, 30}}, area),
             (QList<QPoint>{{0, 370}, {250, 370}, {0, 340}}));
}

void TestEditCommands::windowCommandsArrangeChildren() {
    Frame f;
    // Any kind of child window takes part.
    QList<QMdiSubWindow *> children;
    for (int i = 0; i < 3; ++i) {
        auto *child = new QMdiSubWindow;
        child->setAttribute(Qt::WA_DeleteOnClose);
        child->resize(200, 150);
        f.main->AddChild(child);
        children << child;
    }
    children.front()->showMaximized();
    // As a browser window does: the window commands are on.
    f.main->SetDocumentCommands(true);
    const QRect area = f.main->mdiArea()->viewport()->rect();

    f.main->sbtn_title->click();
    QCOMPARE(f.main->TileMode, MdiTiling::TileMode::Vertical);
    QSet<int> lefts;
    for (QMdiSubWindow *c : children) {
        QVERIFY(!c->isMaximized());
        QCOMPARE(c->y(), 0);
        QCOMPARE(c->height(), area.height());
        QCOMPARE(c->width(), area.width() / 3);
        lefts << c->x();
    }
    QCOMPARE(lefts.size(), 3);

    f.main->WindowTitleHor->trigger();
    QCOMPARE(f.main->TileMode, MdiTiling::TileMode::Horizontal);
    for (QMdiSubWindow *c : children) {
        QCOMPARE(c->x(), 0);
        QCOMPARE(c->width(), area.width());
    }

    f.main->sbtn_caste->click();
    QList<QMdiSubWindow *> byLeft = children;
    std::sort(byLeft.begin(), byLeft.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
    QVERIFY(byLeft[0]->x() < byLeft[1]->x() && byLeft[1]->x() < byLeft[2]->x());
    QVERIFY(byLeft[0]->y() < byLeft[1]->y() && byLeft[1]->y() < byLeft[2]->y());

    // Minimised windows dragged away come back to the bottom row; tiling leaves them room.
    children[0]->showMinimized();
    children[1]->showMinimized();
    children[0]->move(300, 20);
    children[1]->move(40, 60);
    f.main->sbtn_arrange->click();
    QCOMPARE(children[0]->pos(), QPoint(0, area.height() - children[0]->height()));
    QCOMPARE(children[1]->pos(),
             QPoint(children[0]->width(), area.height() - children[1]->height()));
    f.main->WindowTitleVerClick();
    QCOMPARE(children[2]->geometry(),
             QRect(0, 0, area.width(), area.height() - children[0]->height()));
}

void TestEditCommands::cascadeSteps() {
    // A 600 x 400 area holds six steps of 20: each window is six steps smaller than the area.
    const QRect area(0, 0, 600, 400);
    const QList<QRect> three = MdiTiling::cascade(3, area, 20);
    QCOMPARE(three, (QList<QRect>{{0, 0, 480, 280}, {20, 20, 480, 280}, {40, 40, 480, 280}}));
    // The eighth window starts again at the top-left corner; every window stays inside.
    const QList<QRect> eight = MdiTiling::cascade(8, area.translated(5, 7), 20);
    QCOMPARE(eight.at(6), QRect(125, 127, 480, 280));
    QCOMPARE(eight.at(7), QRect(5, 7, 480, 280));
    for (const QRect &r : eight)
        QVERIFY(area.translated(5, 7).contains(r));
    // An area lower than three steps: one place, the whole area.
    QCOMPARE(MdiTiling::cascade(2, QRect(0, 0, 300, 50), 20),
             (QList<QRect>{{0, 0, 300, 50}, {0, 0, 300, 50}}));
    QVERIFY(MdiTiling::cascade(0, area, 20).isEmpty());
}

void TestEditCommands::cascadeKeepsAnalysisWindowsInside() {
    Frame f;
    f.main->showMaximized();
    const QList<QMdiSubWindow *> windows{f.newOperational(), f.newPlanning(), f.newOperational()};
    QMdiSubWindow *front = f.main->mdiArea()->activeSubWindow();
    QCOMPARE(front, windows.back());
    QVERIFY(front->isMaximized());

    f.main->sbtn_caste->click();
    const QRect area = f.main->mdiArea()->viewport()->rect();
    QVERIFY2(area.contains(front->geometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5x%6")
                            .arg(front->x())
                            .arg(front->y())
                            .arg(front->width())
                            .arg(front->height())
                            .arg(area.width())
                            .arg(area.height())));
    // The title bars step down from the back window to the front one, which stays in front.
    const int step = front->contentsMargins().top();
    QVERIFY(step > 0);
    for (int i = 0; i < 3; ++i) {
        const QMdiSubWindow *child = windows[i];
        QVERIFY(!child->isMaximized());
        QCOMPARE(child->pos(), QPoint(i * step, i * step));
        QCOMPARE(child->size(), front->size());
    }
    QCOMPARE(f.main->mdiArea()->activeSubWindow(), front);
}

VANTORA_TEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
