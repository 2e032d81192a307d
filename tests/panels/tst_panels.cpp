// The sliding panels and the panel-switch bars, tick by tick.

#include "panels/panels.h"
#include "tests/support/wait_limit.h"
#include "tests/support/window_driver.h"

#include <QCursor>
#include <QTest>

namespace {

QList<int> ints(std::initializer_list<int> values) {
    return QList<int>(values);
}

} // namespace

class TestPanels : public WindowTestCase {
    Q_OBJECT

private slots:
    void startPositions() {
        QCOMPARE(basic()->pos(), QPoint(16, 151));
        QCOMPARE(advanced()->pos(), QPoint(312, 151));
        QCOMPARE(advancedBar()->pos(), QPoint(16, 512));
        QCOMPARE(basicBar()->pos(), QPoint(15, 512));
    }

    // The menu soft key raises the bar of the other panel in four steps.
    void barRises_data() {
        QTest::addColumn<bool>("fromAdvanced");
        QTest::newRow("basic in view raises the advanced bar") << false;
        QTest::newRow("advanced in view raises the basic bar") << true;
    }
    void barRises() {
        QFETCH(bool, fromAdvanced);
        if (fromAdvanced)
            showAdvancedPanel();
        QWidget* bar = fromAdvanced ? basicBar() : advancedBar();
        QWidget* other = fromAdvanced ? advancedBar() : basicBar();
        const int left = bar->x();

        drive->click("menu");
        QCOMPARE(window->state.面板栏动作,
                 fromAdvanced ? BarAction::RaiseBasicBar : BarAction::RaiseAdvancedBar);
        QList<int> tops;
        while (drive->timer("时钟_面板")->isRunning() && tops.size() < 10) {
            drive->tick("时钟_面板");
            tops << bar->y();
        }
        QCOMPARE(tops, ints({496, 480, 464, 448}));
        QCOMPARE(bar->x(), left);
        QCOMPARE(other->y(), 512);
        QVERIFY(!drive->timer("时钟1")->isRunning());

        // While a bar is raised the menu soft key does nothing.
        window->state.面板栏动作 = BarAction::None;
        drive->click("menu");
        QCOMPARE(window->state.面板栏动作, BarAction::None);
        QVERIFY(!drive->timer("时钟_面板")->isRunning());
    }

    void menuKeyRefusedWhileSliding() {
        切换到高级面板(window->panels());
        drive->tick("时钟1", 3);
        drive->tick("时钟_面板", 4);
        drive->click("menu");
        QVERIFY(!drive->timer("时钟_面板")->isRunning());
        QCOMPARE(window->state.面板栏动作, BarAction::LowerAdvancedBar);
    }

    // A click on the raised bar lowers it and slides the panels: 29 ticks,
    // the panels edge to edge on every one of them.
    void slide_data() {
        QTest::addColumn<bool>("towardAdvanced");
        QTest::addColumn<QList<int>>("firstAdvancedLefts");
        QTest::addColumn<QList<int>>("lastAdvancedLefts");
        QTest::newRow("to the advanced panel")
            << true << ints({302, 292, 282}) << ints({42, 32, 14});
        QTest::newRow("back to the basic panel")
            << false << ints({32, 42, 52}) << ints({292, 302, 312});
    }
    void slide() {
        QFETCH(bool, towardAdvanced);
        QFETCH(QList<int>, firstAdvancedLefts);
        QFETCH(QList<int>, lastAdvancedLefts);
        if (!towardAdvanced)
            showAdvancedPanel();
        QWidget* bar = towardAdvanced ? advancedBar() : basicBar();

        drive->click("menu");
        drive->tick("时钟_面板", 4);
        QCOMPARE(bar->y(), 448);
        drive->click(towardAdvanced ? "advanced" : "basic");
        QCOMPARE(window->state.面板滑动方向,
                 towardAdvanced ? SlideDirection::TowardAdvanced : SlideDirection::TowardBasic);
        QCOMPARE(window->state.面板栏动作,
                 towardAdvanced ? BarAction::LowerAdvancedBar : BarAction::LowerBasicBar);

        QList<int> barTops, lefts;
        for (int tick = 1; tick <= 40 && drive->timer("时钟1")->isRunning(); ++tick) {
            emit drive->timer("时钟1")->tick();
            if (drive->timer("时钟_面板")->isRunning()) {
                emit drive->timer("时钟_面板")->tick();
                barTops << bar->y();
            }
            lefts << advanced()->x();
            QCOMPARE(advanced()->x() - basic()->x(), 296);
            QCOMPARE(advanced()->y(), 151);
            QCOMPARE(basic()->y(), 151);
        }
        QCOMPARE(lefts.size(), 29);
        QCOMPARE(lefts.first(3), firstAdvancedLefts);
        QCOMPARE(lefts.last(3), lastAdvancedLefts);
        QCOMPARE(barTops, ints({464, 480, 496, 512}));
        QVERIFY(!drive->timer("时钟_面板")->isRunning());
        QCOMPARE(basic()->x(), towardAdvanced ? -282 : 16);
        QCOMPARE(advanced()->x(), towardAdvanced ? 14 : 312);
        QCOMPARE(window->state.面板滑动方向,
                 towardAdvanced ? SlideDirection::TowardAdvanced : SlideDirection::TowardBasic);
    }

