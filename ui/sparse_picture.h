#pragma once
// A picture drawn unscaled on black of which only part can ever be seen
// (the rest always lies under opaque units). It keeps just the pixels that
// are inside the visible region and not black, as a few small pieces, and
// draws those: on black this is exactly the whole picture drawn there, for
// a small part of its memory. The kept pieces are packed into one picture.

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRegion>
#include <vector>

class QPainter;

class SparsePicture {
public:
    SparsePicture() = default;
    // visible is in the picture's pixels (a picture at device pixel ratio 1).
    SparsePicture(const QImage& picture, const QRegion& visible);

    bool isNull() const { return atlas_.isNull(); }
    // Draws the kept pixels with the picture's top-left corner at the origin.
    void draw(QPainter& p) const;
    // Bytes of pixels kept.
    qsizetype bytes() const;

private:
    struct Piece {
        QRect target;  // in the picture
        QPoint source; // in the atlas
    };
    std::vector<Piece> pieces_;
    QPixmap atlas_;
};
