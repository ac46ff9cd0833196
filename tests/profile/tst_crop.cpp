/*
 * Tests the model behind the square photo crop: its geometry, its gestures, the rendered picture
 * and the reading of photo files. pan() and pinch() act relative to the last settled state, and
 * settle() makes the current state the start of the next gesture. Zoom and offset are clamped
 * along the way, so the photo always covers the square. The render tests paint known colours into
 * a photo and look at single pixels of the result.
 */
#include "TestSuites.h"
#include "profile/CropModel.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace velmorra;

namespace {

// A photo whose quarters have their own colours, so a render shows which
// part of it was framed.
QImage quarters(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    // The right and bottom parts take the remainder, so an odd width or height leaves no unpainted
    // strip.
    p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::yellow);
    return image;
}

bool near(qreal a, qreal b, qreal tolerance = 0.05)
{
    return qAbs(a - b) <= tolerance;
}

} // namespace

class TestCrop : public QObject {
    Q_OBJECT

private slots:
    void geometry_data()
    {
        QTest::addColumn<QSize>("photo");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("side");
        QTest::addColumn<QSizeF>("base");
        QTest::addColumn<qreal>("limitX");
        QTest::addColumn<qreal>("limitY");
        // The shorter edge fills the square: 340 * 4000 / 3000 gives a width of 453.33. The limit
        // is half of what sticks out, (453.33 - 340) / 2 = 56.67, and nothing sticks out
        // vertically.
        QTest::newRow("landscape on a phone") << QSize(4000, 3000) << 390.0 << 340.0 << QSizeF(453.33, 340) << 56.67 << 0.0;
        // The square shrinks with the view: 260 * 4000 / 3000 = 346.67, and (346.67 - 260) / 2 =
        // 43.33.
        QTest::newRow("narrow screen") << QSize(4000, 3000) << 300.0 << 260.0 << QSizeF(346.67, 260) << 43.33 << 0.0;
        QTest::newRow("tablet width") << QSize(3000, 4000) << 1024.0 << 340.0 << QSizeF(340, 453.33) << 0.0 << 56.67;
        QTest::newRow("square") << QSize(800, 800) << 390.0 << 340.0 << QSizeF(340, 340) << 0.0 << 0.0;
    }
    void geometry()
    {
        QFETCH(QSize, photo);
        QFETCH(qreal, width);
        QFETCH(qreal, side);
        QFETCH(QSizeF, base);
        QFETCH(qreal, limitX);
        QFETCH(qreal, limitY);
        CropModel crop;
        crop.setViewWidth(width);
        crop.setPhoto(QImage(photo, QImage::Format_RGB32));
        QCOMPARE(crop.side(), side);
        QVERIFY2(near(crop.baseWidth(), base.width()) && near(crop.baseHeight(), base.height()),
                 qPrintable(QStringLiteral("%1 x %2").arg(crop.baseWidth()).arg(crop.baseHeight())));
        // Far beyond the limit in both directions, so what is read back is the limit itself.
        crop.pan(1000, 1000);
        QVERIFY(near(crop.offsetX(), limitX));
        QVERIFY(near(crop.offsetY(), limitY));
        crop.settle();
        // Twice as far back, so that the opposite limit is reached from the settled offset.
        crop.pan(-2000, -2000);
        QVERIFY(near(crop.offsetX(), -limitX));
        QVERIFY(near(crop.offsetY(), -limitY));
    }

    void aPanStartsFromTheClampedPlace()
    {
        CropModel crop;
        crop.setPhoto(QImage(4000, 3000, QImage::Format_RGB32));
        crop.pan(200, 0);
        crop.settle();
        crop.pan(-20, 0);
        // The pan of 200 was held at 56.67, and the next one counts from there: 36.67. Had the raw
        // 200 been kept, 180 would still be clamped to 56.67 and the photo would seem stuck.
        QVERIFY(near(crop.offsetX(), 56.67 - 20));
    }

    void zoomIsHeldBetweenOneAndFive_data()
    {
        QTest::addColumn<QList<qreal>>("pinches");
        QTest::addColumn<qreal>("zoom");
        QTest::newRow("beyond 5") << QList<qreal>{8} << 5.0;
        QTest::newRow("below 1") << QList<qreal>{0.3} << 1.0;
        QTest::newRow("two pinches multiply") << QList<qreal>{2, 1.5} << 3.0;
        // The clamp applies before the next pinch: 0.5 is held at 1, then doubled to 2.
        // Multiplying the raw scales would give 1.
        QTest::newRow("out then in") << QList<qreal>{0.5, 2} << 2.0;
        // Likewise 10 is held at 5, and half of that is 2.5.
        QTest::newRow("held at 5 then out") << QList<qreal>{10, 0.5} << 2.5;
    }
    void zoomIsHeldBetweenOneAndFive()
    {
        QFETCH(QList<qreal>, pinches);
        QFETCH(qreal, zoom);
        CropModel crop;
        crop.setPhoto(QImage(4000, 3000, QImage::Format_RGB32));
        for (qreal scale : pinches) {
            crop.pinch(scale);
            // Ends the pinch, so that the next scale multiplies the zoom reached so far instead of
            // replacing it.
            crop.settle();
        }
        QCOMPARE(crop.zoom(), zoom);
    }

