// The pictures of the skin: every name at its size and format at 1x and 2x,
// the exact magenta of the window and frame shapes, transparent colours
// that match no pixel, and a generator that draws what the committed
// pictures show.

#include "skin/catalogue.h"
#include "skin/decode.h"
#include "skin/skin.h"
#include "tests/support/picture_difference.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QProcess>
#include <QResource>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// Checks the skin's pictures against three references: tables of expected sizes, formats and
// colours, a fresh run of the generator into a temporary folder, and Qt's own image reader. A
// function ending in _data fills the rows that the test of the same name reads back with QFETCH.
// Pixels come from skin::image at 1x and from skin::picture at either size, while the format and
// storage checks read the resource bytes directly. The test class has no data members, so no test
// takes a result from an earlier one.
const QRgb magenta = qRgb(255, 0, 255);
// As a QRect this spans x 20 to 307 and y 63 to 507, both ends included, since right() is left +
// width - 1.
const QRect screenHole(20, 63, 288, 445);

// The kind decides the file extension, which header bytes are checked and whether the decoded
// image must have an alpha channel, which only Png32 may have.
enum class Kind { Bmp24, Png32, Jpeg };

QString resourcePath(const QString& name, Kind kind, bool twice) {
    const char* ext = kind == Kind::Bmp24 ? ".bmp" : kind == Kind::Png32 ? ".png" : ".jpg";
    return ":/skin/" + name + (twice ? "@2x" : "") + ext;
}

// Gives three names for each key, in key order, so the 16 basic keys below become 48 pictures and
// the 12 advanced ones 36.
QList<QString> withStates(const QStringList& keys) {
    QList<QString> names;
    for (const QString& key : keys)
        for (const char* state : {"_normal", "_hover", "_pressed"})
            names << key + state;
    return names;
}

// The two groups are kept apart because their size ranges and the colour they must not hold
// differ. A key added here gets rows in both tests, and needs its three states stored at 1x and
// 2x.
const QStringList basicKeys = {"key_0",     "key_1",     "key_2",      "key_3",
                               "key_4",     "key_5",     "key_6",      "key_7",
                               "key_8",     "key_9",     "key_point",  "key_plus",
                               "key_minus", "key_times", "key_divide", "key_equals"};
const QStringList advancedKeys = {"key_sin",    "key_cos",  "key_tan",  "key_ln",
                                  "key_log",    "key_fact", "key_sqrt", "key_lparen",
                                  "key_rparen", "key_pi",   "key_e",    "key_pow"};

// The mask drops the alpha byte, so only red, green and blue are compared. The comparison yields 0
// or 1, which is added to the count.
int countOf(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return n;
}

// Ignores alpha as countOf does; x and y must lie inside the image.
bool isMagenta(const QImage& image, int x, int y) {
    return (image.pixel(x, y) & 0xffffff) == (magenta & 0xffffff);
}

// The image is measured in device pixels: the 329 x 583 phone comes back as 658 x 1166.
QImage twiceImage(const QString& name) {
    return skin::picture(name, 2.0).toImage();
}

// Each 1x pixel of the picture is magenta exactly when its 2 x 2 block in
// the 2x picture is all magenta, and no other 2x pixel is.
void compareMagentaAtTwice(const QImage& once, const QImage& twice) {
    // The sizes must match first, or x / 2 and y / 2 below could fall outside the 1x picture. A
    // failed check returns from this helper only and not from the test, which is why both tests
    // call it as their last step.
    QCOMPARE(twice.size(), once.size() * 2);
    // Integer division sends a whole block to one pixel: 2x pixels 24,0 25,0 24,1 and 25,1 are all
    // compared with 1x pixel 12,0.
    for (int y = 0; y < twice.height(); ++y)
        for (int x = 0; x < twice.width(); ++x)
            if (isMagenta(twice, x, y) != isMagenta(once, x / 2, y / 2))
                QFAIL(qPrintable(QStringLiteral("2x pixel %1,%2 differs").arg(x).arg(y)));
}

} // namespace

