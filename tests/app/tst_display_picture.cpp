// The display and the result box as they draw a fixed text: face, size,
// colours, alignment and the one-pixel margins, against committed reference
// pictures (the first frame leaves these boxes out, as their text depends on
// the fonts installed). The test runs with a font configuration of its own
// (display_fonts.conf) so that the desktop's hinting cannot change the
// pictures.
//
// To renew the references after a deliberate change of the look, run this
// test with VERIMO_WRITE_DISPLAY_PICTURES=<folder> and commit the files.

#include "app/main_window.h"
#include "tests/support/picture_difference.h"
#include "tests/support/wait_limit.h"
#include "ui/form.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QLineEdit>
#include <QTest>

class TestDisplayPicture : public QObject {
    Q_OBJECT

    MainWindow* window = nullptr;

private slots:
    void initTestCase() {
        // The caret is drawn steadily, not blinking.
        QApplication::setCursorFlashTime(0);
        window = new MainWindow;
        window->move(0, 0);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window, waitLimitMs));
        auto* display = unitOf<QLineEdit>(window, "编辑框1");
        QTRY_VERIFY_WITH_TIMEOUT(display->hasFocus(), waitLimitMs);
        const QString face = QFontInfo(display->font()).family();
        if (face != QStringLiteral("WenQuanYi Micro Hei"))
            QSKIP(qPrintable("the references show WenQuanYi Micro Hei (fonts-wqy-microhei), "
                             "the display's face where 黑体 is not installed; this machine "
                             "draws it in " +
                             face));
    }
    void cleanupTestCase() { delete window; }

    void picture_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("caretAtStart");
        QTest::addColumn<QString>("reference");
        // Right-aligned and centred from top to bottom: the right, top and
        // bottom margins, and the caret at the end.
        QTest::newRow("short expression") << "编辑框1"
                                          << "12+3" << false << "display_short.png";
        // Longer than the box: scrolled to its end, and cut at the left margin.
        QTest::newRow("long expression")
            << "编辑框1"
            << "sin(30)+123456789×987654321÷√2" << false << "display_long.png";
        // The same from its start: the left margin.
        QTest::newRow("long expression, caret at the start")
            << "编辑框1"
            << "sin(30)+123456789×987654321÷√2" << true << "display_start.png";
        QTest::newRow("result box") << "编辑框2"
                                    << "15" << false << "result_box.png";
    }
    void picture() {
        QFETCH(QString, unit);
        QFETCH(QString, text);
        QFETCH(bool, caretAtStart);
        QFETCH(QString, reference);
        auto* box = unitOf<QLineEdit>(window, unit.toUtf8().constData());
        box->setText(text);
        if (caretAtStart)
            box->home(false);
        else
            box->end(false);
        const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString out = qEnvironmentVariable("VERIMO_WRITE_DISPLAY_PICTURES");
        if (!out.isEmpty())
            QVERIFY(shot.save(QDir(out).filePath(reference)));
        const QImage kept(qEnvironmentVariable("VERIMO_SOURCE_DIR") + "/tests/app/display/" +
                          reference);
        QVERIFY2(!kept.isNull(), qPrintable(reference));
        QCOMPARE(shot.size(), kept.size());
        const PictureDifference d = differenceOf(shot, kept);
        QVERIFY2(d.showsTheSame(), qPrintable(reference + ": " + d.describe()));
    }
};

QTEST_MAIN(TestDisplayPicture)
#include "tst_display_picture.moc"
