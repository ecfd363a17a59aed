/*
 * Pins the texts NumberText makes from doubles: gcvt with a count of significant digits, and the
 * fixed one-decimal speed and density forms and the whole-number form.
 */
#include "platform/NumberText.h"

#include <QTest>

class TestNumberText : public QObject {
    Q_OBJECT
private slots:
    void gcvt_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("text");
        QTest::newRow("trailing zero dropped") << 3.50 << 3 << "3.5";
        QTest::newRow("one") << 1.0 << 4 << "1";
        QTest::newRow("ten") << 10.0 << 3 << "10";
        QTest::newRow("share 50") << 50.0 << 4 << "50";
        QTest::newRow("rounds") << 0.6666666 << 4 << "0.6667";
        // 120000 needs six integer digits. With five significant digits allowed it turns to
        // exponent form; with six it stays fixed.
        QTest::newRow("exponent when not below digits") << 120000.0 << 5 << "1.2e+05";
        QTest::newRow("fixed at six digits") << 120000.0 << 6 << "120000";
        QTest::newRow("small exponent") << 0.00001234 << 4 << "1.234e-05";
        // 100 / 0.9 is 111.111…, cut to six significant digits.
        QTest::newRow("quotient") << 100.0 / 0.9 << 6 << "111.111";
    }
    void gcvt() {
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(QString, text);
        QCOMPARE(NumberText::gcvt(value, digits), text);
    }

    void fixedTexts() {
        QCOMPARE(NumberText::speed(75.0), QStringLiteral("75.0"));
        // The tie 5.25 is exact in binary, and printf's rounding gives 5.2. A field width of four
        // pads it with a leading space, while 100.0 is wider than that and is not cut.
        QCOMPARE(NumberText::speed(5.25), QStringLiteral(" 5.2")); // printf's own rounding
        QCOMPARE(NumberText::density(12.35), QStringLiteral("12.3"));
        QCOMPARE(NumberText::density(3.0), QStringLiteral("3.0"));
        QCOMPARE(NumberText::speed(100.04), QStringLiteral("100.0"));
        QCOMPARE(NumberText::whole(13.0), QStringLiteral("13"));
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
