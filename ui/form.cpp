#include "ui/form.h"

#include "language/language.h"
#include "skin/skin.h"
#include "ui/graphic_button.h"
#include "ui/period_timer.h"
#include "ui/picture_box.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>
#include <limits>

void PictureBox::setPicture(const QPixmap& picture) {
    picture_ = {};
    sparse_ = {};
    update();
    if (picture.devicePixelRatio() != 1.0) {
        picture_ = picture;
        return;
    }
    QRegion uncovered(rect());
    for (QObject* o : children()) {
        auto* unit = qobject_cast<QWidget*>(o);
        if (!unit || !unit->isVisibleTo(this) || !unit->testAttribute(Qt::WA_OpaquePaintEvent))
            continue;
        // A unit shows no more of its mask than its own rectangle.
        uncovered -= unit->mask().isEmpty() ? QRegion(unit->geometry())
                                            : (unit->mask() & unit->rect()).translated(unit->pos());
    }
    sparse_ = SparsePicture(picture.toImage(), uncovered);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Scaled as a label scales its picture (see GraphicButton::paintEvent).
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), Qt::black);
    if (!picture_.isNull())
        p.drawPixmap(0, 0, picture_);
    else
        sparse_.draw(p);
}

namespace {

// The picture called name as the window's language shows it (the bars carry
// words), when the skin has one, drawn later on demand. With take, the unit
// keeps the picture itself, and the skin forgets it.
GraphicButton::PictureSource pictureSource(const QString& designName, qreal dpr,
                                           bool take = false) {
    const QString name = skin::localisedPicture(designName, pictureLanguage());
    if (!skin::has(name))
        return {};
    return [name, dpr, take] {
        QPixmap picture = skin::picture(name, dpr);
        if (take)
            skin::release(name);
        return picture;
    };
}

// A text of a form's table in the window's language.
QString formText(const char* context, const char* text) {
    if (!text)
        return {};
    return context ? QCoreApplication::translate(context, text) : QString::fromUtf8(text);
}

QObject* createUnit(const UnitSpec& u, QWidget* parent, qreal dpr, const char* context) {
    const QString text = formText(context, u.text);
    const QString picture = u.picture ? QString::fromUtf8(u.picture) : QString();
    switch (u.kind) {
    case UnitKind::Label: {
        auto* label = new QLabel(parent);
        if (!picture.isEmpty()) {
            label->setPixmap(skin::picture(picture, dpr));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        } else {
            label->setText(text);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            label->setWordWrap(u.flags & unit_flag::Wrap);
        }
        return label;
    }
    case UnitKind::GraphicButton: {
        auto* button = new GraphicButton(parent);
        // A button with only one picture (the phone frame) names it plainly.
        const QString normal = skin::has(picture + "_normal") ? picture + "_normal" : picture;
        // A bar shows its mouse-over picture while pressed, too.
        const QString pressed =
            (u.flags & unit_flag::PressedAsHover) ? picture + "_hover" : picture + "_pressed";
        // A button with one picture keeps what it draws of it, so the skin
        // need not keep the picture either.
        button->setPictures(pictureSource(normal, dpr, normal == picture),
                            pictureSource(picture + "_hover", dpr), pictureSource(pressed, dpr),
                            pictureSource(picture + "_disabled", dpr));
        button->setDecoration(u.flags & unit_flag::Decoration);
        // The skin's generator has worked out the shapes of the pictures
        // that have one; any other is made from the picture.
        if (const QRegion shape = skin::shape(normal); u.transparent.isValid() && !shape.isEmpty())
            button->setShape(shape, u.transparent);
        else if (u.transparent.isValid())
            button->setTransparentColor(skin::image(normal), u.transparent);
        return button;
    }
    case UnitKind::PictureBox:
        // Its picture is set once its units are in place (buildForm).
        return new PictureBox(parent);
    case UnitKind::LineEdit: {
        auto* edit = new QLineEdit(parent);
        // No edit box limits the length of its text; a line edit would keep
        // only the first 32767 characters. (Set before the text: a new limit
        // moves the caret behind the text.)
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->setText(text);
        return edit;
    }
    case UnitKind::TextEdit: {
        auto* edit = new QPlainTextEdit(parent);
        edit->setPlainText(text);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return edit;
    }
    case UnitKind::GroupBox:
        return new QGroupBox(text, parent);
    case UnitKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(text.split(QLatin1Char('|'), Qt::SkipEmptyParts));
        combo->setCurrentIndex(0);
        return combo;
    }
    case UnitKind::PushButton:
        return new QPushButton(text, parent);
    case UnitKind::Hyperlink: {
        auto* link = new QLabel(parent);
        link->setText(text);
        link->setTextFormat(Qt::RichText);
        return link;
    }
    case UnitKind::Timer:
        return new PeriodTimer(parent);
    case UnitKind::Component:
        return new QObject(parent);
    }
    return nullptr;
}