class TestSkin : public QObject {
    Q_OBJECT

private slots:
    void picturesHaveTheirSizes_data();
    void picturesHaveTheirSizes();
    void phoneCornersHoldExactly129MagentaPixels();
    void frameScreenIsMagenta();
    void transparentColourMatchesNoPixel_data();
    void transparentColourMatchesNoPixel();
    void translucentPicturesHaveClearGround_data();
    void translucentPicturesHaveClearGround();
    void unknownNameGivesNothing();
    void picturesAreDecodedOnce();
    void generatorReproducesCommittedFiles();
    void languagesShowTheGeneratorsPictures_data();
    void languagesShowTheGeneratorsPictures();
    void localisedPictureNames_data();
    void localisedPictureNames();
    void languagePicturesAreStoredApart();
    void bitmapsDecodeAsQtReadsThem();
    void indexedUpTo256Colours_data();
    void indexedUpTo256Colours();
};

// Each row holds a range of sizes, because the key pictures vary by a pixel or two. Where the size
// is fixed, the lambda puts the same size in both columns.
void TestSkin::picturesHaveTheirSizes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("smallest");
    QTest::addColumn<QSize>("largest");
    QTest::addColumn<Kind>("kind");
    auto exact = [](const QString& name, QSize size, Kind kind) {
        QTest::newRow(qPrintable(name)) << name << size << size << kind;
    };
    exact("phone", {329, 583}, Kind::Bmp24);
    exact("frame", {329, 583}, Kind::Bmp24);
    exact("topbezel", {328, 72}, Kind::Bmp24);
    exact("strip", {15, 360}, Kind::Bmp24);
    exact("basic_panel", {296, 362}, Kind::Bmp24);
    exact("advanced_panel", {295, 375}, Kind::Bmp24);
    exact("icon", {64, 64}, Kind::Png32);
    exact("soft_menu_normal", {33, 31}, Kind::Bmp24);
    exact("soft_home_normal", {40, 31}, Kind::Bmp24);
    exact("soft_back_normal", {32, 31}, Kind::Bmp24);
    exact("soft_menu_hover", {33, 31}, Kind::Png32);
    exact("soft_home_hover", {40, 31}, Kind::Png32);
    exact("soft_back_hover", {32, 31}, Kind::Png32);
    exact("bar_basic_normal", {296, 63}, Kind::Jpeg);
    // One pixel taller than its normal picture, unlike the advanced pair, so the two cannot share
    // a row of sizes.
    exact("bar_basic_hover", {296, 64}, Kind::Jpeg);
    exact("bar_advanced_normal", {296, 63}, Kind::Jpeg);
    exact("bar_advanced_hover", {296, 63}, Kind::Jpeg);
    for (const QString& name : withStates({"key_delete"}))
        exact(name, {73, 52}, Kind::Bmp24);
    for (const QString& name : withStates(basicKeys))
        QTest::newRow(qPrintable(name)) << name << QSize(74, 77) << QSize(75, 78) << Kind::Bmp24;
    for (const QString& name : withStates(advancedKeys))
        QTest::newRow(qPrintable(name)) << name << QSize(97, 93) << QSize(99, 95) << Kind::Bmp24;
}

