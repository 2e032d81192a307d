#include "skin/skin.h"

#include "skin/catalogue.h"
#include "skin/decode.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QResource>
#include <chrono>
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

bool isBitmap(const QString& path) {
    return path.endsWith(QLatin1String(".bmp"));
}

QImage decode(const QString& path, qreal ratio) {
    if (isBitmap(path)) {
        // A 1x picture is drawn unscaled, so it may be indexed; Qt's raster
        // engine does not scale indexed images reliably, and fractional
        // scales draw the 2x pictures scaled.
        const QByteArray bytes = QResource(path).uncompressedData();
        QImage image = decodeBitmap(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(),
                                    ratio == 1.0);
        if (!image.isNull())
            return image;
    }
    // The format is the file's own: no image plugin is asked whether it can
    // read it, so none is loaded but the one a format needs (JPEG).
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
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
    QPixmap one = decoded(name, 1.0);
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

QString localisedPicture(QStringView name, QStringView language) {
    if (!language.isEmpty()) {
        QString own = language.toString() + u'/' + name.toString();
        if (has(own))
            return own;
    }
    return name.toString();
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

void predecode(std::span<const char* const> names, bool bitmapsOnly) {
    Store& s = store();
    const auto start = std::chrono::steady_clock::now();
    for (const char* name : names) {
        const QString key = QString::fromLatin1(name);
        const QString path = s.paths.value(key);
        if (!path.isEmpty() && (isBitmap(path) || !bitmapsOnly) && !s.pixmaps.contains(key) &&
            !s.ahead.contains(key))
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
