#pragma once
// What a picture shows, compared with a reference picture of it: channel by
// channel, a pixel that is clear in both not counting. The pictures count as
// the same when no channel of any pixel is off by more than two levels and
// at most one pixel in eight is off at all: anti-aliased edges round
// differently with the CPU (the raster engine picks SIMD paths at run time)
// by a level here and there, while a shape moved by one pixel changes its
// edges by far more.

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>

struct PictureDifference {
    int largest = 0; // largest difference of one channel, in levels
    int pixels = 0;  // pixels with any difference
    int total = 0;

    static constexpr int levelTolerance = 2;

    bool showsTheSame() const { return largest <= levelTolerance && pixels <= total / 8; }
    QString describe() const {
        return QStringLiteral("%1 of %2 pixels differ, by up to %3 levels")
            .arg(pixels)
            .arg(total)
            .arg(largest);
    }
};

inline PictureDifference differenceOf(const QImage& a, const QImage& b) {
    const QImage one = a.convertToFormat(QImage::Format_ARGB32);
    const QImage two = b.convertToFormat(QImage::Format_ARGB32);
    PictureDifference d;
    d.total = one.width() * one.height();
    for (int y = 0; y < one.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(one.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(two.constScanLine(y));
        for (int x = 0; x < one.width(); ++x) {
            if (qAlpha(p[x]) == 0 && qAlpha(q[x]) == 0)
                continue;
            const int most = std::max(
                {std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                 std::abs(qBlue(p[x]) - qBlue(q[x])), std::abs(qAlpha(p[x]) - qAlpha(q[x]))});
            d.largest = std::max(d.largest, most);
            d.pixels += most > 0;
        }
    }
    return d;
}
