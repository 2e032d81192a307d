// The main window painted at a fractional scale (QT_SCALE_FACTOR, set by the
// test's registration): where one picture ends and the next goes on, the
// picture must go on, with no row of something else between them.
//
// The top bezel is two pictures: the label 标签_顶部遮挡 holds its first 40
// rows and the phone frame 遮挡主界面 the rest. Wherever the phone's own
// picture is the same in rows 39 and 40, the painted rows on either side of
// that meeting line must be the same too.

#include "app/main_window.h"
#include "skin/skin.h"
#include "tests/support/wait_limit.h"

#include <QTest>

#include <algorithm>
#include <cmath>

class TestScale : public QObject {
    Q_OBJECT

private slots:
    void picturesMeetWithoutASeam() {
        MainWindow window;
        window.move(0, 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, waitLimitMs));
        const qreal f = window.devicePixelRatioF();
        QVERIFY2(f != qRound(f), "run with a fractional QT_SCALE_FACTOR");

        const QImage painted = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage phone =
            skin::image(QStringLiteral("phone")).convertToFormat(QImage::Format_RGB32);
        if (qEnvironmentVariableIsSet("VERIMO_SCALE_SHOT"))
            painted.save(qEnvironmentVariable("VERIMO_SCALE_SHOT")); // to look at by eye
        const int meet = 40;
        const int above = qRound(meet * f) - 1, below = qRound(meet * f);
        // The picture columns that are the same in the rows around the line,
        // with their neighbours, which smooth drawing blends in.
        const auto steady = [&](int x) {
            for (int c = std::max(0, x - 1); c <= std::min(phone.width() - 1, x + 1); ++c)
                for (int y = meet - 2; y < meet + 2; ++y)
                    if (phone.pixel(c, y) != phone.pixel(c, meet))
                        return false;
            return true;
        };
        // The two pictures are scaled by different paths (a label's and a
        // painter's), so a device pixel that blends two picture columns may
        // come out a few levels apart; a picture out of place by a pixel
        // differs by far more, and so does anything showing through.
        const int tolerance = 32;
        QStringList seams;
        for (int d = 0; d < painted.width(); ++d) {
            const int first = int(d / f), last = std::min(int((d + 1) / f), phone.width() - 1);
            bool uniform = true;
            for (int x = first; x <= last; ++x)
                uniform = uniform && steady(x);
            if (!uniform)
                continue;
            const QColor a = painted.pixelColor(d, above), b = painted.pixelColor(d, below);
            const int difference =
                std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                          std::abs(a.blue() - b.blue())});
            if (difference > tolerance)
                seams << QStringLiteral("x=%1: %2 above, %3 below").arg(d).arg(a.name(), b.name());
        }
        QVERIFY2(seams.isEmpty(), qPrintable(seams.join(QLatin1String("; "))));
    }

    // Scaled smoothly, a picture blends its edge pixels with their
    // neighbours: the magenta that marks what is cut away must not be among
    // them, or the screen's edge and the corners get a purple line.
    void noMagentaFringe() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, waitLimitMs));
        const QImage painted = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int tinted = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x) {
                const QRgb c = painted.pixel(x, y);
                tinted += qRed(c) > qGreen(c) + 40 && qBlue(c) > qGreen(c) + 40;
            }
        QCOMPARE(tinted, 0);
    }
};

QTEST_MAIN(TestScale)
#include "tst_scale.moc"
