#include "artwork.h"

namespace art {

QList<Picture> catalogue() {
    return phonePictures() + keypadPictures() + barPictures();
}

QString fileName(const Picture& picture, int scale) {
    const char* extension = picture.format == Format::Jpeg    ? ".jpg"
                            : picture.format == Format::Png32 ? ".png"
                                                              : ".bmp";
    return picture.name + (scale > 1 ? QStringLiteral("@%1x").arg(scale) : QString()) +
           QLatin1String(extension);
}

} // namespace art
