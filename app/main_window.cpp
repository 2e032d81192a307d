#include "app/main_window.h"

#include "app/first_frame.h"
#include "app/main_form.h"
#include "entry/display.h"
#include "entry/keys.h"
#include "entry/recall.h"
#include "panels/menu.h"
#include "panels/panels.h"
#include "skin/skin.h"
#include "ui/clock.h"
#include "ui/form.h"

#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QThread>
#include <cstdio>

namespace {

const QRgb magenta = qRgb(255, 0, 255);

QFont heiti(int pixelSize, bool bold) {
    QFont f;
    // 黑体 where it is installed, else the CJK sans faces Linux desktops have.
    f.setFamilies({QStringLiteral("黑体"), QStringLiteral("SimHei"),
                   QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                   QStringLiteral("Droid Sans Fallback")});
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

void styleEditBox(QLineEdit* edit) {
    edit->setFont(displayFont());
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The one-pixel line border is black on the black screen, so a frameless
    // box with a one-pixel margin looks the same without a style sheet.
    edit->setFrame(false);
    edit->setTextMargins(1, 1, 1, 1);
    QPalette pal = edit->palette();
    const QColor text(249, 249, 249);
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, text);
    // The selection is shown only while the box has the focus.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, Qt::black);
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
    edit->setPalette(pal);
}

bool maskOnlyClipsInput() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

QFont displayFont() {
    return heiti(48, false);
}

struct MainWindow::Features {
    explicit Features(MainWindow& w)
        : display(w.units_.编辑框1, w.state), panels{panelUnits(w), w.state},
          history(verimo::history::defaultPath(), w.settings_.历史记录),
          entry{keyUnits(w), w.state, display, panels, history}, menu{w,
                                                                      menuUnits(w),
                                                                      w.state,
                                                                      w.settings_,
                                                                      w.feedbackDraft_,
                                                                      history,
                                                                      recallInto(w),
                                                                      [&w](bool) {
                                                                          w.saveState();
                                                                      }} {}

    // The history window puts an expression into the display through this.
    static std::function<void(const QString&)> recallInto(MainWindow& w) {
        return [&w](const QString& text) { w.recallIntoDisplay(text); };
    }

