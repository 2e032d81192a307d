#include "skin/decode.h"

#include <QSet>
#include <QtEndian>

namespace skin {

namespace {

// At most this many colours, a picture is kept as 8-bit indices into its
// colour table, a quarter of the memory; the keys are drawn with a few dozen
// colours each. Drawn, the indices give back exactly the picture's colours.
constexpr int indexedColours = 256;

bool hasFewColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb last = ~line[0];
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == last)
                continue;
            last = line[x];
            colours.insert(last);
            if (colours.size() > indexedColours)
                return false;
        }
    }
    return true;
}

} // namespace

// The skin's bitmaps are all 24-bit, uncompressed and stored bottom-up.
// They are decoded into the 32-bit format the screen's back buffer uses, so
// that drawing them converts nothing, as Qt's reader would decode them,
// without looking for image plugins first. A 1x picture of few colours then
// becomes indexed, by Qt's own conversion: it is drawn unscaled. Qt's raster
// engine does not scale indexed images reliably, so a 2x picture, which
// fractional scales draw scaled, stays in 32 bits.
QImage decodeBitmap(const uchar* data, qint64 size, bool mayIndex) {
    constexpr qint64 fileHeader = 14, infoHeader = 40;
    if (size < fileHeader + infoHeader || data[0] != 'B' || data[1] != 'M')
        return {};
    const auto u32 = [data](int at) { return qFromLittleEndian<quint32>(data + at); };
    const auto i32 = [data](int at) { return qFromLittleEndian<qint32>(data + at); };
    const auto u16 = [data](int at) { return qFromLittleEndian<quint16>(data + at); };
    const qint64 pixels = u32(10);
    const qint32 width = i32(18), height = i32(22);
    if (u32(14) != infoHeader || u16(26) != 1 || u16(28) != 24 || u32(30) != 0 || width <= 0 ||
        height <= 0 || width > 16384 || height > 16384)
        return {};
    const qint64 stride = (qint64(width) * 3 + 3) & ~qint64(3);
    if (pixels < fileHeader + infoHeader || pixels + stride * height > size)
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < height; ++y) {
        const uchar* in = data + pixels + stride * (height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, in += 3)
            out[x] = 0xff000000u | (uint(in[2]) << 16) | (uint(in[1]) << 8) | in[0];
    }
    // With at most indexedColours colours, Qt's conversion keeps each exactly.
    if (mayIndex && hasFewColours(image))
        image = image.convertToFormat(QImage::Format_Indexed8, Qt::AvoidDither);
    image.setDotsPerMeterX(i32(38));
    image.setDotsPerMeterY(i32(42));
    return image;
}

} // namespace skin
