#include "skin/skin.h"

#include "skin/catalogue.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QResource>
#include <QtEndian>
#include <chrono>
#include <cstring>
#include <vector>

namespace skin {

namespace {

const QString twiceSuffix = QStringLiteral("@2x");

struct Store {
    // Picture name (with "@2x" for the large ones) -> resource path.
    QHash<QString, QString> paths;
    // Decoded pictures by the same keys. Only pixmaps are kept: on the
    // raster back end a pixmap's image shares its pixels, so image() costs
    // no second copy.
    QHash<QString, QPixmap> pixmaps;
    // 1x pictures decoded ahead of their first use (see predecode); each
    // leaves here for pixmaps when it is first asked for.
    QHash<QString, QImage> ahead;
    // Time spent decoding so far, for the start-up benchmark.
    std::chrono::nanoseconds decoding{0};
};

Store& store() {
    static Store s = [] {
        Store made;
        made.paths.reserve(catalogueSize);
        for (int i = 0; i < catalogueSize; ++i)
            made.paths.insert(QString::fromLatin1(catalogue[i].name),
                              QString::fromLatin1(catalogue[i].path));
        return made;
    }();
    return s;
}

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

// The skin's bitmaps are all 24-bit, uncompressed and stored bottom-up: the
// one kind of file decoded here. A 1x picture of few colours becomes an
// indexed image (above): it is drawn unscaled. Qt's raster engine does not
// scale indexed images reliably, so a 2x picture, which fractional scales
// draw scaled, and a 1x picture of many colours go straight into the 32-bit format the screen's
// back buffer uses, so that drawing it converts nothing, as Qt's reader
// would decode it, without looking for image plugins first. Anything else
// (another depth, compression, a top-down bitmap) is left to Qt's reader,
// and so is every PNG and JPEG file.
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

QImage decode(const QString& path, qreal ratio) {
    const QResource resource(path);
    QImage image;
    if (path.endsWith(QLatin1String(".bmp"))) {
        if (resource.compressionAlgorithm() == QResource::NoCompression) {
            image = decodeBitmap(resource.data(), resource.size(), ratio == 1.0);
        } else {
            const QByteArray bytes = resource.uncompressedData();
            image = decodeBitmap(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(),
                                 ratio == 1.0);
        }
    }
    if (image.isNull()) {
        // The format is the file's own: no image plugin is asked whether it
        // can read it, so none is loaded but the one a format needs (JPEG).
        QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
        reader.setAutoDetectImageFormat(false);
        image = reader.read();
    }
    return image;
}

QPixmap decoded(const QString& key, qreal ratio) {
    Store& s = store();
    if (auto it = s.pixmaps.constFind(key); it != s.pixmaps.constEnd())
        return *it;
    const QString path = s.paths.value(key);
    if (path.isEmpty())
        return QPixmap();
    QImage image = ratio == 1.0 ? s.ahead.take(key) : QImage();
    if (image.isNull()) {
        const auto start = std::chrono::steady_clock::now();
        image = decode(path, ratio);
        s.decoding += std::chrono::steady_clock::now() - start;
    }
    // An indexed picture stays indexed: it is drawn as it is, and a pixmap
    // would otherwise hold it in 32 bits.
    QPixmap pixmap = QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
    pixmap.setDevicePixelRatio(ratio);
    s.pixmaps.insert(key, pixmap);
    return pixmap;
}

} // namespace

QPixmap picture(const QString& name, qreal devicePixelRatio) {
    const QString twice = name + twiceSuffix;
    if (devicePixelRatio > 1.0 && store().paths.contains(twice))
        return decoded(twice, 2.0);
    const QPixmap one = decoded(name, 1.0);
    // A 1x picture on a screen of another scale is drawn scaled: not indexed.
    if (devicePixelRatio != 1.0 && one.depth() == 8)
        return QPixmap::fromImage(one.toImage().convertToFormat(QImage::Format_RGB32));
    return one;
}

QImage image(const QString& name) {
    return decoded(name, 1.0).toImage();
}

bool has(const QString& name) {
    return store().paths.contains(name);
}

QPixmap cutAway(const QPixmap& picture, QRgb colour) {
    if (picture.isNull())
        return picture;
    QImage argb = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if ((line[x] & 0xffffff) == (colour & 0xffffff))
                line[x] = 0;
    }
    QPixmap cut = QPixmap::fromImage(argb);
    cut.setDevicePixelRatio(picture.devicePixelRatio());
    return cut;
}

std::span<const char* const> firstFramePictures() {
    return {firstFrame, std::size_t(firstFrameSize)};
}

void predecode(std::span<const char* const> names) {
    Store& s = store();
    const auto start = std::chrono::steady_clock::now();
    for (const char* name : names) {
        const QString key = QString::fromLatin1(name);
        const QString path = s.paths.value(key);
        if (!path.isEmpty() && !s.pixmaps.contains(key) && !s.ahead.contains(key))
            s.ahead.insert(key, decode(path, 1.0));
    }
    s.decoding += std::chrono::steady_clock::now() - start;
}

void release(const QString& name) {
    Store& s = store();
    s.pixmaps.remove(name);
    s.pixmaps.remove(name + twiceSuffix);
    s.ahead.remove(name);
}

void discardPredecoded() {
    store().ahead.clear();
}

bool isDecoded(const QString& name) {
    return store().pixmaps.contains(name) || store().ahead.contains(name);
}

QRegion shape(const QString& name) {
    const QByteArray key = name.toLatin1();
    std::vector<QRect> rects;
    for (int i = 0; i < shapesSize; ++i)
        if (key == shapes[i].name)
            rects.emplace_back(shapes[i].left, shapes[i].top, shapes[i].width, shapes[i].height);
    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
    return region;
}

std::int64_t decodingNanoseconds() {
    return store().decoding.count();
}

} // namespace skin