void TestSkin::picturesHaveTheirSizes() {
    QFETCH(QString, name);
    QFETCH(QSize, smallest);
    QFETCH(QSize, largest);
    QFETCH(Kind, kind);

    // The 1x and 2x pictures are stored under names of their own, and both must be known.
    QVERIFY(skin::has(name));
    QVERIFY(skin::has(name + "@2x"));
    const QImage image = skin::image(name);
    QVERIFY(image.width() >= smallest.width() && image.width() <= largest.width());
    QVERIFY(image.height() >= smallest.height() && image.height() <= largest.height());
    QCOMPARE(image.hasAlphaChannel(), kind == Kind::Png32);

    const QPixmap once = skin::picture(name);
    QCOMPARE(once.size(), image.size());
    QCOMPARE(once.devicePixelRatio(), 1.0);
    const QPixmap twice = skin::picture(name, 2.0);
    // A pixmap's size() counts device pixels, and deviceIndependentSize() divides it by the ratio:
    // the phone is 658 x 1166 at ratio 2, so it still covers 329 x 583 in a layout.
    QCOMPARE(twice.size(), image.size() * 2);
    QCOMPARE(twice.devicePixelRatio(), 2.0);
    QCOMPARE(twice.deviceIndependentSize(), QSizeF(image.size()));
    // Ratios at or below 1 take the 1x picture, fractional ones above it
    // the 2x one.
    QCOMPARE(skin::picture(name, 0.5).size(), image.size());
    QCOMPARE(skin::picture(name, 1.25).size(), image.size() * 2);

    // The file formats, read from the stored bytes.
    for (bool large : {false, true}) {
        // The extension comes from the expected kind, so a picture stored in another format
        // already fails to open here.
        QFile file(resourcePath(name, kind, large));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        // 32 bytes are enough: the furthest one looked at below is byte 29.
        const QByteArray head = file.read(32);
        switch (kind) {
        case Kind::Bmp24:
            QCOMPARE(head.left(2), QByteArray("BM"));
            // A BMP header keeps its bits per pixel in bytes 28 and 29, low byte first: 24 and 0
            // give 24. The casts through uchar keep a byte of 0x80 or more from turning negative
            // where char is signed.
            QCOMPARE(int(uchar(head[28])) | int(uchar(head[29])) << 8, 24);
            break;
        case Kind::Png32:
            // Byte 0 of the PNG signature is 0x89, and the letters follow it.
            QCOMPARE(head.mid(1, 3), QByteArray("PNG"));
            // The signature takes 8 bytes, the length and type of the first chunk 8 more, width
            // and height another 8, which puts the bit depth at byte 24 and the colour type at 25.
            QCOMPARE(int(head[24]), 8); // bits per channel
            QCOMPARE(int(head[25]), 6); // RGB with alpha
            break;
        case Kind::Jpeg:
            // A JPEG opens with the marker FF D8, and the next marker begins with FF again.
            QCOMPARE(head.left(3), QByteArray("\xff\xd8\xff"));
            break;
        }
    }
}

