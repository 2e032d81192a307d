// The pictures that keep only what can be seen: a SparsePicture drawn on
// black is the whole picture drawn there, inside its visible region, and a
// picture box cuts its picture to what its opaque units leave uncovered.

#include "skin/skin.h"
#include "ui/form.h"
#include "ui/picture_box.h"
#include "ui/sparse_picture.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <functional>

namespace {

// Stripes of colour with black holes: black pixels are not kept, so the
// runs of every row start and stop inside the visible rectangles.
QImage stripes() {
    QImage image(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           (x / 7 + y / 5) % 3 == 0 ? qRgb(0, 0, 0)
                                                    : qRgb(2 * x, 2 * y, (x * y) % 255 + 1));
    return image;
}

QImage onBlack(QSize size, const std::function<void(QPainter&)>& draw) {
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    draw(p);
    return out;
}

// The number of pixels of got that are not the picture's inside shown and
// black outside it.
int wrongPixels(const QImage& got, const QImage& picture, const QRegion& shown) {
    int wrong = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const QRgb expected = shown.contains(QPoint(x, y)) && picture.rect().contains(x, y)
                                      ? picture.pixel(x, y)
                                      : qRgb(0, 0, 0);
            wrong += (got.pixel(x, y) & 0xffffff) != (expected & 0xffffff);
        }
    return wrong;
}

} // namespace

class TestSparsePicture : public QObject {
    Q_OBJECT

private slots:
    void drawsTheVisiblePixels_data() {
        QTest::addColumn<QRegion>("visible");
        QTest::newRow("whole") << QRegion(0, 0, 120, 90);
        QTest::newRow("rectangles") << QRegion(3, 4, 50, 40).united(QRect(70, 10, 41, 75));
        // Taller than the 16-row bands the pieces are cut into.
        QTest::newRow("tall column") << QRegion(30, 0, 3, 90);
        QTest::newRow("ellipse") << QRegion(10, 5, 100, 80, QRegion::Ellipse);
        QTest::newRow("beyond the picture") << QRegion(100, 70, 60, 60);
        QTest::newRow("nothing") << QRegion();
    }
    void drawsTheVisiblePixels() {
        QFETCH(QRegion, visible);
        const QImage picture = stripes();
        const SparsePicture sparse(picture, visible);
        const QImage got = onBlack(picture.size(), [&](QPainter& p) { sparse.draw(p); });
        QCOMPARE(wrongPixels(got, picture, visible), 0);
        QCOMPARE(sparse.isNull(), (visible & picture.rect()).isEmpty());
    }

    // Only the opaque units hide the picture: under a unit that paints
    // through (not opaque) or outside a unit's mask, the picture stays.
    void pictureBoxKeepsWhatItsUnitsLeaveUncovered() {
        PictureBox box;
        box.resize(130, 100);
        auto* opaque = new QWidget(&box);
        opaque->setGeometry(10, 10, 40, 30);
        opaque->setAttribute(Qt::WA_OpaquePaintEvent);
        auto* seeThrough = new QWidget(&box);
        seeThrough->setGeometry(60, 40, 30, 30);
        auto* masked = new QWidget(&box);
        masked->setGeometry(70, 5, 40, 30);
        masked->setAttribute(Qt::WA_OpaquePaintEvent);
        masked->setMask(QRegion(0, 0, 20, 60)); // taller than the unit
        const QImage picture = stripes();
        box.setPicture(QPixmap::fromImage(picture));
        for (QWidget* unit : {opaque, seeThrough, masked})
            unit->hide();
        const QImage got = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRegion uncovered =
            QRegion(box.rect()) - QRect(10, 10, 40, 30) - QRect(70, 5, 20, 30);
        QCOMPARE(wrongPixels(got, picture, uncovered), 0);
    }

    // The form builder gives a box its picture once the box's units are in
    // place, listed before the box or after it.
    void formCutsABoxOnceItsUnitsArePlaced() {
        using K = UnitKind;
        constexpr unsigned shown = unit_flag::Visible;
        const UnitSpec units[] = {
            {"key", K::GraphicButton, "box", 20, 30, 76, 78, shown, "key_7"},
            {"box", K::PictureBox, nullptr, 0, 0, 296, 360, shown, "basic_panel"},
            {"later key", K::GraphicButton, "box", 150, 200, 76, 78, shown, "key_8"},
        };
        QWidget window;
        buildForm(&window, units, 1.0);
        auto* box = window.findChild<PictureBox*>("box");
        QVERIFY(box);
        for (QWidget* key : box->findChildren<QWidget*>())
            key->hide();
        const QImage got = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRegion uncovered =
            QRegion(box->rect()) - QRect(20, 30, 76, 78) - QRect(150, 200, 76, 78);
        QCOMPARE(wrongPixels(got, skin::image("basic_panel"), uncovered), 0);
    }
};

QTEST_MAIN(TestSparsePicture)
#include "tst_sparse_picture.moc"