    // A slide that reverses half-way ends exactly at the rest positions.
    void reversedSlide_data() {
        QTest::addColumn<bool>("startFromAdvanced");
        QTest::addColumn<int>("ticksBeforeReversal");
        QTest::addColumn<int>("ticksAfterReversal");
        QTest::newRow("toward advanced, back after 10") << false << 10 << 10;
        QTest::newRow("toward advanced, back after 28") << false << 28 << 28;
        QTest::newRow("toward basic, back after 5") << true << 5 << 5;
        QTest::newRow("toward basic, back after 1") << true << 1 << 1;
    }
    void reversedSlide() {
        QFETCH(bool, startFromAdvanced);
        QFETCH(int, ticksBeforeReversal);
        QFETCH(int, ticksAfterReversal);
        if (startFromAdvanced)
            showAdvancedPanel();
        startFromAdvanced ? 切换到基本面板(window->panels()) : 切换到高级面板(window->panels());
        drive->tick("时钟1", ticksBeforeReversal);
        startFromAdvanced ? 切换到高级面板(window->panels()) : 切换到基本面板(window->panels());
        QCOMPARE(drive->finishPanelSlide(), ticksAfterReversal);
        QCOMPARE(basic()->x(), startFromAdvanced ? -282 : 16);
        QCOMPARE(advanced()->x(), startFromAdvanced ? 14 : 312);
        QCOMPARE(advancedBar()->y(), 512);
        QCOMPARE(basicBar()->y(), 512);
    }

    void manySwitchesEndAtRest() {
        for (int round = 0; round < 5; ++round) {
            切换到高级面板(window->panels());
            drive->tick("时钟1", 7 + round);
            切换到基本面板(window->panels());
            drive->tick("时钟1", 3);
            切换到高级面板(window->panels());
            QVERIFY(drive->finishPanelSlide() > 0);
            QCOMPARE(advanced()->x(), 14);
            切换到基本面板(window->panels());
            QCOMPARE(drive->finishPanelSlide(), 29);
            QCOMPARE(basic()->x(), 16);
            QCOMPARE(advanced()->x(), 312);
        }
    }

    // A switch toward the panel already in view (a hidden key pressed through
    // accessibility) ends at the next tick with both panels at their places.
    void switchTowardThePanelInViewStopsAtOnce() {
        切换到基本面板(window->panels());
        QCOMPARE(drive->finishPanelSlide(), 1);
        QCOMPARE(basic()->x(), 16);
        QCOMPARE(advanced()->x(), 312);
        showAdvancedPanel();
        切换到高级面板(window->panels());
        QCOMPARE(drive->finishPanelSlide(), 1);
        QCOMPARE(basic()->x(), -282);
        QCOMPARE(advanced()->x(), 14);
    }