void TestSkin::phoneCornersHoldExactly129MagentaPixels() {
    const QImage phone = skin::image("phone");
    QCOMPARE(countOf(phone, magenta), 129);
    // All of them lie in the four corners, and the very corners are cut.
    for (int y = 0; y < phone.height(); ++y)
        for (int x = 0; x < phone.width(); ++x)
            if (isMagenta(phone, x, y)) {
                // Both conditions must hold, which leaves four squares of 13 x 13. On the phone's
                // 329 columns that is x up to 12 or from 316, so magenta halfway along an edge
                // fails.
                const bool nearSide = x < 13 || x >= phone.width() - 13;
                const bool nearEnd = y < 13 || y >= phone.height() - 13;
                QVERIFY2(nearSide && nearEnd, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    for (QPoint corner : {QPoint(0, 0), QPoint(328, 0), QPoint(0, 582), QPoint(328, 582)})
        QVERIFY(isMagenta(phone, corner.x(), corner.y()));
    // The squares above would let these two pixels be magenta; here they must belong to the phone,
    // so the cut in the top row and the left column ends before pixel 12.
    QVERIFY(!isMagenta(phone, 12, 0));
    QVERIFY(!isMagenta(phone, 0, 12));
    compareMagentaAtTwice(phone, twiceImage("phone"));
}

void TestSkin::frameScreenIsMagenta() {
    const QImage frame = skin::image("frame");
    // The loops run up to and including bottom() and right(), which are the last row and column of
    // the hole; with "<" they would be left unchecked.
    for (int y = screenHole.top(); y <= screenHole.bottom(); ++y)
        for (int x = screenHole.left(); x <= screenHole.right(); ++x)
            QVERIFY(isMagenta(frame, x, y));
    // The hole holds 288 * 445 = 128160 pixels, so the count must be 128289. As the loop above
    // found the whole hole magenta, exactly 129 are left outside it.
    QCOMPARE(countOf(frame, magenta), 129 + screenHole.width() * screenHole.height());
    // Right around the hole is bezel or status bar.
    QVERIFY(!isMagenta(frame, screenHole.left() - 1, screenHole.top()));
    // right() + 1 is column 308 and, below, bottom() + 1 is row 508, the first ones past the hole.
    QVERIFY(!isMagenta(frame, screenHole.right() + 1, screenHole.bottom()));
    QVERIFY(!isMagenta(frame, screenHole.left(), screenHole.top() - 1));
    QVERIFY(!isMagenta(frame, screenHole.right(), screenHole.bottom() + 1));
    // The corners are those of the phone.
    const QImage phone = skin::image("phone");
    // The count alone would accept 129 magenta pixels anywhere outside the hole; this pins each
    // one to its place in the phone. Reading the phone at the frame's coordinates relies on both
    // having the same size.
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (!screenHole.contains(x, y) && isMagenta(frame, x, y) != isMagenta(phone, x, y))
                QFAIL(qPrintable(QStringLiteral("corner pixel %1,%2 differs").arg(x).arg(y)));
    compareMagentaAtTwice(frame, twiceImage("frame"));
}

// The colour in a row is one that the picture must not contain, so that nothing in it drops out
// when that colour is treated as transparent. The four pictures with an alpha channel are left to
// the clear ground test.
void TestSkin::transparentColourMatchesNoPixel_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");
    for (const QString& name : withStates(basicKeys))
        QTest::newRow(qPrintable(name)) << name << QColor(216, 216, 0);
    for (const QString& name : withStates(advancedKeys))
        QTest::newRow(qPrintable(name)) << name << QColor(255, 0, 255);
    for (const QString& name : withStates({"key_delete"}))
        QTest::newRow(qPrintable(name)) << name << QColor(0, 0, 255);
    for (const char* name :
         {"bar_basic_normal", "bar_basic_hover", "bar_advanced_normal", "bar_advanced_hover"})
        QTest::newRow(name) << QString(name) << QColor(0, 128, 0);
    // Magenta is the window's shape colour: only phone and frame may hold it.
    for (const char* name : {"topbezel", "strip", "basic_panel", "advanced_panel",
                             "soft_menu_normal", "soft_home_normal", "soft_back_normal"})
        QTest::newRow(name) << QString(name) << QColor(255, 0, 255);
}

void TestSkin::transparentColourMatchesNoPixel() {
    QFETCH(QString, name);
    QFETCH(QColor, colour);
    // One matching pixel is enough to fail. The 2x picture is stored separately, so a clean 1x
    // count says nothing about it.
    QCOMPARE(countOf(skin::image(name), colour.rgb()), 0);
    QCOMPARE(countOf(twiceImage(name), colour.rgb()), 0);
}

void TestSkin::translucentPicturesHaveClearGround_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"icon", "soft_menu_hover", "soft_home_hover", "soft_back_hover"})
        QTest::newRow(name) << QString(name);
}

// The 32-bit pictures are drawn on a transparent ground: the corners are
// clear and something opaque lies in the middle.
void TestSkin::translucentPicturesHaveClearGround() {
    QFETCH(QString, name);
    for (const QImage& image : {skin::image(name), twiceImage(name)}) {
        // Two opposite corners stand for the ground, the first and the last pixel of the image.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) == 255;
        // More than a twentieth must be fully opaque, which catches a blank picture. The 64 x 64
        // icon has 4096 pixels, and 4096 / 20 is 204 in whole numbers, so it needs at least 205.
        QVERIFY(opaque > image.width() * image.height() / 20);
    }
}

