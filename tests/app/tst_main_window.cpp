// The main window against its form: units, stacking, shape, dragging, focus.

#include "app/main_form.h"
#include "app/main_window.h"
#include "contact/contact_form.h"
#include "skin/skin.h"
#include "tests/support/accessible_walk.h"
#include "tests/support/wait_limit.h"
#include "ui/form.h"
#include "ui/graphic_button.h"
#include "ui/period_timer.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <vector>

#include <algorithm>
#include <cstdlib>

namespace {

QPoint globalOf(QWidget* w, QPoint local) {
    return w->mapToGlobal(local);
}

// Hands the event straight to target, without the search for the unit under the pointer. The
// screen position is worked out from where the target stands at the time of the call. After a drag
// has moved the window by (30, 20), a release at press + (30, 20) therefore lies (60, 40) from the
// press on the screen.
void sendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(local), QPointF(globalOf(target, local)), button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// Takes the place of the windowing system's move and turns it down, so that the window has to
// follow the pointer by its own means.
bool systemMoveRefused(QWindow*) {
    return false;
}
// Claims to have taken over the move without moving anything, so a change of position afterwards
// could only come from the program.
bool systemMoveAccepted(QWindow*) {
    return true;
}

} // namespace

// Qt Test runs init and cleanup around each test function and each row of its data, so a test may
// leave texts, panels and state changed. A function ending in _data fills the table from which the
// function of the same name fetches its row.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init() {
        window = new MainWindow;
        window->move(100, 100);
        window->show();
        // Geometry, visibility and grabs are checked on a window that is really on the screen.
        // When this fails, Qt Test skips the test function but still runs cleanup.
        QVERIFY(QTest::qWaitForWindowExposed(window, waitLimitMs));
    }
    void cleanup() {
        // The replacement for the system's move is not held by the window, so deleting the window
        // would not undo it, and the next test would run with the one set here.
        setSystemMove(nullptr);
        delete window;
    }

    // Where the texts stand; every picture unit is checked against the
    // artwork's composition instead (windowShowsTheArtworkComposition).
    void units_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("clock") << "标签3"
                               << "主窗口" << QRect(264, 42, 48, 16);
        QTest::newRow("display") << "编辑框1"
                                 << "主窗口" << QRect(27, 76, 271, 57);
        QTest::newRow("result box") << "编辑框2"
                                    << "主窗口" << QRect(27, 151, 271, 57);
    }
    void units() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        // The search goes through all levels below the window, so finding the unit does not yet
        // show where it belongs; the parent is compared separately because the geometry is
        // relative to it.
        auto* w = window->findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(w->parentWidget()->objectName(), parent);
        QCOMPARE(w->geometry(), geometry);
        // A widget counts as visible only when its ancestors are shown too, which init has seen
        // to.
        QVERIFY(w->isVisible());
    }

    // The window as shown agrees with the artwork's own composition of it
    // (the skin generator's previews, laid out from the artwork's geometry,
    // not from the form): every key, bar, panel, strip and soft key stands
    // where its picture was drawn for it, with either panel in view. The
    // texts (display, result box, clock) are left out: the previews fill
    // them with samples. Two levels of anti-aliasing are allowed, as between
    // the generated pictures and the committed ones.
    void windowShowsTheArtworkComposition_data() {
        QTest::addColumn<QString>("preview");
        QTest::addColumn<int>("basicLeft");
        QTest::addColumn<int>("advancedLeft");
        // Between the two rows both panels shift left by the same 298 pixels: 16 - 298 = -282 and
        // 312 - 298 = 14. One leaves the screen as the other enters it.
        QTest::newRow("basic panel") << "window_basic.png" << 16 << 312;
        QTest::newRow("advanced panel") << "window_advanced.png" << -282 << 14;
    }
    void windowShowsTheArtworkComposition() {
        QFETCH(QString, preview);
        QFETCH(int, basicLeft);
        QFETCH(int, advancedLeft);
        // The folder and all the generator wrote into it are removed when this object goes out of
        // scope, on a failed check too.
        QTemporaryDir previews;
        QVERIFY(previews.isValid());
        QProcess generator;
        // What the generator writes to its error output appears among the test's own messages,
        // which helps when the exit code below is not 0.
        generator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The pictures go into a subfolder and the previews into the folder itself, which is where
        // the preview of this row is read from.
        generator.start(SKIN_GENERATOR,
                        {"--out", previews.filePath("pictures"), "--preview", previews.path()});
        // Gives up after two minutes. It is also false when the generator could not be started, so
        // the exit code is looked at only for a finished run.
        QVERIFY(generator.waitForFinished(120000));
        QCOMPARE(generator.exitCode(), 0);
        const QImage composed =
            QImage(previews.filePath(preview)).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!composed.isNull());

        // The panels where a finished slide leaves them.
        unitOf<QWidget>(window, "图片框_普通计算容器")->move(basicLeft, 151);
        unitOf<QWidget>(window, "图片框1")->move(advancedLeft, 151);
        const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(329, 614));
        const QImage shape = skin::image("phone");
        // The middle rectangle is the place that units_data gives for the result box; the other
        // two are asked of the units themselves.
        const QRegion texts = QRegion(unitOf<QWidget>(window, "编辑框1")->geometry()) +
                              QRegion(QRect(27, 151, 271, 57)) +
                              QRegion(unitOf<QWidget>(window, "标签3")->geometry());
        int differing = 0;
        // The loop covers the phone picture's 583 rows, not the window's 614: the 31 rows below
        // the picture lie outside the window's shape.
        for (int y = 0; y < shape.height(); ++y)
            for (int x = 0; x < shape.width(); ++x) {
                // pixel() returns alpha in the top byte, so the mask leaves red, green and blue to
                // compare. Magenta marks what is not part of the window.
                if ((shape.pixel(x, y) & 0xffffff) == 0xff00ff || texts.contains(QPoint(x, y)))
                    continue;
                const QRgb a = shown.pixel(x, y);
                const QRgb b = composed.pixel(x, y);
                // The largest difference of the three colour channels decides. For (10, 20, 30)
                // against (12, 20, 27) the differences are 2, 0 and 3, so d is 3 and the pixel
                // counts as differing.
                const int d =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
                // The counter goes up only when d is above 2, as the right side is not evaluated
                // otherwise. The first five pixels are printed; the later ones are still counted.
                if (d > 2 && differing++ < 5)
                    qInfo("pixel %d,%d: shown %06x, composed %06x", x, y, a & 0xffffff,
                          b & 0xffffff);
            }
        QCOMPARE(differing, 0);
    }

    void timersAndComponent_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::newRow("panel bar timer") << "时钟_面板"
                                         << "图片框_普通计算容器";
        QTest::newRow("panel timer") << "时钟1"
                                     << "主窗口";
        QTest::newRow("slide timer") << "时钟_编辑框移动"
                                     << "图片框_普通计算容器";
        QTest::newRow("long press timer") << "时钟_累计时间"
                                          << "图片框_普通计算容器";
        QTest::newRow("script component") << "脚本组件1"
                                          << "图片框_普通计算容器";
    }
    void timersAndComponent() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        auto* o = window->findChild<QObject*>(name);
        QVERIFY2(o, qPrintable(name));
        QCOMPARE(o->parent()->objectName(), parent);
        // The cast gives null for the script component, which then has only its parent checked.
        // Each timer listed has to start with a period of 0.
        if (auto* t = qobject_cast<PeriodTimer*>(o))
            QCOMPARE(t->period(), 0);
    }

    // Among siblings a unit listed earlier lies above one listed later.
    void stacking_data() {
        // The rows from the frame over the display to the advanced panel over the result box form
        // one chain: frame, display, advanced bar, basic panel, advanced panel, result box. The
        // order of any two of these follows from it.
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::newRow("clock over frame") << "标签3"
                                          << "遮挡主界面";
        QTest::newRow("soft key over frame") << "按钮_菜单"
                                             << "遮挡主界面";
        QTest::newRow("frame over bar") << "遮挡主界面"
                                        << "按钮_普通面板";
        QTest::newRow("frame over display") << "遮挡主界面"
                                            << "编辑框1";
        QTest::newRow("display over advanced bar") << "编辑框1"
                                                   << "按钮_高级面板";
        QTest::newRow("bar over basic panel") << "按钮_高级面板"
                                              << "图片框_普通计算容器";
        QTest::newRow("basic over advanced") << "图片框_普通计算容器"
                                             << "图片框1";
        QTest::newRow("advanced panel over result") << "图片框1"
                                                    << "编辑框2";
        QTest::newRow("key 9 over key 8") << "图形按钮9"
                                          << "图形按钮8";
        QTest::newRow("upper row over lower") << "图形按钮7"
                                              << "图形按钮4";
        QTest::newRow("sin over ln") << "图形按钮_Sin"
                                     << "图形按钮_in";
    }
    void stacking() {
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        auto* a = window->findChild<QWidget*>(upper);
        auto* b = window->findChild<QWidget*>(lower);
        QVERIFY(a && b);
        // The order of children says something about stacking only within one parent, so units of
        // different parents could not be compared below.
        QCOMPARE(a->parentWidget(), b->parentWidget());
        const QObjectList& order = a->parentWidget()->children(); // bottom to top
        // Qt draws children in list order, so a later index lies on top. Rows name the upper unit
        // first, hence the greater index for a.
        QVERIFY(order.indexOf(a) > order.indexOf(b));
    }

    // The window's shape is derived from these pixels, so a redrawn picture with softened corners
    // would change it. Only exact 0xff00ff counts; a shade next to it is an ordinary pixel and
    // part of the window.
    void backgroundPictureHas129MagentaPixels() {
        const QImage phone = skin::image(QStringLiteral("phone"));
        QCOMPARE(phone.size(), QSize(329, 583));
        int magenta = 0;
        for (int y = 0; y < phone.height(); ++y)
            for (int x = 0; x < phone.width(); ++x)
                magenta += (phone.pixel(x, y) & 0xffffff) == 0xff00ff;
        QCOMPARE(magenta, 129);
    }

    void shape_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("inside");
        // Coordinates start at 0, so the last column of the 329 by 583 picture is 328 and its last
        // row 582. Row 583 is the first that belongs to the window's height but not to the
        // picture.
        QTest::newRow("top-left corner") << QPoint(0, 0) << false;
        QTest::newRow("top-right corner") << QPoint(328, 0) << false;
        QTest::newRow("bottom-left corner") << QPoint(0, 582) << false;
        QTest::newRow("bottom-right corner") << QPoint(328, 582) << false;
        QTest::newRow("strip below the picture") << QPoint(160, 600) << false;
        QTest::newRow("first row below") << QPoint(160, 583) << false;
        QTest::newRow("screen") << QPoint(160, 300) << true;
        QTest::newRow("top bezel") << QPoint(160, 10) << true;
        QTest::newRow("bottom bezel") << QPoint(160, 575) << true;
    }
    void shape() {
        QFETCH(QPoint, point);
        QFETCH(bool, inside);
        QCOMPARE(window->shape().contains(point), inside);
    }

    // The shapes hold exactly the pixels of their pictures that are not
    // magenta: the window that of the phone, the frame that of its overlay.
    void shapesAreThePicturesWithoutMagenta_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("picture");
        QTest::newRow("window") << "主窗口"
                                << "phone";
        QTest::newRow("frame") << "遮挡主界面"
                               << "frame";
    }
    void shapesAreThePicturesWithoutMagenta() {
        QFETCH(QString, unit);
        QFETCH(QString, picture);
        // findChild looks only below the window and would not find the window itself, so that row
        // is recognised by its name.
        QWidget* w = unit == window->objectName() ? window : window->findChild<QWidget*>(unit);
        QVERIFY(w);
        const QRegion shape = w->mask();
        const QImage image = skin::image(picture);
        int wrong = 0;
        for (int y = 0; y < w->height(); ++y)
            for (int x = 0; x < w->width(); ++x) {
                // The bounds have to be tested before the pixel is read. In the window's rows from
                // 583 on there is no picture, so inPicture is false and the mask must not hold
                // them either.
                const bool inPicture = x < image.width() && y < image.height() &&
                                       (image.pixel(x, y) & 0xffffff) != 0xff00ff;
                // Both kinds of error count: a pixel the shape lacks and one it has too many.
                wrong += shape.contains(QPoint(x, y)) != inPicture;
            }
        QCOMPARE(wrong, 0);
    }

    void clickThroughFrameReachesUnitsBelow_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("unit");
        QTest::newRow("display") << QPoint(150, 100) << "编辑框1";
        // Points in the keypad are written as the basic panel's corner, (16, 151), plus the place
        // within the panel; this one is (116, 311) in the window.
        QTest::newRow("key 5") << QPoint(16 + 100, 151 + 160) << "图形按钮5";
        QTest::newRow("bezel") << QPoint(100, 572) << "遮挡主界面";
        QTest::newRow("soft key") << QPoint(250, 540) << "图形按钮12";
        QTest::newRow("keypad background") << QPoint(16 + 50, 151 + 20) << "图片框_普通计算容器";
    }
    void clickThroughFrameReachesUnitsBelow() {
        QFETCH(QPoint, point);
        QFETCH(QString, unit);
        // childAt returns the innermost visible child and passes over a widget whose mask lacks
        // the point. The frame lies above the display and the keypad, so they are reached only
        // through the hole in its mask; on the bezel the frame itself is hit.
        QWidget* hit = window->childAt(point);
        QVERIFY(hit);
        QCOMPARE(hit->objectName(), unit);
    }

    void displayHasFocusAndTakesTyping() {
        // Keyboard focus is given only within an active window, so the activation has to be waited
        // for before the display can be expected to have it.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window, waitLimitMs));
        auto* display = unitOf<QLineEdit>(window, "编辑框1");
        QTRY_VERIFY_WITH_TIMEOUT(display->hasFocus(), waitLimitMs);
        // The keys go to whichever widget has the focus, not to the display by name, so text
        // arriving there shows that a user can type at once.
        QTest::keyClicks(window->focusWidget(), QStringLiteral("12+3"));
        QCOMPARE(display->text(), QStringLiteral("12+3"));
    }

    void keysNeverTakeFocus() {
        auto* key = unitOf<GraphicButton>(window, "图形按钮7");
        // A key that took the focus when clicked would take it from the display, and typing after
        // a click would no longer arrive there.
        QCOMPARE(key->focusPolicy(), Qt::NoFocus);
        QCOMPARE(key->cursor().shape(), Qt::PointingHandCursor);
    }

    void graphicButtonStates() {
        auto* key = unitOf<GraphicButton>(window, "图形按钮7");
        QSignalSpy pressed(key, &GraphicButton::leftPressed);
        QSignalSpy released(key, &GraphicButton::leftReleased);
        QSignalSpy clicked(key, &GraphicButton::clicked);
        QTest::mousePress(key, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(key->state(), GraphicButton::State::Pressed);
        QCOMPARE(pressed.count(), 1);
        QTest::mouseRelease(key, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(released.count(), 1);
        QCOMPARE(clicked.count(), 1);
        // Released outside the key: no click.
        QTest::mousePress(key, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(key, Qt::LeftButton, {}, QPoint(200, 10));
        // The spies keep running totals, so the second release raises this from 1 to 2 while the
        // click count stays at 1.
        QCOMPARE(released.count(), 2);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(key->state(), GraphicButton::State::Normal);
    }

    // Screen readers and UI automation see the keys as buttons with their
    // names, and can press them.
    void keysAreAccessibleButtons() {
        QAccessibleInterface* key =
            QAccessible::queryAccessibleInterface(unitOf<GraphicButton>(window, "图形按钮7"));
        QVERIFY(key);
        QCOMPARE(key->role(), QAccessible::Button);
        QCOMPARE(key->text(QAccessible::Name), QStringLiteral("7"));
        QVERIFY(key->actionInterface());
        // The whole list is compared, so a key offering a further action, such as taking the
        // focus, would fail here.
        QCOMPARE(key->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        key->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Delivers what the press may have posted, so the check below holds whether the key acts
        // at once or through the event queue. The display starts empty, so its whole text must be
        // "7".
        QCoreApplication::sendPostedEvents();
        QCOMPARE(unitOf<QLineEdit>(window, "编辑框1")->text(), QStringLiteral("7"));
    }

    // What a screen reader meets walking the window: every key, edit box and
    // picture has a name in the window's language, and only keys can be
    // pressed. ASCII names are allowed only for the digit and letter keys.
    void everyUnitHasAChineseAccessibleName() {
        QCOMPARE(unnamedUnits(window), QStringList());
        QStringList english, pressable;
        walkAccessible(window, [&](QAccessibleInterface* a) {
            const QString name = a->text(QAccessible::Name);
            // An accessible element need not have a QObject behind it; its unit name is then left
            // empty.
            const QString unit = a->object() ? a->object()->objectName() : QString();
            // Lets names such as "7" or "e" pass. A key named "sin" would have three ASCII
            // characters and be listed as its unit, an equals sign and "sin".
            const bool digitOrLetter = name.size() == 1 && name[0].isLetterOrNumber();
            // Stays true for an empty name, so a unit to be acted on that has no name is listed
            // too.
            bool ascii = true;
            for (QChar c : name)
                ascii = ascii && c.unicode() < 0x80;
            if (isActedOn(a->role()) && ascii && !digitOrLetter)
                english << unit + QLatin1Char('=') + name;
            // Elements without actions return null here, so the pointer is tested before the names
            // are asked for.
            if (a->actionInterface() && a->actionInterface()->actionNames().contains(
                                            QAccessibleActionInterface::pressAction()))
                pressable << unit;
        });
        QCOMPARE(english, QStringList());
        // The frame is a GraphicButton like the keys, but there is nothing to press on it, so it
        // must not offer the action.
        QVERIFY(!pressable.contains(QStringLiteral("遮挡主界面")));
        // Counts all units that offer a press, not just the digits, so adding or removing a key
        // means changing this number.
        QCOMPARE(pressable.size(), 34); // the keys' table

        // The interface is fetched before the text is set and read afterwards, so it has to give
        // the box's present text.
        QAccessibleInterface* display =
            QAccessible::queryAccessibleInterface(unitOf<QLineEdit>(window, "编辑框1"));
        QCOMPARE(display->text(QAccessible::Name), QStringLiteral("显示"));
        unitOf<QLineEdit>(window, "编辑框1")->setText(QStringLiteral("1+2"));
        QVERIFY(display->textInterface());
        QCOMPARE(display->textInterface()->text(0, 3), QStringLiteral("1+2"));
    }

    void softKeyHasNoPressedPicture() {
        auto* back = unitOf<GraphicButton>(window, "图形按钮12");
        // Kept from before the press, as the picture must be the same while the button is held
        // down.
        const QImage normal = back->currentPicture().toImage();
        QTest::mousePress(back, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(back->currentPicture().toImage(), normal);
        QTest::mouseRelease(back, Qt::LeftButton, {}, QPoint(5, 5));
    }

    void barShowsItsMouseOverPictureWhenPressed() {
        auto* bar = unitOf<GraphicButton>(window, "按钮_高级面板");
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 5));
        // The images are compared by their pixels, so it does not matter whether the bar holds the
        // skin's own picture or a copy.
        QCOMPARE(bar->currentPicture().toImage(),
                 skin::image(QStringLiteral("bar_advanced_hover")));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(5, 5));
    }

    void backSoftKeyEmptiesDisplay() {
        auto* display = unitOf<QLineEdit>(window, "编辑框1");
        display->setText(QStringLiteral("12+3"));
        // Set by hand in place of a calculation, so the click has to clear the flag as well as the
        // text.
        window->state.结果已显示 = true;
        QTest::mouseClick(unitOf<QWidget>(window, "图形按钮12"), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(display->text(), QString());
        QCOMPARE(window->state.结果已显示, false);
    }

    void dragMovesWindow_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<bool>("moves");
        // The press is given in the unit's own coordinates. The last two rows are units that use
        // the mouse themselves, so dragging on them must leave the window in place.
        QTest::newRow("frame") << "遮挡主界面" << QPoint(150, 560) << true;
        QTest::newRow("top bezel") << "标签_顶部遮挡" << QPoint(100, 20) << true;
        QTest::newRow("left strip") << "标签2" << QPoint(5, 100) << true;
        QTest::newRow("clock") << "标签3" << QPoint(5, 5) << true;
        QTest::newRow("keypad background") << "图片框_普通计算容器" << QPoint(50, 20) << true;
        QTest::newRow("key") << "图形按钮5" << QPoint(20, 20) << false;
        QTest::newRow("display") << "编辑框1" << QPoint(20, 20) << false;
    }
    void dragMovesWindow() {
        QFETCH(QString, unit);
        QFETCH(QPoint, press);
        QFETCH(bool, moves);
        // With the system's move refused the program moves the window itself, and the new position
        // can be read as soon as the events have been sent.
        setSystemMove(&systemMoveRefused);
        auto* w = window->findChild<QWidget*>(unit);
        QVERIFY(w);
        const QPoint start = window->pos();
        sendMouse(w, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        // Qt reports a move with no button as its cause, while the buttons held down are in the
        // second value. Without the left button there it would be a pointer passing over, not a
        // drag.
        sendMouse(w, QEvent::MouseMove, press + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
        sendMouse(w, QEvent::MouseButtonRelease, press + QPoint(30, 20), Qt::LeftButton,
                  Qt::NoButton);
        // The release falls on a window that has already moved, so this also shows that the
        // release adds no further movement.
        QCOMPARE(window->pos(), moves ? start + QPoint(30, 20) : start);
    }

    // The second press of a double click on the frame moves the window too,
    // and leaves the frame's picture as it was.
    void doubleClickPressDrags() {
        setSystemMove(&systemMoveRefused);
        auto* frame = unitOf<GraphicButton>(window, "遮挡主界面");
        const QPoint start = window->pos();
        const QPoint at(150, 560);
        sendMouse(frame, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        sendMouse(frame, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        // Qt sends this event in place of the second press, so a unit that starts its drag only on
        // an ordinary press would not move the window here.
        sendMouse(frame, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        sendMouse(frame, QEvent::MouseMove, at + QPoint(10, 5), Qt::NoButton, Qt::LeftButton);
        sendMouse(frame, QEvent::MouseButtonRelease, at + QPoint(10, 5), Qt::LeftButton,
                  Qt::NoButton);
        QCOMPARE(window->pos(), start + QPoint(10, 5));
        QCOMPARE(frame->state(), GraphicButton::State::Normal);
    }

    void dragUsesTheSystemMoveWhereOffered() {
        setSystemMove(&systemMoveAccepted);
        auto* frame = unitOf<QWidget>(window, "遮挡主界面");
        const QPoint start = window->pos();
        sendMouse(frame, QEvent::MouseButtonPress, {150, 560}, Qt::LeftButton, Qt::LeftButton);
        // The same distance, (30, 20), moves the window in dragMovesWindow. Here the position must
        // stay, since a program that moved it as well would work against the system's move.
        sendMouse(frame, QEvent::MouseMove, {180, 580}, Qt::NoButton, Qt::LeftButton);
        // The windowing system moves the window; the program does not.
        QCOMPARE(window->pos(), start);
    }

    void editBoxLooks() {
        for (const char* name : {"编辑框1", "编辑框2"}) {
            auto* edit = unitOf<QLineEdit>(window, name);
            // The size and the families are those the font was asked for, so these checks pass on
            // a machine without 黑体 too.
            QCOMPARE(edit->font().pixelSize(), 48);
            // The mask removes the vertical flags, so centring from top to bottom does not disturb
            // the comparison.
            QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            QVERIFY(edit->font().families().contains(QStringLiteral("黑体")));
            // No length limit: a long text is kept whole.
            const QString saved = edit->text();
            // QLineEdit by default holds 32767 characters, so a box left with that limit would cut
            // this text short.
            const QString longText(40000, QLatin1Char('7'));
            edit->setText(longText);
            QCOMPARE(edit->text().size(), longText.size());
            // The texts at start are checked after the loop, so the long one must not stay.
            edit->setText(saved);
        }
        QCOMPARE(unitOf<QLineEdit>(window, "编辑框2")->text(), QStringLiteral("9999999"));
        QCOMPARE(unitOf<QLineEdit>(window, "编辑框1")->text(), QString());
    }

    void startState() {
        QCOMPARE(window->state.角度模式, QStringLiteral("角度制"));
        QCOMPARE(window->state.结果已显示, false);
        QCOMPARE(window->windowTitle(), QStringLiteral("Verimo（电脑版）"));
        QCOMPARE(window->size(), QSize(329, 614));
        // Tests this one flag and leaves open which others are set.
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    }

    // Each typed view of a form, resolved from a form whose table lacks one
    // unit it needs, or has it as another kind, stops naming that unit.
    void missingUnitIsNamed_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("unit");
        // The row's kind of fault: false leaves the unit out of the table, true keeps its name but
        // changes its kind.
        QTest::addColumn<bool>("asLabel"); // present, but a label
        QTest::addColumn<QString>("message");
        QTest::newRow("window: display")
            << "window"
            << "编辑框1" << false << "the form has no unit 编辑框1 (QLineEdit)";
        QTest::newRow("window: clock") << "window"
                                       << "标签3" << false << "the form has no unit 标签3 (QLabel)";
        QTest::newRow("keys: a key")
            << "keys"
            << "图形按钮_pai" << false << "the form has no unit 图形按钮_pai (GraphicButton)";
        QTest::newRow("keys: delete timer")
            << "keys"
            << "时钟_累计时间" << false << "the form has no unit 时钟_累计时间 (PeriodTimer)";
        QTest::newRow("keys: result box as a label")
            << "keys"
            << "编辑框2" << true << "the form has no unit 编辑框2 (QLineEdit)";
        QTest::newRow("panels: slide timer")
            << "panels"
            << "时钟1" << false << "the form has no unit 时钟1 (PeriodTimer)";
        QTest::newRow("menu: home key")
            << "menu"
            << "图形按钮11" << false << "the form has no unit 图形按钮11 (GraphicButton)";
        QTest::newRow("contact: submit")
            << "contact"
            << "按钮1" << false << "the form has no unit 按钮1 (QPushButton)";
    }
    void missingUnitIsNamed() {
        QFETCH(QString, view);
        QFETCH(QString, unit);
        QFETCH(bool, asLabel);
        QFETCH(QString, message);
        const bool contact = view == QLatin1String("contact");
        std::vector<UnitSpec> table;
        // Copies the form's table but for the one unit. A replacement label takes the same
        // position and parent, so the kind is what the view has to stumble over.
        for (const UnitSpec& u : contact ? contactFormUnits() : mainFormUnits()) {
            if (QString::fromUtf8(u.name) != unit)
                table.push_back(u);
            else if (asLabel)
                table.push_back({.name = u.name, .kind = UnitKind::Label, .parent = u.parent});
        }
        // A bare widget is enough, as the views look units up in any form built from a table;
        // MainWindow's own set-up plays no part.
        QWidget form;
        buildForm(&form, table, 1.0);
        const auto resolve = [&] {
            if (view == QLatin1String("window"))
                windowUnits(form);
            else if (view == QLatin1String("keys"))
                keyUnits(form);
            else if (view == QLatin1String("panels"))
                panelUnits(form);
            else if (view == QLatin1String("menu"))
                menuUnits(form);
            else
                contactUnits(form);
        };
        // Stays empty when nothing is thrown, so a view that overlooks the gap fails the
        // comparison instead of passing.
        QString thrown;
        try {
            resolve();
        } catch (const MissingUnit& e) {
            // The message carries the Chinese name of the unit in UTF-8, so it is converted as
            // such before the comparison.
            thrown = QString::fromUtf8(e.what());
        }
        QCOMPARE(thrown, message);
    }

    // The whole forms resolve every view.
    void everyViewResolves() {
        QWidget form;
        buildForm(&form, mainFormUnits(), 1.0);
        // Each of these calls throws MissingUnit if the form's table and the view no longer agree,
        // which would end the test here.
        const WindowUnits w = windowUnits(form);
        const KeyUnits k = keyUnits(form);
        const PanelUnits p = panelUnits(form);
        const MenuUnits m = menuUnits(form);
        // Views that share a unit must point to the same widget, or one part of the program would
        // write to a display that another does not read.
        QCOMPARE(w.编辑框1, k.编辑框1);
        QCOMPARE(p.编辑框1, m.编辑框1);
        // Compares the member with the name of the widget behind it, which would show a member
        // bound to the wrong unit.
        QCOMPARE(k.图形按钮_e->objectName(), QStringLiteral("图形按钮_e"));
        QWidget contactForm;
        buildForm(&contactForm, contactFormUnits(), 1.0);
        QCOMPARE(contactUnits(contactForm).超级链接框2->objectName(),
                 QStringLiteral("超级链接框2"));
    }

    void escClosesWindow() {
        // The key is sent to the display, where typing goes, so Esc has to work from inside the
        // edit box too.
        QTest::keyClick(unitOf<QLineEdit>(window, "编辑框1"), Qt::Key_Escape);
        // Closing has to hide the window and not delete it, since it is still asked here and
        // cleanup deletes it afterwards.
        QVERIFY(!window->isVisible());
    }

private:
    // Owned by the test: made in init, deleted in cleanup, and valid only between the two.
    MainWindow* window = nullptr;
};

// Supplies main with a QApplication, which widgets need before they can be created. The class with
// Q_OBJECT stands in a .cpp file, so its generated moc code is included after it.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
