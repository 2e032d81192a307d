#include "skin/skin.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QResource>
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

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
};

Store& store() {
    static Store s = [] {
        Store made;
        QDirIterator it(QStringLiteral(":/skin"), QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            made.paths.insert(QFileInfo(path).completeBaseName(), path);
        }
        return made;
    }();
    return s;
}

// A picture stored uncompressed is read straight from the program's mapped
// file. Once it is decoded those bytes are not needed again, so the kernel is
// told it may drop their pages; were they read again, they would come back
// from the file.
void releaseStoredBytes([[maybe_unused]] const QString& path) {
#ifdef Q_OS_LINUX
    const QResource resource(path);
    if (resource.compressionAlgorithm() != QResource::NoCompression || !resource.data())
        return;
    const auto page = static_cast<quintptr>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<quintptr>(resource.data());
    const quintptr end = begin + static_cast<quintptr>(resource.size());
    const quintptr first = (begin + page - 1) & ~(page - 1);
    const quintptr last = end & ~(page - 1);
    if (last > first)
        madvise(const_cast<uchar*>(resource.data()) + (first - begin), last - first, MADV_DONTNEED);
#endif
}

QPixmap decoded(const QString& key, qreal ratio) {
    Store& s = store();
    if (auto it = s.pixmaps.constFind(key); it != s.pixmaps.constEnd())
        return *it;
    const QString path = s.paths.value(key);
    if (path.isEmpty())
        return QPixmap();
    QPixmap pixmap = QPixmap::fromImage(QImageReader(path).read());
    releaseStoredBytes(path);
    pixmap.setDevicePixelRatio(ratio);
    s.pixmaps.insert(key, pixmap);
    return pixmap;
}

} // namespace

QPixmap picture(const QString& name, qreal devicePixelRatio) {
    const QString twice = name + twiceSuffix;
    if (devicePixelRatio > 1.0 && store().paths.contains(twice))
        return decoded(twice, 2.0);
    return decoded(name, 1.0);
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

} // namespace skin
