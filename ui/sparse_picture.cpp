#include "ui/sparse_picture.h"

#include <QPainter>
#include <algorithm>

SparsePicture::SparsePicture(const QImage& picture, const QRegion& visible) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRegion inside = visible & image.rect();
    // Row by row, the runs of pixels that are visible and not black. A run
    // that repeats the one right above it extends that piece downwards, up
    // to a band of 16 rows: a tall thin piece (a picture's edge column)
    // would make its shelf of the atlas as tall as itself for all its width.
    constexpr int band = 16;
    std::vector<QRect> pieces, above, row;
    const QRect bounds = inside.boundingRect();
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        row.clear();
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
                row.emplace_back(start, y, x - start, 1);
            }
        }
        // Both rows are in order of x: walk them side by side.
        std::vector<QRect> next;
        auto up = above.begin();
        for (const QRect& run : row) {
            while (up != above.end() && up->left() < run.left())
                pieces.push_back(*up++);
            if (up != above.end() && up->left() == run.left() && up->width() == run.width() &&
                up->height() < band) {
                next.push_back(up->adjusted(0, 0, 0, 1));
                ++up;
            } else {
                next.push_back(run);
            }
        }
        pieces.insert(pieces.end(), up, above.end());
        above = std::move(next);
    }
    pieces.insert(pieces.end(), above.begin(), above.end());
    if (pieces.empty())
        return;
    // Shelves left to right, top to bottom, the tallest pieces first so that
    // each shelf holds pieces of about its height.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const QRect& a, const QRect& b) { return a.height() > b.height(); });
    int widest = 0;
    for (const QRect& r : pieces)
        widest = std::max(widest, r.width());
    const int width = std::max(512, widest);
    QPoint at(0, 0);
    int shelf = 0;
    for (const QRect& r : pieces) {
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
