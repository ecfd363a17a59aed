// The tool-bar buttons show what they do: each has its own picture, from the installed icon
// theme and, without one, from our own drawings.
#include "app/ToolBarPictures.h"
#include "support/AppFrame.h"

#include <QPainter>
#include <QToolButton>

#include <algorithm>

class TestToolBarPictures : public QObject {
    Q_OBJECT
private slots:
    // Before the rows that take the icon theme away.
    void enabledBrowserPicturesLookEnabled();
    void everyButtonHasItsOwnPicture_data();
    void everyButtonHasItsOwnPicture();
};

namespace {

// How far a picture is from grey: the largest spread of its colour channels over its visible
// pixels, 0 for a grey picture.
int colourfulness(const QImage &picture) {
    int most = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) >= 128)
                most = std::max(most, std::max({qRed(p), qGreen(p), qBlue(p)}) -
                                          std::min({qRed(p), qGreen(p), qBlue(p)}));
        }
    return most;
}

// The mean difference of two pictures' grey levels on the button face, 0 to 255, where the
// first one draws.
double meanDifference(const QImage &a, const QImage &b, QColor face) {
    QImage onFace[2] = {QImage(a.size(), QImage::Format_ARGB32),
                        QImage(a.size(), QImage::Format_ARGB32)};
    const QImage *pictures[2] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        onFace[i].fill(face);
        QPainter(&onFace[i]).drawImage(0, 0, *pictures[i]);
    }
    double sum = 0;
    int drawn = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (qAlpha(a.pixel(x, y)) >= 128) {
                sum += std::abs(qGray(onFace[0].pixel(x, y)) - qGray(onFace[1].pixel(x, y)));
                ++drawn;
            }
    return drawn ? sum / drawn : 0;
}

} // namespace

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
        // The window arrangements have no standard name; the theme's pictures of the browser's
        // back, forward, refresh and home are pale.
        if (theme && !QStringList{"sbtn_title", "sbtn_caste", "sbtn_arrange", "sbtn_ff", "sbtn_bb",
                                  "sbtn_refresh", "sbtn_uhome"}
                          .contains(b->objectName()))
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

// Enabled, the browser's pictures look enabled: in colour, and clearly apart from the greyed
// picture that the button shows disabled.
void TestToolBarPictures::enabledBrowserPicturesLookEnabled() {
    AppFrame f;
    QTest::mouseClick(f.main->sbtn_vbw, Qt::LeftButton);
    for (QToolButton *b : {f.main->sbtn_ff, f.main->sbtn_bb, f.main->sbtn_stop,
                           f.main->sbtn_refresh, f.main->sbtn_uhome, f.main->sbtn_search}) {
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        const auto picture = [b](QIcon::Mode mode) {
            return b->icon()
                .pixmap(b->iconSize(), mode)
                .toImage()
                .convertToFormat(QImage::Format_ARGB32);
        };
        const QImage normal = picture(QIcon::Normal);
        const int colour = colourfulness(normal);
        const double apart =
            meanDifference(normal, picture(QIcon::Disabled), b->palette().button().color());
        QVERIFY2(colour >= 60 && apart >= 30,
                 qPrintable(QStringLiteral("%1: colour %2, apart from disabled %3")
                                .arg(b->objectName())
                                .arg(colour)
                                .arg(apart)));
    }
}

VANTORA_TEST_MAIN(TestToolBarPictures)
#include "tst_toolbarpictures.moc"
