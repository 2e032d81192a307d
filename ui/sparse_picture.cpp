#include "ui/sparse_picture.h"

#include <QPainter>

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
    for (const QRect& r : kept)
        pieces_.push_back({r.topLeft(), QPixmap::fromImage(image.copy(r))});
}

void SparsePicture::draw(QPainter& p) const {
    for (const Piece& piece : pieces_)
        p.drawPixmap(piece.at, piece.pixels);
}

qsizetype SparsePicture::bytes() const {
    qsizetype n = 0;
    for (const Piece& piece : pieces_)
        n += qsizetype(piece.pixels.width()) * piece.pixels.height() * 4;
    return n;
}