void applyFlags(QWidget* w, const UnitSpec& u) {
    w->setGeometry(u.left, u.top, u.width, u.height);
    w->setVisible(u.flags & unit_flag::Visible);
    w->setEnabled(!(u.flags & unit_flag::Disabled));
    if (!(u.flags & unit_flag::Focus))
        w->setFocusPolicy(Qt::NoFocus);
    if (u.flags & unit_flag::Hand)
        w->setCursor(Qt::PointingHandCursor);
    else if (u.flags & unit_flag::MoveCursor)
        w->setCursor(Qt::SizeAllCursor);
    if (u.flags & unit_flag::Drag)
        enableWindowDrag(w);
}

bool startSystemMove(QWindow* window) {
    return window && window->startSystemMove();
}

SystemMove systemMove = &startSystemMove;

// Moves the window while the left button is held after a press on a unit.
class WindowDragFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* unit = static_cast<QWidget*>(watched);
        switch (event->type()) {
        // The second press of a double click starts a drag as well.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton)
                return false;
            QWidget* top = unit->window();
            manual_ = !systemMove(top->windowHandle());
            grabOffset_ = e->globalPosition().toPoint() - top->pos();
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (!manual_ || !(e->buttons() & Qt::LeftButton))
                return false;
            unit->window()->move(e->globalPosition().toPoint() - grabOffset_);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton)
                return false;
            const bool wasDragging = manual_;
            manual_ = false;
            return wasDragging;
        }
        default:
            return false;
        }
    }

private:
    bool manual_ = false;
    QPoint grabOffset_;
};

// Runs a handler when one mouse button goes down on the unit, and either
// takes the press or lets it go on to the unit.
class ButtonPressFilter : public QObject {
public:
    ButtonPressFilter(QObject* parent, Qt::MouseButton button, bool takesPress,
                      std::function<void(QPoint)> handler)
        : QObject(parent), button_(button), takesPress_(takesPress), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != button_)
            return false;
        handler_(e->globalPosition().toPoint());
        return takesPress_;
    }

private:
    Qt::MouseButton button_;
    bool takesPress_;
    std::function<void(QPoint)> handler_;
};

} // namespace

void setSystemMove(SystemMove move) {
    systemMove = move ? move : &startSystemMove;
}

void enableWindowDrag(QWidget* unit) {
    unit->installEventFilter(new WindowDragFilter(unit));
}

void onRightButtonPressed(QWidget* unit, std::function<void(QPoint)> handler) {
    unit->installEventFilter(
        new ButtonPressFilter(unit, Qt::RightButton, true, std::move(handler)));
}

void onLeftButtonPressed(QWidget* unit, std::function<void()> handler) {
    unit->installEventFilter(new ButtonPressFilter(
        unit, Qt::LeftButton, false, [handler = std::move(handler)](QPoint) { handler(); }));
}

void nameUnits(QWidget* window, std::span<const AccessibleName> names, const char* context) {
    for (const AccessibleName& n : names) {
        QWidget* unit = unitOf<QWidget>(window, n.unit);
        Q_ASSERT(unit);
        unit->setAccessibleName(formText(context, n.name));
        // The text field of an editable drop-down is a field of its own.
        if (auto* combo = qobject_cast<QComboBox*>(unit); combo && combo->lineEdit())
            combo->lineEdit()->setAccessibleName(combo->accessibleName());
    }
}

void buildForm(QWidget* window, std::span<const UnitSpec> units, qreal dpr, const char* context) {
    // Parents may be listed after their children, so every unit is made on
    // the window first and moved to its parent once all exist.
    QHash<QByteArray, QObject*> made;
    for (const UnitSpec& u : units) {
        QObject* o = createUnit(u, window, dpr, context);
        o->setObjectName(QString::fromUtf8(u.name));
        made.insert(u.name, o);
    }
    for (const UnitSpec& u : units) {
        QObject* o = made.value(u.name);
        QObject* parent = u.parent ? made.value(u.parent) : window;
        Q_ASSERT(parent);
        if (auto* w = qobject_cast<QWidget*>(o)) {
            w->setParent(static_cast<QWidget*>(parent));
            applyFlags(w, u);
        } else {
            o->setParent(parent);
        }
    }
    // The first unit listed lies on top: lowering each in turn leaves the
    // table order from top to bottom among every set of siblings.
    for (const UnitSpec& u : units)
        if (auto* w = qobject_cast<QWidget*>(made.value(u.name)))
            w->lower();
    // A picture box keeps what it draws of its picture, so the skin need not
    // keep the picture either.
    for (const UnitSpec& u : units) {
        if (u.kind != UnitKind::PictureBox || !u.picture)
            continue;
        const QString name = QString::fromUtf8(u.picture);
        static_cast<PictureBox*>(made.value(u.name))->setPicture(skin::picture(name, dpr));
        skin::release(name);
    }
}
