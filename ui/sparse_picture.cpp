#include "ui/sparse_picture.h"

#include <QPainter>
#include <algorithm>

SparsePicture::SparsePicture(const QImage& picture, const QRegion& visible) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRegion inside = visible & image.rect();
    // Row by row, the runs of pixels that are visible and not black; the
    // region joins equal runs of neighbouring rows into one rectangle.
    QRegion kept;
    const QRect bounds = inside.boundingRect();
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRegion row;
        for (const QRect& r : inside) {
            if (y < r.top() || y > r.bottom())
                continue;
            for (int x = r.left(); x <= r.right();) {
                if ((line[x] & 0xffffff) == 0) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x <= r.right() && (line[x] & 0xffffff) != 0)
                    ++x;
                row += QRect(start, y, x - start, 1);
            }
        }
        kept += row;
    }
    if (kept.isEmpty())
        return;
    // Shelves left to right, top to bottom, the tallest pieces first so that
    // each shelf holds pieces of about its height. A tall thin piece (a
    // picture's edge column) would make its shelf as tall as itself for the
    // whole width, so pieces are cut into bands of at most 16 rows.
    constexpr int band = 16;
    std::vector<QRect> rects;
    for (const QRect& r : kept)
        for (int y = r.top(); y <= r.bottom(); y += band)
            rects.emplace_back(r.left(), y, r.width(), std::min(band, r.bottom() + 1 - y));
    std::stable_sort(rects.begin(), rects.end(),
                     [](const QRect& a, const QRect& b) { return a.height() > b.height(); });
    const int width = std::max(512, kept.boundingRect().width());
    QPoint at(0, 0);
    int shelf = 0;
    for (const QRect& r : rects) {
        if (at.x() + r.width() > width) {
            at = {0, at.y() + shelf};
            shelf = 0;
        }
        pieces_.push_back({r, at});
        at.rx() += r.width();
        shelf = std::max(shelf, r.height());
    }
    QImage atlas(width, at.y() + shelf, QImage::Format_RGB32);
    atlas.fill(Qt::black);
    QPainter p(&atlas);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const Piece& piece : pieces_)
        p.drawImage(piece.source, image, piece.target);
    p.end();
    atlas_ = QPixmap::fromImage(std::move(atlas));
}

void SparsePicture::draw(QPainter& p) const {
    for (const Piece& piece : pieces_)
        p.drawPixmap(piece.target.topLeft(), atlas_, QRect(piece.source, piece.target.size()));
}

qsizetype SparsePicture::bytes() const {
    return qsizetype(atlas_.width()) * atlas_.height() * 4;
}
