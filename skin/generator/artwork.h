#pragma once
// The catalogue of every picture of the skin: its name, its 1x size, its file
// format and the routine that draws it at a scale.

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>

namespace art {

enum class Format { Bmp24, Png32, Jpeg };

struct Picture {
    QString name;
    QSize size;
    Format format;
    std::function<QImage(qreal scale)> draw;
};

QList<Picture> phonePictures();
QList<Picture> keypadPictures();
QList<Picture> barPictures();

// All pictures, in the order they are written.
QList<Picture> catalogue();

// The file name of a picture at a scale: NAME.EXT or NAME@2x.EXT.
QString fileName(const Picture& picture, int scale);

} // namespace art
