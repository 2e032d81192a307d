#include "ui/graphic_button.h"

#include "skin/skin.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Graphic buttons are buttons to assistive technology: they have the button
// role, their accessible name, and a press action. They never take the focus.
// A decoration is a graphic without actions.
class GraphicButtonAccessible : public QAccessibleWidget {
public:
    explicit GraphicButtonAccessible(GraphicButton* w)
        : QAccessibleWidget(w, QAccessible::Button) {}

    QAccessible::Role role() const override {
        return button()->isDecoration() ? QAccessible::Graphic : QAccessible::Button;
    }

    QStringList actionNames() const override {
        return button()->isDecoration() ? QStringList() : QStringList{pressAction()};
    }
    void doAction(const QString& action) override {
        if (action == pressAction() && !button()->isDecoration() && widget()->isEnabled())
            button()->click();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    GraphicButton* button() const { return static_cast<GraphicButton*>(widget()); }
};

QAccessibleInterface* graphicButtonAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("GraphicButton") && object && object->isWidgetType())
        return new GraphicButtonAccessible(static_cast<GraphicButton*>(object));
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
    single_ = !hover && !pressed && !disabled;
    normal_ = {std::move(normal), {}};
    hover_ = {std::move(hover), {}};
    pressed_ = {std::move(pressed), {}};
    disabled_ = {std::move(disabled), {}};
    sparseNormal_ = {};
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
    setShape(QRegion(QBitmap::fromImage(outside)), color);
}

void GraphicButton::setShape(const QRegion& shape, QColor color) {
    // A picture scaled smoothly (at fractional scales) would blend the colour
    // into the pixels beside it, so there it is cut away first; unscaled,
    // the picture is drawn as it is and costs no second copy.
    const auto cut = [this, rgb = color.rgb()](const QPixmap& picture) {
        const qreal dpr = devicePixelRatioF();
        return dpr == qRound(dpr) ? picture : skin::cutAway(picture, rgb);
    };
    if (normal_.source)
        normal_.source = [source = std::move(normal_.source), cut] { return cut(source()); };
    else
        normal_.picture = cut(normal_.picture);
    setMask(shape);
    // A button that only ever shows its one 1x picture keeps just the pixels
    // of its shape, when that is less than half of it (the phone frame is
    // mostly black and magenta).
    const QPixmap& picture = normal_.get();
    if (!single_ || picture.devicePixelRatio() != 1.0)
        return;
    SparsePicture sparse(picture.toImage(), shape);
    if (sparse.bytes() * 2 < qsizetype(picture.width()) * picture.height() * 4) {
        sparseNormal_ = std::move(sparse);
        normal_.picture = QPixmap();
    }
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
    // At a whole scale the picture is drawn unscaled and this changes
    // nothing. At a fractional one it is scaled, and labels scale their
    // pictures smoothly: every unit does the same, or where a label's picture
    // meets a unit's (the top bezel) the two would stand a pixel apart.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), Qt::black);
    if (!sparseNormal_.isNull()) {
        sparseNormal_.draw(p);
        return;
    }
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

void followPointer(QWidget* window) {
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    for (GraphicButton* b : window->findChildren<GraphicButton*>()) {
        if (b->state_ != GraphicButton::State::Pressed)
            b->setState(b == under ? GraphicButton::State::Hover : GraphicButton::State::Normal);
    }
}

void GraphicButton::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(e);
}
