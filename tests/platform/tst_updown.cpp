/*
 * Tests UpDown, a stepping control: a click moves its position by one inside [min, max], emits
 * clicked with the button only when the position moved, and otherwise leaves everything unchanged.
 * Range setters clamp the position. The two arrow children click their buttons and take no focus.
 * With an associated Edit, the control writes the position into the edit as text and reads the
 * position back from the edit's text. An edit that is destroyed first stops being the associate
 * without breaking later clicks.
 */
#include "platform/Edit.h"
#include "platform/UpDown.h"

#include "support/TestSupport.h"

#include <QSignalSpy>
#include <QToolButton>

// Registers the enum with Qt's meta-type system so it can be a data column and can be read out of
// QSignalSpy arguments with value<>.
Q_DECLARE_METATYPE(UpDown::Button)

class TestUpDown : public QObject {
    Q_OBJECT
private slots:
    void click_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("start");
        QTest::addColumn<UpDown::Button>("button");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("clicked");
        const auto up = UpDown::Button::Up;
        const auto down = UpDown::Button::Down;
        // Plain steps: 1 goes up to 2, and 90 goes down to 89; each emits one clicked.
        QTest::newRow("up") << 1 << 6 << 1 << up << 2 << true;
        QTest::newRow("down") << 25 << 100 << 90 << down << 89 << true;
        QTest::newRow("up to the top") << 25 << 100 << 99 << up << 100 << true;
        // At max 100, Up leaves 100 and emits nothing; a click counts only when the position
        // changes.
        QTest::newRow("up at the top stays") << 25 << 100 << 100 << up << 100 << false;
        QTest::newRow("down at the bottom stays") << 0 << 375 << 0 << down << 0 << false;
        // The floor is min and not zero: with min 350, Down at 350 stays at 350 and emits nothing.
        QTest::newRow("down at a bottom above zero") << 350 << 375 << 350 << down << 350 << false;
    }
    void click() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, start);
        QFETCH(UpDown::Button, button);
        QFETCH(int, after);
        QFETCH(bool, clicked);
        UpDown ud;
        ud.setMin(min);
        ud.setMax(max);
        ud.setPosition(start);
        QSignalSpy spy(&ud, &UpDown::clicked);
        ud.click(button);
        QCOMPARE(ud.Position(), after);
        QCOMPARE(spy.count(), clicked ? 1 : 0);
        // The signal's first argument is the button that was clicked.
        if (clicked)
            QCOMPARE(spy.at(0).at(0).value<UpDown::Button>(), button);
    }

    void rangeAndPositionClamp() {
        UpDown ud;
        ud.setMin(10);
        ud.setMax(100);
        // A default position below the new range is raised to min, here 10.
        QCOMPARE(ud.Position(), 10);
        ud.setPosition(150);
        QCOMPARE(ud.Position(), 100);
        ud.setPosition(-3);
        QCOMPARE(ud.Position(), 10);
        ud.setPosition(15);
        // Lowering max below the position pulls the position down with it: 15 becomes 12.
        ud.setMax(12);
        QCOMPARE(ud.Position(), 12);
    }

    void arrowsClickTheirButton() {
        UpDown ud;
        ud.setMin(0);
        ud.setMax(10);
        ud.setPosition(5);
        // The control gets a size and is shown so that the arrows have geometry that a mouse click
        // can hit.
        ud.resize(17, 30);
        ud.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ud));
        QSignalSpy spy(&ud, &UpDown::clicked);
        const QList<QToolButton *> arrows = ud.findChildren<QToolButton *>();
        QCOMPARE(arrows.size(), 2);
        for (QToolButton *arrow : arrows) {
            // Each arrow must take no keyboard focus; then it is clicked once.
            QCOMPARE(arrow->focusPolicy(), Qt::NoFocus);
            QTest::mouseClick(arrow, Qt::LeftButton);
        }
        QCOMPARE(spy.count(), 2);
        // The order of findChildren is not relied on; the expected first button comes from the
        // first arrow's type.
        const bool upFirst = arrows.at(0)->arrowType() == Qt::UpArrow;
        QCOMPARE(spy.at(0).at(0).value<UpDown::Button>(),
                 upFirst ? UpDown::Button::Up : UpDown::Button::Down);
        // One Up and one Down from 5 bring the position back to 5.
        QCOMPARE(ud.Position(), 5);
    }

    void associatedEditShowsThePosition() {
        UpDown ud;
        Edit edit;
        ud.setMin(1);
        ud.setMax(6);
        ud.setPosition(1);
        ud.setAssociate(&edit);
        // Setting the associate writes the current position into the edit at once.
        QCOMPARE(edit.text(), QStringLiteral("1"));

        // The text is written before the click handler runs, as a program write.
        QString seen;
        connect(&ud, &UpDown::clicked, &ud, [&] {
            // The handler records the text, the position and the Modified flag during the click;
            // "2/2/0" means the edit already shows 2 and is not marked as modified.
            seen =
                QStringLiteral("%1/%2/%3").arg(edit.text()).arg(ud.Position()).arg(edit.Modified());
        });
        ud.click(UpDown::Button::Up);
        QCOMPARE(seen, QStringLiteral("2/2/0"));
    }

    void associatedEditTextIsThePosition_data() {
        QTest::addColumn<QString>("text"); // what the user left in the field
        QTest::addColumn<UpDown::Button>("button");
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("clicked");
        const auto up = UpDown::Button::Up;
        const auto down = UpDown::Button::Down;
        QTest::newRow("committed 4, up") << "4" << up << 4 << "5" << true;
        QTest::newRow("committed 4, down") << "4" << down << 4 << "3" << true;
        QTest::newRow("6 at the top") << "6" << up << 6 << "6" << false;
        // "9" is above max 6, so the position stays at the last one, 2, and Up gives 3.
        QTest::newRow("out of range: from the last position") << "9" << up << 2 << "3" << true;
        // "x" holds no number, so the position falls back to 2, and Down gives 1.
        QTest::newRow("no number: from the last position") << "x" << down << 2 << "1" << true;
        // Empty reads as 0, which is below min 1, so the position falls back to 2 as well.
        QTest::newRow("empty is 0, below the range") << "" << up << 2 << "3" << true;
    }
    void associatedEditTextIsThePosition() {
        QFETCH(QString, text);
        QFETCH(UpDown::Button, button);
        QFETCH(int, before);
        QFETCH(QString, after);
        QFETCH(bool, clicked);
        UpDown ud;
        Edit edit;
        ud.setMin(1);
        ud.setMax(6);
        ud.setAssociate(&edit);
        // The associate is set first, so the edit shows 2 before the row's text replaces it.
        ud.setPosition(2);
        edit.setText(text);
        // The position is read from the edit's current text, not from what setPosition stored.
        QCOMPARE(ud.Position(), before);
        QSignalSpy spy(&ud, &UpDown::clicked);
        ud.click(button);
        QCOMPARE(edit.text(), after);
        QCOMPARE(spy.count(), clicked ? 1 : 0);
    }

    void emptyAssociateCountsAsZero() {
        UpDown ud;
        Edit edit;
        ud.setMin(0);
        ud.setMax(100);
        ud.setAssociate(&edit);
        ud.setPosition(50);
        // With min 0, an empty edit's 0 is inside the range, so it becomes the position instead of
        // the stored 50.
        edit.setText(QString());
        QCOMPARE(ud.Position(), 0);
        ud.click(UpDown::Button::Up);
        // 0 plus one Up is written back as "1".
        QCOMPARE(edit.text(), QStringLiteral("1"));
    }

    void associateMayGoFirst() {
        UpDown ud;
        ud.setMin(0);
        ud.setMax(10);
        {
            Edit edit;
            ud.setAssociate(&edit);
            ud.setPosition(3);
        }
        // The edit destroyed at the end of the block no longer counts as the associate; the
        // control's own position, 3, drives the click to 4.
        QCOMPARE(ud.associate(), nullptr);
        ud.click(UpDown::Button::Up);
        QCOMPARE(ud.Position(), 4);
    }
};

VANTORA_TEST_MAIN(TestUpDown)
#include "tst_updown.moc"
