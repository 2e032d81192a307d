#pragma once
// The catalogue of every picture of the skin: its name, its 1x size, its file
// format and the routine that draws it at a scale.

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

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
// The bars with their words in a language: "" for the design's, or one of
// barLanguages().
QList<Picture> barPictures(const QString& language = QString());
QStringList barLanguages();

// All pictures as the window shows them in a language ("" for the
// design's), in the order they are written.
QList<Picture> catalogue(const QString& language = QString());

// The pictures a language stores of its own: those it draws otherwise than
// the design, named "LANGUAGE/NAME". The window shows the design's picture
// wherever a language has none.
QList<Picture> languagePictures();

// The file name of a picture at a scale: NAME.EXT or NAME@2x.EXT.
QString fileName(const Picture& picture, int scale);

} // namespace art
