#include "skin/decode.h"

#include <QtEndian>

namespace skin {

namespace {

// At most this many colours, a picture is kept as 8-bit indices into its
// colour table, a quarter of the memory; the keys are drawn with a few dozen
// colours each. Drawn, the indices give back exactly the picture's colours.
constexpr int indexedColours = 256;

// The colour table of a picture of at most indexedColours colours, and its
// pixels as indices into it.
class ColourIndex {
public:
    // The index of COLOUR (0xRRGGBB), added when new; -1 past the limit.
    int of(quint32 colour) {
        quint32 slot = (colour * 2654435761u) >> (32 - slotBits);
        while (slots_[slot] != 0) {
            const int index = slots_[slot] - 1;
            if (table_[index] == (0xff000000u | colour))
                return index;
            slot = (slot + 1) & (slotCount - 1);
        }
        if (table_.size() == indexedColours)
            return -1;
        table_.push_back(0xff000000u | colour);
        slots_[slot] = quint16(table_.size());
        return int(table_.size()) - 1;
    }
    QList<QRgb> table() const { return table_; }

private:
    static constexpr int slotBits = 10; // four slots a colour: short probes
    static constexpr quint32 slotCount = 1u << slotBits;
    quint16 slots_[slotCount] = {}; // index + 1, 0 for a free slot
    QList<QRgb> table_;
};

// The pixels of a bottom-up 24-bit bitmap as indices, or a null image when
// it has more than indexedColours colours.
QImage indexedBitmap(const uchar* pixels, qint64 stride, qint32 width, qint32 height) {
    QImage image(width, height, QImage::Format_Indexed8);
    if (image.isNull())
        return {};
    ColourIndex colours;
    for (int y = 0; y < height; ++y) {
        const uchar* in = pixels + stride * (height - 1 - y);
        uchar* out = image.scanLine(y);
        for (int x = 0; x < width; ++x, in += 3) {
            const int index = colours.of((uint(in[2]) << 16) | (uint(in[1]) << 8) | in[0]);
            if (index < 0)
                return {};
            out[x] = uchar(index);
        }
    }
    image.setColorTable(colours.table());
    return image;
}

} // namespace

// The skin's bitmaps are all 24-bit, uncompressed and stored bottom-up. A 1x
// picture of few colours becomes an indexed image (above): it is drawn
// unscaled. Qt's raster engine does not scale indexed images reliably, so a
// 2x picture, which fractional scales draw scaled, and a picture of many
// colours go straight into the 32-bit format the screen's back buffer uses,
// so that drawing them converts nothing, as Qt's reader would decode them,
// without looking for image plugins first.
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
    QImage image = mayIndex ? indexedBitmap(data + pixels, stride, width, height) : QImage();
    if (image.isNull()) {
        image = QImage(width, height, QImage::Format_RGB32);
        if (image.isNull())
            return {};
        for (int y = 0; y < height; ++y) {
            const uchar* in = data + pixels + stride * (height - 1 - y);
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x, in += 3)
                out[x] = 0xff000000u | (uint(in[2]) << 16) | (uint(in[1]) << 8) | in[0];
        }
    }
    image.setDotsPerMeterX(i32(38));
    image.setDotsPerMeterY(i32(42));
    return image;
}

} // namespace skin
