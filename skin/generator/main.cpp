// skin_generator: draws every picture of the main window into the skin's
// picture folder, at 1x and at 2x, and optionally composes previews of the
// whole window from the files it wrote.
//
//   skin_generator [--out DIR] [--preview DIR]
//
// The output is deterministic: running the generator again on the same fonts
// writes the same bytes, so the committed pictures can be checked against it.

#include "artwork.h"
#include "keypad.h"
#include "preview.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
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

// Names files in the folder that no picture of the catalogue writes, so that
// a renamed picture does not leave its old file behind unnoticed.
void reportStrays(const QDir& dir, const QSet<QString>& written) {
    const QStringList files = dir.entryList({"*.bmp", "*.png", "*.jpg"}, QDir::Files);
    for (const QString& file : files)
        if (!written.contains(file))
            std::fprintf(stderr, "skin_generator: %s is not a picture of the skin\n",
                         qPrintable(file));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString outDir = QStringLiteral(SKIN_PICTURES_DIR);
    QString previewDir;
    const QStringList args = QGuiApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size()) {
            outDir = args[++i];
        } else if (args[i] == "--preview" && i + 1 < args.size()) {
            previewDir = args[++i];
        } else {
            std::fprintf(stderr, "usage: skin_generator [--out DIR] [--preview DIR]\n");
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
    for (const art::Picture& picture : art::catalogue()) {
        for (int scale : {1, 2}) {
            const QString file = art::fileName(picture, scale);
            const QString path = dir.filePath(file);
            if (!save(picture, picture.draw(scale), path) || !verify(picture, scale, path)) {
                std::fprintf(stderr, "skin_generator: could not write %s\n", qPrintable(path));
                ok = false;
            }
            written.insert(file);
        }
    }
    reportStrays(dir, written);
    std::printf("skin_generator: wrote %lld files to %s\n", qlonglong(written.size()),
                qPrintable(dir.absolutePath()));

    if (!previewDir.isEmpty()) {
        ok = art::writePreviews(dir.absolutePath(), previewDir) && ok;
        std::printf("skin_generator: previews in %s\n", qPrintable(previewDir));
    }
    return ok ? 0 : 1;
}
