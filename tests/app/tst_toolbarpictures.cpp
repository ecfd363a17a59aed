// The tool-bar buttons show what they do: each has its own picture, from the installed icon
// theme and, without one, from our own drawings.
#include "app/ToolBarPictures.h"
#include "support/AppFrame.h"

#include <QToolButton>

class TestToolBarPictures : public QObject {
    Q_OBJECT
private slots:
    void everyButtonHasItsOwnPicture_data();
    void everyButtonHasItsOwnPicture();
};

void TestToolBarPictures::everyButtonHasItsOwnPicture_data() {
    QTest::addColumn<bool>("theme");
    // The icon theme's row first: the program looks for the theme once.
    QTest::newRow("icon theme") << true;
    QTest::newRow("no icon theme") << false;
}

void TestToolBarPictures::everyButtonHasItsOwnPicture() {
    QFETCH(bool, theme);
    if (!theme) {
        QIcon::setThemeSearchPaths({});
        QIcon::setThemeName(QStringLiteral("no-such-theme"));
        QIcon::setFallbackThemeName(QStringLiteral("no-such-theme"));
    }
    AppFrame f;
    const QList<QToolButton *> buttons = f.main->SpeedBar->findChildren<QToolButton *>();
    QCOMPARE(buttons.size(), 18);
    QList<QImage> pictures;
    for (const QToolButton *b : buttons) {
        const QIcon icon = b->icon();
        QVERIFY2(!icon.isNull(), qPrintable(b->objectName()));
        // Where the standard has a name for the command, the installed theme has its picture.
        if (theme &&
            !QStringList{"sbtn_title", "sbtn_caste", "sbtn_arrange"}.contains(b->objectName()))
            QVERIFY2(!icon.name().isEmpty(), qPrintable(b->objectName()));
        if (!theme)
            QVERIFY2(icon.name().isEmpty(), qPrintable(b->objectName()));
        pictures << icon.pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        QVERIFY2(!pictures[i].isNull() && pictures[i].pixelColor(12, 12).isValid(),
                 qPrintable(buttons[i]->objectName()));
        for (qsizetype j = i + 1; j < buttons.size(); ++j)
            QVERIFY2(
                pictures[i] != pictures[j],
                qPrintable(buttons[i]->objectName() + " looks like " + buttons[j]->objectName()));
    }
}

VANTORA_TEST_MAIN(TestToolBarPictures)
#include "tst_toolbarpictures.moc"
