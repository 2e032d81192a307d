#include "ui/graphic_button.h"

#include <QAccessibleWidget>
#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Graphic buttons are buttons to assistive technology: they have the button
// role, their accessible name, and a press action. They never take the focus.
class GraphicButtonAccessible : public QAccessibleWidget {
public:
    explicit GraphicButtonAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && widget()->isEnabled())
            static_cast<GraphicButton*>(widget())->click();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* graphicButtonAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("GraphicButton") && object && object->isWidgetType())
        return new GraphicButtonAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

GraphicButton::GraphicButton(QWidget* parent) : QWidget(parent) {
    static const bool accessibleAsButtons = [] {
        QAccessible::installFactory(graphicButtonAccessible);
        return true;
    }();
    Q_UNUSED(accessibleAsButtons);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_Hover, false);
}

void GraphicButton::setPictures(PictureSource normal, PictureSource hover, PictureSource pressed,
                                PictureSource disabled) {
    normal_ = {std::move(normal), {}};
    hover_ = {std::move(hover), {}};
    pressed_ = {std::move(pressed), {}};
    disabled_ = {std::move(disabled), {}};
    update();
}

const QPixmap& GraphicButton::LazyPicture::get() {
    if (source) {
        picture = source();
        source = nullptr;
    }
    return picture;
}

void GraphicButton::setTransparentColor(const QImage& normalPicture, QColor color) {
    if (normalPicture.isNull())
        return;
    const QImage outside = normalPicture.createMaskFromColor(color.rgb(), Qt::MaskInColor);
    bool any = false;
    for (int y = 0; y < outside.height() && !any; ++y) {
        const uchar* line = outside.constScanLine(y);
        for (int i = 0; i < outside.bytesPerLine() && !any; ++i)
            any = line[i] != 0;
    }
    if (!any)
        return;
    // A region made from a bitmap holds its pixels of colour 0, so the bitmap
    // that marks the transparent pixels gives the shape without them.
    setMask(QBitmap::fromImage(outside));
}

const QPixmap& GraphicButton::currentPicture() const {
    // A state without a picture of its own falls back to the normal picture;
    // a disabled unit prefers its disabled picture.
    if (!isEnabled() && !disabled_.get().isNull())
        return disabled_.get();
    if (state_ == State::Pressed && !pressed_.get().isNull())
        return pressed_.get();
    if (state_ == State::Hover && !hover_.get().isNull())
        return hover_.get();
    return normal_.get();
}

void GraphicButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.drawPixmap(0, 0, currentPicture());
}

void GraphicButton::setState(State s) {
    if (s == state_)
        return;
    state_ = s;
    update();
}

void GraphicButton::enterEvent(QEnterEvent*) {
    if (state_ != State::Pressed)
        setState(State::Hover);
}

void GraphicButton::leaveEvent(QEvent*) {
    if (state_ != State::Pressed)
        setState(State::Normal);
}

void GraphicButton::mousePressEvent(QMouseEvent* e) {
    // Every press is taken here so that none reaches the unit below; only the
    // units that open the menu or move the window look at other buttons.
    e->accept();
    if (e->button() != Qt::LeftButton)
        return;
    emit leftPressed();
    setState(State::Pressed);
}

void GraphicButton::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() != Qt::LeftButton || state_ != State::Pressed)
        return;
    emit leftReleased();
    const bool inside = rect().contains(e->position().toPoint()) &&
                        (mask().isEmpty() || mask().contains(e->position().toPoint()));
    setState(inside ? State::Hover : State::Normal);
    if (inside)
        emit clicked();
}

void GraphicButton::click() {
    emit leftPressed();
    emit leftReleased();
    emit clicked();
}

void GraphicButton::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(e);
}
