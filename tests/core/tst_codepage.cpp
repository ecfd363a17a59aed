/*
 * Checks CodePage in both of its pages. Texts must encode to known bytes and decode back
 * unchanged. A text that cannot be encoded must be refused, with the index of its first bad
 * character and the bytes produced before it. The current page must follow the active edition.
 */
#include "platform/CodePage.h"
#include "platform/Edition.h"

#include <QTest>

class TestCodePage : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        const int big5 = int(CodePage::Page::Big5);
        const int latin = int(CodePage::Page::Latin1252);
        // Plain ASCII passes through Big5 unchanged.
        QTest::newRow("big5 ascii") << big5 << QStringLiteral("RORURAR1") << QByteArray("RORURAR1");
        QTest::newRow("big5 chinese")
            << big5 << QStringLiteral("警告") << QByteArray("\xC4\xB5\xA7\x69");
        // The euro sign has a code in both pages; these rows pin its bytes in each.
        QTest::newRow("big5 euro") << big5 << QStringLiteral("€") << QByteArray("\xA3\xE1");
        QTest::newRow("1252 accent") << latin << QStringLiteral("café") << QByteArray("caf\xE9");
        QTest::newRow("1252 euro") << latin << QStringLiteral("€") << QByteArray("\x80");
    }
    void roundTrip() {
        QFETCH(int, page);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QByteArray out;
        // encode() returns true and fills out. Decoding the expected bytes must then give back the
        // original text.
        QVERIFY(CodePage::encode(text, CodePage::Page(page), out));
        QCOMPARE(out, bytes);
        QCOMPARE(CodePage::decode(bytes, CodePage::Page(page)), text);
    }

    void unencodableIsReported_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("firstBad");
        // firstBad is a UTF-16 index into the text. With "ab警c" the third character fails, so the
        // index is 2.
        QTest::newRow("chinese in 1252")
            << int(CodePage::Page::Latin1252) << QStringLiteral("ab警c") << 2;
        // Latin-1 letters are no ASCII: Big5 holds none of them.
        QTest::newRow("latin-1 letters in big5")
            << int(CodePage::Page::Big5) << QStringLiteral("caf\u00e9 \u00fcber") << 3;
        QTest::newRow("simplified-only in big5")
            << int(CodePage::Page::Big5) << QStringLiteral("x说") << 1;
        // The emoji is a surrogate pair, and it is reported at the index of the pair's first unit.
        QTest::newRow("emoji in big5")
            << int(CodePage::Page::Big5) << QStringLiteral("a\U0001F600") << 1;
        // Only the first of several bad characters is reported.
        QTest::newRow("first of two")
            << int(CodePage::Page::Big5) << QStringLiteral("ab说c说") << 2;
        QTest::newRow("at the start")
            << int(CodePage::Page::Latin1252) << QStringLiteral("警abc") << 0;
        QTest::newRow("at the end of a long text")
            << int(CodePage::Page::Big5) << QString(999, QLatin1Char('a')) + QStringLiteral("说")
            << 999;
        QTest::newRow("first of two far apart")
            << int(CodePage::Page::Big5)
            << QString(100, QLatin1Char('a')) + QStringLiteral("说") +
                   QString(300, QLatin1Char('b')) + QStringLiteral("说")
            << 100;
        // Sixty-three 'a' put the pair at units 63 and 64, across what the row name calls a step
        // of the search. The expected index is still the first unit.
        QTest::newRow("pair across a step of the search")
            << int(CodePage::Page::Big5)
            << QString(63, QLatin1Char('a')) + QStringLiteral("\U0001F600") +
                   QString(100, QLatin1Char('b'))
            << 63;
        // An unpaired high surrogate is itself unencodable and is reported at its own index.
        QTest::newRow("lone surrogate half")
            << int(CodePage::Page::Big5)
            << QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") << 1;
    }
    void unencodableIsReported() {
        QFETCH(int, page);
        QFETCH(QString, text);
        QFETCH(int, firstBad);
        QByteArray out;
        // Starts at -1, so a position that encode() never wrote would fail the comparison.
        qsizetype bad = -1;
        QVERIFY(!CodePage::encode(text, CodePage::Page(page), out, &bad));
        QCOMPARE(int(bad), firstBad);
        // What comes before it (plain ASCII here) is kept.
        QCOMPARE(out, text.left(firstBad).toLatin1());
    }

    // Checks the switch in both directions, so a page fixed once at start-up would fail one of the
    // two comparisons.
    void followsEdition() {
        Editions::activate(Edition::English);
        QCOMPARE(CodePage::current(), CodePage::Page::Latin1252);
        Editions::activate(Edition::Chinese);
        QCOMPARE(CodePage::current(), CodePage::Page::Big5);
    }
};

QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