    DisplayModel display;
    Panels panels;
    // The file is read on first use, never while the window starts.
    verimo::history::History history;
    Entry entry;
    Menu menu;
};

MainWindow::MainWindow(Settings settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), settings_(std::move(settings)),
      stateFile_(verimo::state::defaultPath()) {
    setObjectName(QStringLiteral("主窗口"));
    //: The window's title in the taskbar: the product's name and "(desktop
    //: edition)".
    setWindowTitle(QCoreApplication::translate("MainWindow", "Verimo（电脑版）"));
    setWindowIcon(QIcon(skin::picture(QStringLiteral("icon"))));
    setFixedSize(329, 614);
    setAttribute(Qt::WA_OpaquePaintEvent, !maskOnlyClipsInput());

    const qreal dpr = qApp->devicePixelRatio();
    buildForm(this, mainFormUnits(), dpr, "MainWindow");
    nameUnits(this, mainFormNames(), "MainWindow");
    enableWindowDrag(this);
    startupMark("form");
    units_ = windowUnits(*this);
    features_ = std::make_unique<Features>(*this);
    background_ = skin::picture(QStringLiteral("phone"), dpr);
    applyLooks();
    startupMark("fonts");

    bindPanels(features_->panels);
    bindEntryKeys(features_->entry);
    bindHistoryRecall(features_->display, features_->history);
    bindMainMenu(features_->menu);
    startupMark("bindings");
    loadState();

    onCreated();
}

MainWindow::~MainWindow() {
    // Windows opened from this one (the history window) use its features,
    // which go before the base class would delete its children: they go first.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow())
            delete child;
    if (clockThread_)
        clockThread_->wait();
}

DisplayModel& MainWindow::display() {
    return features_->display;
}

verimo::history::History& MainWindow::history() {
    return features_->history;
}

void MainWindow::recallIntoDisplay(const QString& text) {
    features_->display.recallText(text);
    activateWindow();
    units_.编辑框1->setFocus();
}

Entry& MainWindow::entry() {
    return features_->entry;
}

Panels& MainWindow::panels() {
    return features_->panels;
}

Menu& MainWindow::menu() {
    return features_->menu;
}

void MainWindow::applyLooks() {
    styleEditBox(units_.编辑框1);
    styleEditBox(units_.编辑框2);
    QLabel* clock = units_.标签3;
    clock->setFont(heiti(15, true));
    clock->setAutoFillBackground(true);
    QPalette pal = clock->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    clock->setPalette(pal);
    // The fonts are looked up here, once, rather than by the first paint.
    QFontMetrics(displayFont()).height();
    QFontMetrics(heiti(15, true)).height();
}

void MainWindow::shapeWindow() {
    // The shape is every picture pixel that is not magenta; the strip below
    // the picture lies outside it. The skin's generator has worked it out;
    // without its table, it is made from the picture. (A region made from a
    // bitmap holds the bitmap's pixels of colour 0, here the pixels that are
    // not magenta.)
    QRegion shape = skin::shape(QStringLiteral("phone"));
    if (shape.isEmpty()) {
        const QImage background = skin::image(QStringLiteral("phone"));
        if (background.isNull())
            return;
        shape = QBitmap::fromImage(background.createMaskFromColor(magenta, Qt::MaskInColor));
    }
    setMask(shape);
    if (maskOnlyClipsInput()) {
        // Compositors that honour the mask only for input still show what is
        // painted, so the cut-away pixels are painted fully transparent.
        setAttribute(Qt::WA_TranslucentBackground);
        // The top bezel's own picture has square corners; it takes the
        // window's shape so that they stay cut away too.
        units_.标签_顶部遮挡->setMask(mask());
    }
    // Where the cut-away pixels are painted (above), and where the picture is
    // scaled smoothly (fractional scales), which would blend magenta into the
    // pixels beside them, they are transparent.
    const qreal dpr = devicePixelRatioF();
    if (maskOnlyClipsInput() || dpr != qRound(dpr))
        background_ = skin::cutAway(background_, magenta);
}

void MainWindow::onCreated() {
    shapeWindow();
    keepVisibleBackground();
    startupMark("shape");
    clockThread_ = startClockThread(units_.标签3);
    units_.编辑框1->setFocus();
    state.角度模式 = QStringLiteral("角度制");
}

void MainWindow::loadState() {
    using Status = verimo::state::Loaded::Status;
    const verimo::state::State saved = stateFile_.load();
    const verimo::state::Loaded& loaded = stateFile_.loaded();
    const QString path = QString::fromStdString(stateFile_.path());
    QString why;
    switch (loaded.status) {
    case Status::Missing:
    case Status::Ok:
        break;
    case Status::Foreign:
        why = QCoreApplication::translate("State", "%1 不是本程序的状态文件，保持原样，"
                                                   "窗口按默认设置启动")
                  .arg(path);
        break;
    case Status::Torn:
        why = QCoreApplication::translate("State", "状态文件 %1 不完整，窗口按默认设置启动")
                  .arg(path);
        break;
    case Status::Unreadable:
        why = QCoreApplication::translate("State", "无法读取状态文件 %1（%2），保持原样，"
                                                   "窗口按默认设置启动")
                  .arg(path, QString::fromStdString(loaded.why));
        break;
    }
    if (!why.isEmpty())
        std::fprintf(stderr, "verimo: %s\n", why.toLocal8Bit().constData());
    if (saved.keepOnTop && canKeepOnTop())
        keepOnTop(*this, true);
}

void MainWindow::saveState() {
    std::string error;
    if (stateFile_.save({.keepOnTop = keptOnTop(*this)}, &error) || toldNotSaved_)
        return;
    toldNotSaved_ = true;
    // A file found not to be ours has been reported when it was read.
    if (stateFile_.loaded().status == verimo::state::Loaded::Status::Foreign)
        return;
    const QString why =
        QCoreApplication::translate("State", "无法保存状态文件 %1（%2），此选择只在本次运行中有效")
            .arg(QString::fromStdString(stateFile_.path()), QString::fromStdString(error));
    std::fprintf(stderr, "verimo: %s\n", why.toLocal8Bit().constData());
}

void MainWindow::keepVisibleBackground() {
    const auto* frame = unitOf<QWidget>(this, "遮挡主界面");
    if (background_.devicePixelRatio() != 1.0 || testAttribute(Qt::WA_TranslucentBackground) ||
        mask().isEmpty() || frame->mask().isEmpty())
        return;
    // A unit shows no more of its mask than its own rectangle.
    const QRegion underFrame = (frame->mask() & frame->rect()).translated(frame->pos());
    sparseBackground_ = SparsePicture(background_.toImage(), mask() - underFrame);
    background_ = QPixmap();
    skin::release(QStringLiteral("phone"));
}

void MainWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Scaled as a label scales its picture (see GraphicButton::paintEvent).
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!testAttribute(Qt::WA_TranslucentBackground))
        p.fillRect(rect(), Qt::black);
    if (background_.isNull())
        sparseBackground_.draw(p);
    else
        p.drawPixmap(0, 0, background_);
}

void MainWindow::keyPressEvent(QKeyEvent* e) {
    // Esc anywhere in the window closes it, like the system's close command.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
