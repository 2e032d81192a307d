// The first frame of the window, in a process of its own so that nothing
// has been decoded before: it is pixel for pixel the committed reference
// (drawn by the earlier way of decoding the pictures and shaping the window),
// and it draws only the pictures start-up decodes ahead.
//
// To renew the reference after a deliberate change of the look, run this
// test with VERIMO_WRITE_FIRST_FRAME=<file.png> and commit the file.

#include "app/main_form.h"
#include "app/main_window.h"
#include "skin/skin.h"
#include "tests/app/first_frame_grab.h"
#include "tests/support/wait_limit.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTest>

class TestFirstFrame : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The caret is drawn steadily, not blinking.
        QApplication::setCursorFlashTime(0);
        skin::predecode(skin::firstFramePictures());
        decodedAhead = skin::decodingNanoseconds();
        window = new MainWindow;
        window->move(0, 0);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, waitLimitMs));
        frame = firstFrameOf(window);
        decodedAfter = skin::decodingNanoseconds();
    }
    void cleanupTestCase() { delete window; }

    void isTheReference() {
        const QString out = qEnvironmentVariable("VERIMO_WRITE_FIRST_FRAME");
        if (!out.isEmpty())
            QVERIFY(frame.save(out));
        const QImage reference =
            QImage(qEnvironmentVariable("VERIMO_SOURCE_DIR") + "/tests/app/first_frame.png")
                .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(frame.size(), reference.size());
        int wrong = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (frame.pixel(x, y) != reference.pixel(x, y)) {
                    if (!wrong++)
                        first = {x, y};
                }
        QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 pixels differ, the first at %2,%3")
                                            .arg(wrong)
                                            .arg(first.x())
                                            .arg(first.y())));
    }

    // Everything the first frame drew had been decoded ahead ...
    void drawsNothingNotDecodedAhead() { QCOMPARE(decodedAfter, decodedAhead); }

    // ... and nothing else is decoded: the advanced keypad, the bars and the
    // other states of the keys cost nothing until they are shown.
    void decodesNoOtherPicture() {
        const QStringList ahead = [] {
            QStringList names;
            for (const char* name : skin::firstFramePictures())
                names << QString::fromLatin1(name);
            return names;
        }();
        QDirIterator it(":/skin", QDir::Files);
        int checked = 0;
        while (it.hasNext()) {
            const QString name = QFileInfo(it.next()).completeBaseName();
            if (!ahead.contains(name)) {
                QVERIFY2(!skin::isDecoded(name), qPrintable(name));
                ++checked;
            }
        }
        QVERIFY(checked > 100);
    }

    // A unit that keeps what it draws of its one picture (the phone's frame)
    // leaves the skin holding none of it: the picture is not kept twice.
    void keepsNoCopyOfATakenPicture() { QVERIFY(!skin::isDecoded(QStringLiteral("frame"))); }

private:
    MainWindow* window = nullptr;
    QImage frame;
    std::int64_t decodedAhead = 0, decodedAfter = 0;
};

QTEST_MAIN(TestFirstFrame)
#include "tst_first_frame.moc"