    void zoomingOutPullsThePhotoBack()
    {
        CropModel crop;
        crop.setPhoto(QImage(4000, 3000, QImage::Format_RGB32));
        crop.pinch(3);
        crop.settle();
        // At zoom 3 the photo measures 1360 x 1020 around a square of 340, so the limits are 510
        // and 340 and this pan fits whole.
        crop.pan(400, 300);
        crop.settle();
        QVERIFY(crop.offsetY() > 100);
        // Back at zoom 1 the limits shrink to 56.67 and 0. The offset has to follow during the
        // pinch, since there is no settle() before the checks.
        crop.pinch(1.0 / 3);
        QCOMPARE(crop.zoom(), 1.0);
        QVERIFY(near(crop.offsetX(), 56.67));
        QCOMPARE(crop.offsetY(), 0.0);
    }

    void wheelStepsZoomAndSettle()
    {
        CropModel crop;
        crop.setPhoto(QImage(4000, 3000, QImage::Format_RGB32));
        crop.wheel(1.25);
        // No settle() in between: each wheel step builds on the last, 1.25 * 1.25 = 1.5625.
        crop.wheel(1.25);
        QVERIFY(near(crop.zoom(), 1.5625, 1e-9));
    }

    // Untouched, the render is the centred square of the shorter edge:
    // x 500 to 3500 of a 4000 x 3000 photo, scaled to 640 x 640.
    void untouchedRendersTheCentredSquare()
    {
        CropModel crop;
        QImage photo(4000, 3000, QImage::Format_RGB32);
        photo.fill(Qt::black);
        QPainter p(&photo);
        p.fillRect(500, 0, 3000, 3000, Qt::white);
        // Painting ends before the model gets the image, so no painter is still active on it.
        p.end();
        crop.setPhoto(photo);
        const QImage out = crop.render();
        QCOMPARE(out.size(), QSize(640, 640));
        QVERIFY(!out.hasAlphaChannel());
        // One pixel of the render covers about 4.7 photo pixels, so a crop shifted by a few pixels
        // of the render would bring black into a corner.
        for (const QPoint at : {QPoint(1, 1), QPoint(638, 1), QPoint(1, 638), QPoint(638, 638), QPoint(320, 320)})
            QCOMPARE(QColor(out.pixel(at)), QColor(Qt::white));
    }

    void aPanMovesWhatIsRendered()
    {
        CropModel crop;
        crop.setPhoto(quarters(4000, 3000));
        crop.pinch(2);
        crop.settle();
        // The image moved right and down: the top left quarter fills the square.
        crop.pan(1000, 1000);
        const QImage out = crop.render();
        QCOMPARE(QColor(out.pixel(10, 10)), QColor(Qt::red));
        QCOMPARE(QColor(out.pixel(630, 630)), QColor(Qt::red));
    }

    // A camera shot stored sideways with the orientation tag 6 ("turn a
    // quarter clockwise to show").
    void aRotatedPhotoIsReadUpright()
    {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(quarters(400, 200).save(&buffer, "JPEG", 95));
        const QByteArray exif = QByteArray::fromHex("FFE10022" "457869660000" "4D4D002A00000008"
                                                    "0001" "011200030000000100060000" "00000000");
        // Goes in right after the two-byte marker that opens a JPEG, ahead of the segments the
        // encoder wrote.
        jpeg.insert(2, exif);
        QTemporaryDir dir;
        const QString path = dir.filePath("portrait.jpg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(jpeg);
        file.close();
        QImageReader raw(path);
        // Reads the pixels as stored, which proves that the file really lies sideways and that the
        // turn below comes from the tag.
        raw.setAutoTransform(false);
        QCOMPARE(raw.read().size(), QSize(400, 200));

        const QImage upright = CropModel::readUpright(path);
        QCOMPARE(upright.size(), QSize(200, 400));
        // Turned a quarter clockwise: the blue bottom left is now top left.
        const QColor topLeft = upright.pixelColor(20, 20);
        // JPEG is lossy, so the colour is checked by ranges rather than for exact blue.
        QVERIFY2(topLeft.blue() > 200 && topLeft.red() < 60, qPrintable(topLeft.name()));
    }

    void aFileThatIsNoImageReadsNull()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("notes.jpg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The name claims a JPEG but the content is text, so the result must depend on the
        // content.
        file.write("pas une image");
        file.close();
        QVERIFY(CropModel::readUpright(path).isNull());
        QVERIFY(CropModel::readUpright(dir.filePath("absent.png")).isNull());
    }
};

// Built during static initialisation, before main walks the list of suites.
static SuiteRegistration<TestCrop> registration;
#include "tst_crop.moc"