// An unknown name is answered with a null picture at either ratio, so a caller can test for it
// with isNull().
void TestSkin::unknownNameGivesNothing() {
    QVERIFY(!skin::has("no_such_picture"));
    QVERIFY(skin::picture("no_such_picture").isNull());
    QVERIFY(skin::picture("no_such_picture", 2.0).isNull());
    QVERIFY(skin::image("no_such_picture").isNull());
    // A name is the picture's, without the file extension.
    QVERIFY(!skin::has("phone.bmp"));
}

void TestSkin::picturesAreDecodedOnce() {
    // Pixmaps with equal cache keys share the same data, so a repeated request must hand out the
    // stored pixmap instead of decoding anew.
    const QPixmap first = skin::picture("key_7_normal");
    QCOMPARE(skin::picture("key_7_normal").cacheKey(), first.cacheKey());
    // Ratios 2 and 3 both take the 2x picture and must share one entry, while the 1x picture below
    // has to stay apart from it.
    QCOMPARE(skin::picture("key_7_normal", 2.0).cacheKey(),
             skin::picture("key_7_normal", 3.0).cacheKey());
    QVERIFY(skin::picture("key_7_normal", 2.0).cacheKey() != first.cacheKey());
}

namespace {

// Runs the generator into the folder with the extra arguments.
void runGenerator(const QString& out, const QStringList& arguments = {}) {
    QProcess generator;
    // The generator's own messages go straight to the test's output, where they explain a failed
    // run.
    generator.setProcessChannelMode(QProcess::ForwardedChannels);
    generator.start(SKIN_GENERATOR, QStringList{"--out", out} + arguments);
    // This is false both when the program did not start and when it is still running after two
    // minutes. A failed check here leaves only this function, so each caller has to ask
    // currentTestFailed() before it uses the folder.
    QVERIFY(generator.waitForFinished(120000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(generator.exitStatus(), QProcess::NormalExit);
    QCOMPARE(generator.exitCode(), 0);
}

// The files under the folder, its languages' folders included, by their
// paths inside it, sorted.
QStringList filesUnder(const QString& folder) {
    QStringList files;
    // The iterator promises no order, so the list is sorted before it is returned; the caller
    // compares two such lists item by item.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The extension separates pictures, which are compared with a tolerance, from the generator's
// other files, which must match byte for byte.
bool isPictureFile(const QString& file) {
    return file.endsWith(".bmp") || file.endsWith(".png") || file.endsWith(".jpg");
}

} // namespace

void TestSkin::generatorReproducesCommittedFiles() {
    QTemporaryDir out;
    QVERIFY(out.isValid());
    runGenerator(out.path());
    // Without this the test would go on with an empty or half-filled folder after a failed run.
    if (QTest::currentTestFailed())
        return;

    // The committed pictures are found through an environment variable, which has to name the
    // source folder when the test runs.
    const QDir committed(qEnvironmentVariable("VERIMO_SOURCE_DIR") + "/skin/pictures");
    const QStringList files = filesUnder(out.path());
    // Comparing the lists first catches a file missing on either side, and lets the loop below
    // open each name in both folders.
    QCOMPARE(filesUnder(committed.path()), files);
    // Every language the generator draws has pictures of its own.
    for (const char* language : {"zh_TW/", "en/"})
        QVERIFY2(std::any_of(files.begin(), files.end(),
                             [language](const QString& f) { return f.startsWith(language); }),
                 language);
    int largest = 0;
    for (const QString& file : files) {
        if (!isPictureFile(file)) {
            // The shapes the generator works out are numbers: they match exactly.
            QFile made(out.filePath(file)), kept(committed.filePath(file));
            QVERIFY(made.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly));
            QVERIFY2(made.readAll() == kept.readAll(), qPrintable(file + " differs"));
            continue;
        }
        const QImage made(out.filePath(file));
        const QImage kept(committed.filePath(file));
        QVERIFY2(!made.isNull() && !kept.isNull(), qPrintable(file));
        // Size and alpha must agree exactly; only the pixel values get the tolerance of
        // showsTheSame(). Differences within it are logged and still pass.
        QCOMPARE(made.size(), kept.size());
        QCOMPARE(made.hasAlphaChannel(), kept.hasAlphaChannel());
        const PictureDifference d = differenceOf(made, kept);
        largest = std::max(largest, d.largest);
        if (d.pixels > 0)
            qInfo("%s: %d of %d pixels differ, by up to %d levels", qPrintable(file), d.pixels,
                  d.total, d.largest);
        QVERIFY2(d.showsTheSame(),
                 qPrintable(QStringLiteral("%1: %2 of %3 pixels differ, by up to %4 levels")
                                .arg(file)
                                .arg(d.pixels)
                                .arg(d.total)
                                .arg(d.largest)));
    }
    qInfo("largest difference from the committed pictures: %d levels", largest);
}

void TestSkin::languagesShowTheGeneratorsPictures_data() {
    QTest::addColumn<QString>("language");
    // The empty language stands for the design: the generator then runs without --language.
    QTest::newRow("design") << QString();
    QTest::newRow("zh_TW") << QStringLiteral("zh_TW");
    QTest::newRow("en") << QStringLiteral("en");
}

// What the skin hands out for each picture in a language, at 1x and 2x, is
// what the generator draws for that language; and the bars, which carry
// words, look different in each language (a language showing another's
// words fails here).
void TestSkin::languagesShowTheGeneratorsPictures() {
    QFETCH(QString, language);
    QTemporaryDir out;
    QVERIFY(out.isValid());
    runGenerator(out.path(),
                 language.isEmpty() ? QStringList() : QStringList{"--language", language});
    if (QTest::currentTestFailed())
        return;
    // Lists the top folder only. A run without --language also fills the zh_TW and en folders, and
    // their pictures must not be taken for the design's.
    const QStringList files = QDir(out.path()).entryList(QDir::Files, QDir::Name);
    int count = 0;
    for (const QString& file : files) {
        if (!isPictureFile(file))
            continue;
        QString name = QFileInfo(file).completeBaseName();
        const bool twice = name.endsWith("@2x");
        if (twice)
            name.chop(3);
        const QString shown = skin::localisedPicture(name, language);
        const QImage ours = skin::picture(shown, twice ? 2.0 : 1.0).toImage();
        const QImage drawn(out.filePath(file));
        QVERIFY2(!ours.isNull() && !drawn.isNull(), qPrintable(file));
        QCOMPARE(ours.size(), drawn.size());
        const PictureDifference d = differenceOf(ours, drawn);
        QVERIFY2(d.showsTheSame(),
                 qPrintable(QStringLiteral("%1 as %2: %3 of %4 pixels differ, by up to %5 levels")
                                .arg(file, shown)
                                .arg(d.pixels)
                                .arg(d.total)
                                .arg(d.largest)));
        if (name.startsWith("bar_")) {
            // A language that shows the same stored picture is skipped, since it would match by
            // right. For bar_basic_normal in zh_TW the design's name is the same and is passed
            // over, so only en/bar_basic_normal has to look different.
            for (const QString& other :
                 {QString(), QStringLiteral("zh_TW"), QStringLiteral("en")}) {
                const QString theirs = skin::localisedPicture(name, other);
                if (theirs == shown)
                    continue;
                const QImage image = skin::picture(theirs, twice ? 2.0 : 1.0).toImage();
                QVERIFY2(!differenceOf(image, drawn).showsTheSame(),
                         qPrintable(file + " looks like " + theirs));
            }
        }
        ++count;
    }
    // Keeps the test from passing on a folder with few or no pictures. The size table above names
    // 104 pictures, which makes 208 files with their 2x versions.
    QVERIFY(count > 100);
}

void TestSkin::localisedPictureNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shown");
    QTest::newRow("design") << "bar_advanced_hover"
                            << ""
                            << "bar_advanced_hover";
    QTest::newRow("zh_TW advanced") << "bar_advanced_normal"
                                    << "zh_TW"
                                    << "zh_TW/bar_advanced_normal";
    // Taiwan's words for the basic panel are the design's: its picture too.
    QTest::newRow("zh_TW basic") << "bar_basic_normal"
                                 << "zh_TW"
                                 << "bar_basic_normal";
    QTest::newRow("en basic") << "bar_basic_hover"
                              << "en"
                              << "en/bar_basic_hover";
    QTest::newRow("en advanced") << "bar_advanced_normal"
                                 << "en"
                                 << "en/bar_advanced_normal";
    // The language goes in front as a folder and the "@2x" stays at the end.
    QTest::newRow("en at 2x") << "bar_basic_normal@2x"
                              << "en"
                              << "en/bar_basic_normal@2x";
    QTest::newRow("no words") << "key_7_normal"
                              << "en"
                              << "key_7_normal";
    // A language without pictures falls back to the design's name instead of giving an empty one.
    QTest::newRow("unknown language") << "bar_basic_normal"
                                      << "fr"
                                      << "bar_basic_normal";
    QTest::newRow("unknown picture") << "no_such_picture"
                                     << "en"
                                     << "no_such_picture";
}

void TestSkin::localisedPictureNames() {
    QFETCH(QString, name);
    QFETCH(QString, language);
    QFETCH(QString, shown);
    // The mapping works on names alone: a name it has no translation for comes back unchanged,
    // even one that no picture has, so the look-up below is what finds it missing.
    QCOMPARE(skin::localisedPicture(name, language), shown);
    // A language's own name is asked for as the design's is.
    QCOMPARE(skin::picture(shown, 2.0).isNull(), name == "no_such_picture");
}

// A language's pictures lie in a bundle of their own, outside the design's
// stored pictures: the design never reads their pages, and they are read
// only when the window is shown in that language.
void TestSkin::languagePicturesAreStoredApart() {
    // The memory that a bundle's pictures take up, from the first byte to one past the last. Null
    // ends mean that no picture has been counted yet.
    struct Span {
        const uchar* low = nullptr;
        const uchar* high = nullptr;
    };
    QHash<QByteArray, Span> spans;
    for (int i = 0; i < skin::catalogueSize; ++i) {
        const skin::CatalogueEntry& entry = skin::catalogue[i];
        const QResource resource(QString::fromLatin1(entry.path));
        QVERIFY2(resource.isValid() && resource.data(), entry.path);
        const QByteArray bundle(entry.bundle);
        const QByteArray name(entry.name);
        const bool own = name.startsWith("zh_TW/") || name.startsWith("en/");
        // Name and bundle must agree in both directions: a language's picture in a design bundle
        // fails, and so does a design picture in a language's bundle.
        QCOMPARE(own, bundle == "zh_TW" || bundle == "en");
        if (own)
            QVERIFY2(name.startsWith(bundle + '/'), entry.name);
        // The first entry of a bundle creates its empty span here; each later one can only widen
        // it.
        Span& span = spans[bundle];
        if (!span.low || resource.data() < span.low)
            span.low = resource.data();
        if (!span.high || resource.data() + resource.size() > span.high)
            span.high = resource.data() + resource.size();
    }
    // The two languages' bundles and two that hold the design's pictures.
    QCOMPARE(spans.size(), 4);
    // Starting b after a visits each pair once, six for four bundles. As high is one past the end,
    // two spans that merely touch do not overlap.
    for (auto a = spans.cbegin(); a != spans.cend(); ++a)
        for (auto b = std::next(a); b != spans.cend(); ++b)
            QVERIFY2(a->high <= b->low || b->high <= a->low,
                     qPrintable(a.key() + " and " + b.key() + " overlap"));
}

// The skin decodes its bitmaps itself: a 1x picture of at most 256 colours
// into an indexed image, any other straight into the screen's format. Qt's
// own reader is the independent decoder they must match, pixel for pixel,
// at 1x and 2x.
void TestSkin::bitmapsDecodeAsQtReadsThem() {
    int count = 0, indexed = 0;
    // Subfolders are not searched, so this covers the design's bitmaps only.
    QDirIterator it(":/skin", {"*.bmp"}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QFileInfo(path).completeBaseName();
        const bool twice = name.endsWith("@2x");
        const QImage ours = twice ? twiceImage(name.chopped(3)) : skin::image(name);
        const QImage qts = QImageReader(path).read();
        QVERIFY2(!qts.isNull(), qPrintable(path));
        // Comparing two QImages also compares their formats, so Qt's image has to be in the format
        // that ours is converted to below.
        QCOMPARE(qts.format(), QImage::Format_RGB32);
        // The count is checked once per row, so it may run past 257 before the loop ends; only
        // whether it exceeds 256 matters.
        const bool fewColours = [&qts] {
            QSet<QRgb> colours;
            for (int y = 0; y < qts.height() && colours.size() <= 256; ++y)
                for (int x = 0; x < qts.width(); ++x)
                    colours.insert(qts.pixel(x, y));
            return colours.size() <= 256;
        }();
        // Few colours must lead to an indexed image at 1x, and the 2x pictures must be RGB32
        // however few they have.
        QCOMPARE(ours.format(),
                 !twice && fewColours ? QImage::Format_Indexed8 : QImage::Format_RGB32);
        QVERIFY2(ours.convertToFormat(QImage::Format_RGB32) == qts,
                 qPrintable(path + " decodes differently"));
        QVERIFY2(!ours.hasAlphaChannel(), qPrintable(path));
        indexed += ours.format() == QImage::Format_Indexed8;
        ++count;
    }
    // The size table lists 96 bitmaps, 192 with the 2x ones, so more than 100 cannot be reached by
    // the 1x files alone.
    QVERIFY(count > 100);
    qInfo("%d of %d bitmaps decoded as indexed images", indexed, count);
}

// A bitmap of a given number of colours, written by Qt's own BMP writer (24
// bits a pixel), is indexed up to 256 colours and only when it may be, and
// gives back its pixels either way.
void TestSkin::indexedUpTo256Colours_data() {
    QTest::addColumn<int>("colours");
    QTest::addColumn<bool>("mayIndex");
    QTest::addColumn<bool>("indexed");
    QTest::newRow("1") << 1 << true << true;
    // 256 and 257 lie on either side of the limit, as an index of one byte can tell 256 colours
    // apart.
    QTest::newRow("256") << 256 << true << true;
    QTest::newRow("257") << 257 << true << false;
    QTest::newRow("256, not to be indexed") << 256 << false << false;
}

void TestSkin::indexedUpTo256Colours() {
    QFETCH(int, colours);
    QFETCH(bool, mayIndex);
    QFETCH(bool, indexed);
    // The 1073 pixels are enough for all 257 colours to occur. A row of 37 pixels takes 111 bytes,
    // which BMP pads to 112, so a decoder that ignores the padding fails.
    QImage picture(37, 29, QImage::Format_RGB32);
    for (int i = 0; i < picture.width() * picture.height(); ++i) {
        // Remainder and quotient by 7 go into red and green, which gives each c a colour of its
        // own: 256 becomes 120, 36, 99.
        const int c = i % colours;
        picture.setPixel(i % picture.width(), i / picture.width(), qRgb(c % 7 * 30, c / 7, 99));
    }
    QByteArray file;
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "BMP"));
    // The decoder gets the complete file, headers included, straight from memory.
    const QImage decoded =
        skin::decodeBitmap(reinterpret_cast<const uchar*>(file.constData()), file.size(), mayIndex);
    QCOMPARE(decoded.format(), indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32), picture);
}

// Sets up the GUI application that QPixmap needs before any test runs. The class is declared in a
// .cpp file, so its moc output has to be included here.
QTEST_MAIN(TestSkin)
#include "tst_skin.moc"
