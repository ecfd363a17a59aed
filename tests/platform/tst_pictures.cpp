/*
 * Loads the two report pictures as GIF from the source tree and checks their size and that more
 * than two colours are drawn. It also checks that the watermark stays faint and that the logo has
 * dark pixels.
 */
#include "support/TestSupport.h"

#include <QColor>
#include <QImage>

// The report pictures load as GIF and look as meant: a faint watermark and a small logo.
class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void load_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("faint");
        QTest::newRow("watermark") << "QRN.gif" << QSize(320, 240) << true;
        QTest::newRow("logo") << "qrn_logo_s.gif" << QSize(60, 40) << false;
    }
    void load() {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(bool, faint);
        const QString path = sourceDir() + "/resources/pictures/" + file;
        QImage image;
        QVERIFY(image.load(path, "GIF"));
        QCOMPARE(image.size(), size);
        // lightest ends as the lowest lightness of any pixel, and darkest as 255 minus that. A
        // pixel of lightness 90 gives 90 and 165.
        int lightest = 255, darkest = 0;
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb rgb = image.pixel(x, y);
                colours.insert(rgb);
                lightest = qMin(lightest, QColor(rgb).lightness());
                darkest = qMax(darkest, 255 - QColor(rgb).lightness());
            }
        }
        QVERIFY(colours.size() > 2); // something is drawn
        // Every watermark pixel must have lightness 200 or more, while the logo needs some pixel
        // below lightness 127.
        if (faint)
            QVERIFY2(lightest >= 200, "the watermark must stay faint behind the text");
        else
            QVERIFY(darkest > 128);
    }
};

VANTORA_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"
