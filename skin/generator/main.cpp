// skin_generator: draws every picture of the main window into the skin's
// picture folder, at 1x and at 2x, and optionally composes previews of the
// whole window from the files it wrote.
//
//   skin_generator [--out DIR] [--preview DIR] [--language LANGUAGE]
//
// The skin's folder holds the design's pictures and, in a folder of each
// other language (zh_TW/, en/), the pictures that language draws otherwise:
// those with words. With --language the generator writes instead every
// picture as the window shows it in that language, all in one folder, to
// compare with what the skin hands out for it or to preview it.
//
// The output is deterministic: running the generator again on the same fonts
// writes the same bytes, so the committed pictures can be checked against it.

#include "artwork.h"
#include "keypad.h"
#include "preview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QRegion>
#include <QSet>

#include <cstdio>

namespace {

bool save(const art::Picture& picture, const QImage& image, const QString& path) {
    QImageWriter writer(path);
    switch (picture.format) {
    case art::Format::Bmp24:
        writer.setFormat("bmp");
        return writer.write(image.convertToFormat(QImage::Format_RGB32));
    case art::Format::Png32:
        writer.setFormat("png");
        return writer.write(image.convertToFormat(QImage::Format_ARGB32));
    case art::Format::Jpeg:
        writer.setFormat("jpeg");
        writer.setQuality(95);
        writer.setOptimizedWrite(true);
        return writer.write(image.convertToFormat(QImage::Format_RGB32));
    }
    return false;
}

// Reads a written file back and checks its size and depth.
bool verify(const art::Picture& picture, int scale, const QString& path) {
    QImageReader reader(path);
    const QImage image = reader.read();
    const QSize want = picture.size * scale;
    bool ok = image.size() == want;
    if (picture.format == art::Format::Png32)
        ok = ok && image.hasAlphaChannel();
    else
        ok = ok && !image.hasAlphaChannel();
    if (!ok)
        std::fprintf(stderr, "skin_generator: %s reads back as %dx%d\n", qPrintable(path),
                     image.width(), image.height());
    return ok;
}

// The pictures whose magenta pixels cut a shape: the window's (the phone)
// and the frame overlay's. Their shapes are written to shapes.txt as the
// rectangles of the 1x pixels that are not magenta, so that the program
// takes them from there instead of working them out at every start.
const char* const shapedPictures[] = {"phone", "frame"};
const QString shapesFile = QStringLiteral("shapes.txt");

QRegion shapeOf(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QRegion shape;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRegion row;
        for (int x = 0; x < image.width();) {
            if ((line[x] & 0xffffff) == 0xff00ff) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && (line[x] & 0xffffff) != 0xff00ff)
                ++x;
            row += QRect(start, y, x - start, 1);
        }
        shape += row;
    }
    return shape;
}

bool writeShapes(const QDir& dir) {
    QByteArray text = "# name left top width height: the pixels of the picture that are not\n"
                      "# magenta, in 1x pixels. Written by skin_generator.\n";
    for (const char* name : shapedPictures) {
        for (const art::Picture& picture : art::catalogue()) {
            if (picture.name != QLatin1String(name))
                continue;
            for (const QRect& r : shapeOf(picture.draw(1)))
                text += QStringLiteral("%1 %2 %3 %4 %5\n")
                            .arg(picture.name)
                            .arg(r.left())
                            .arg(r.top())
                            .arg(r.width())
                            .arg(r.height())
                            .toLatin1();
        }
    }
    QFile file(dir.filePath(shapesFile));
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Names files in the folder (and its languages' folders) that no picture of
// the catalogue writes, so that a renamed picture does not leave its old
// file behind unnoticed.
void reportStrays(const QDir& dir, const QSet<QString>& written) {
    for (const QString& folder : QStringList{QString()} + art::barLanguages()) {
        const QString prefix = folder.isEmpty() ? QString() : folder + '/';
        const QStringList files =
            QDir(dir.filePath(folder)).entryList({"*.bmp", "*.png", "*.jpg"}, QDir::Files);
        for (const QString& file : files)
            if (!written.contains(prefix + file))
                std::fprintf(stderr, "skin_generator: %s is not a picture of the skin\n",
                             qPrintable(prefix + file));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString outDir = QStringLiteral(SKIN_PICTURES_DIR);
    QString previewDir;
    QString language;
    const QStringList args = QGuiApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size()) {
            outDir = args[++i];
        } else if (args[i] == "--preview" && i + 1 < args.size()) {
            previewDir = args[++i];
        } else if (args[i] == "--language" && i + 1 < args.size() &&
                   art::barLanguages().contains(args[i + 1])) {
            language = args[++i];
        } else {
            std::fprintf(stderr,
                         "usage: skin_generator [--out DIR] [--preview DIR] "
                         "[--language %s]\n",
                         qPrintable(art::barLanguages().join('|')));
            return 1;
        }
    }

    if (!art::checkFaces(art::basicKeypad()) || !art::checkFaces(art::advancedKeypad()))
        return 3;

    QDir dir(outDir);
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "skin_generator: cannot create %s\n", qPrintable(outDir));
        return 1;
    }
    bool ok = true;
    QSet<QString> written;
    const QList<art::Picture> pictures =
        language.isEmpty() ? art::catalogue() + art::languagePictures() : art::catalogue(language);
    for (const art::Picture& picture : pictures) {
        for (int scale : {1, 2}) {
            const QString file = art::fileName(picture, scale);
            const QString path = dir.filePath(file);
            if (!dir.mkpath(QFileInfo(path).path()) || !save(picture, picture.draw(scale), path) ||
                !verify(picture, scale, path)) {
                std::fprintf(stderr, "skin_generator: could not write %s\n", qPrintable(path));
                ok = false;
            }
            written.insert(file);
        }
    }
    if (!writeShapes(dir)) {
        std::fprintf(stderr, "skin_generator: could not write %s\n", qPrintable(shapesFile));
        ok = false;
    }
    written.insert(shapesFile);
    reportStrays(dir, written);
    std::printf("skin_generator: wrote %lld files to %s\n", qlonglong(written.size()),
                qPrintable(dir.absolutePath()));

    if (!previewDir.isEmpty()) {
        ok = art::writePreviews(dir.absolutePath(), previewDir) && ok;
        std::printf("skin_generator: previews in %s\n", qPrintable(previewDir));
    }
    return ok ? 0 : 1;
}
