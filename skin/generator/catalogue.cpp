/*
 * Joins the phone, keypad and bar pictures into one list and names their files; for other
 * languages it keeps just the bars that look different.
 */
#include "artwork.h"

namespace art {

QList<Picture> catalogue(const QString& language) {
    return phonePictures() + keypadPictures() + barPictures(language);
}

QList<Picture> languagePictures() {
    const QList<Picture> design = barPictures();
    QList<Picture> own;
    for (const QString& language : barLanguages()) {
        const QList<Picture> local = barPictures(language);
        for (qsizetype i = 0; i < local.size(); ++i) {
            // Index i pairs the same bar in both lists, as barPictures returns a fixed order. For
            // zh_TW the basic bars match, so just the two advanced ones are kept.
            const bool same =
                local[i].draw(1) == design[i].draw(1) && local[i].draw(2) == design[i].draw(2);
            if (!same)
                own.append({language + '/' + local[i].name, local[i].size, local[i].format,
                            local[i].draw});
        }
    }
    return own;
}

QString fileName(const Picture& picture, int scale) {
    const char* extension = picture.format == Format::Jpeg    ? ".jpg"
                            : picture.format == Format::Png32 ? ".png"
                                                              : ".bmp";
    return picture.name + (scale > 1 ? QStringLiteral("@%1x").arg(scale) : QString()) +
           QLatin1String(extension);
}

} // namespace art