    // A key of the advanced panel sends the user back without the bar having
    // been raised: the bar stays hidden and its timer stops after one tick.
    void neverRaisedBarStopsAfterOneTick() {
        showAdvancedPanel();
        drive->click("sin");
        QVERIFY(drive->timer("时钟_面板")->isRunning());
        drive->tick("时钟_面板");
        QVERIFY(!drive->timer("时钟_面板")->isRunning());
        QCOMPARE(basicBar()->y(), 512);
        QCOMPARE(drive->finishPanelSlide(), 29);
        QCOMPARE(basic()->x(), 16);
    }

    void theDisplayKeepsTheFocus() {
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window, waitLimitMs));
        QVERIFY(drive->display()->hasFocus());
        drive->click("menu");
        drive->tick("时钟_面板", 4);
        drive->click("advanced");
        QVERIFY(drive->display()->hasFocus());
        drive->finishPanelSlide();
        QVERIFY(drive->display()->hasFocus());

        // Even when something else had taken it, the end of a slide gives it
        // back to the display.
        drive->resultBox()->setFocus();
        drive->click("sin");
        drive->finishPanelSlide();
        QVERIFY(drive->display()->hasFocus());
        QCOMPARE(drive->display()->text(), QStringLiteral("sin("));
    }

    // The bar rides above the bottom key row; the keys stay clickable.
    void keysWorkWhileTheirPanelMoves() {
        切换到高级面板(window->panels());
        drive->tick("时钟1", 12);
        drive->click("π");
        QCOMPARE(drive->display()->text(), QStringLiteral("π"));
        QCOMPARE(window->state.面板滑动方向, SlideDirection::TowardBasic);
        QCOMPARE(drive->finishPanelSlide(), 12);
        QCOMPARE(basic()->x(), 16);
    }

    // The mouse moves once, onto the key 8, and stays; the keys slide under
    // it. On every tick the key under the pointer, and only that one, shows
    // its mouse-over picture.
    void hoverFollowsTheKeysUnderAStillMouse() {
        window->move(100, 100);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, waitLimitMs));
        const QPoint at(16 + 74 + 38, 151 + 51 + 39);
        QCursor::setPos(window->mapToGlobal(at));
        auto* first = qobject_cast<GraphicButton*>(window->childAt(at));
        QVERIFY(first);
        QCOMPARE(first->accessibleName(), QStringLiteral("8"));
        QTRY_COMPARE_WITH_TIMEOUT(first->state(), GraphicButton::State::Hover, waitLimitMs);

        切换到高级面板(window->panels());
        int ticks = 0;
        do {
            emit drive->timer("时钟1")->tick();
            ++ticks;
            auto* under = qobject_cast<GraphicButton*>(window->childAt(at));
            for (auto* b : window->findChildren<GraphicButton*>())
                QCOMPARE(b->state() == GraphicButton::State::Hover, b == under);
        } while (drive->timer("时钟1")->isRunning() && ticks < 40);
        QCOMPARE(ticks, 29);

        auto* last = qobject_cast<GraphicButton*>(window->childAt(at));
        QVERIFY(last);
        QCOMPARE(last->accessibleName(), QStringLiteral("余弦"));
        QCOMPARE(last->state(), GraphicButton::State::Hover);
        QCOMPARE(first->state(), GraphicButton::State::Normal);
        // ...and so the picture: the mouse-over one, not the normal one.
        const QImage shown = last->currentPicture().toImage();
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(last, &leave);
        QVERIFY(last->currentPicture().toImage() != shown);
    }

private:
    void showAdvancedPanel() {
        切换到高级面板(window->panels());
        QCOMPARE(drive->finishPanelSlide(), 29);
        QCOMPARE(advanced()->x(), 14);
    }
    QWidget* basic() const { return drive->unit("图片框_普通计算容器"); }
    QWidget* advanced() const { return drive->unit("图片框1"); }
    QWidget* advancedBar() const { return drive->unit("按钮_高级面板"); }
    QWidget* basicBar() const { return drive->unit("按钮_普通面板"); }
};

QTEST_MAIN(TestPanels)
#include "tst_panels.moc"
