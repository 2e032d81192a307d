#pragma once
// A key drawn entirely from pictures: normal, mouse over, pressed and
// disabled. The unit is filled black and the chosen picture drawn unscaled at
// its top-left corner, so a picture smaller than its unit leaves the black
// strips that separate neighbouring keys.
//
// Pressing the left button shows the pressed picture and captures the mouse;
// releasing it inside the unit reports a click. The pressed and released
// signals come before the unit's own handling of the event. A graphic button
// never takes the keyboard focus, so the display keeps it.

#include "ui/sparse_picture.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <functional>

class GraphicButton : public QWidget {
    Q_OBJECT
public:
    enum class State { Normal, Hover, Pressed };
    // Gives the picture of one state, or a null pixmap when the state has none.
    using PictureSource = std::function<QPixmap()>;

    explicit GraphicButton(QWidget* parent = nullptr);

    // Each picture is taken from its source the first time it is drawn, so
    // units that start out of sight (the advanced keypad, the bars) cost the
    // start-up nothing.
    void setPictures(PictureSource normal, PictureSource hover = {}, PictureSource pressed = {},
                     PictureSource disabled = {});
    // Shapes the unit by its normal picture: pixels of this colour are outside
    // it, and clicks there reach whatever lies below. A colour that matches no
    // pixel leaves the unit rectangular.
    void setTransparentColor(const QImage& normalPicture, QColor color);
    // The same with the shape already worked out (the pixels that are not of
    // the colour), as the skin's generator does for its pictures. A button
    // with a normal picture only then keeps just the pixels of its shape.
    void setShape(const QRegion& shape, QColor color);

    State state() const { return state_; }

    // A decoration (the phone frame) is a picture to assistive technology,
    // not a button: it has no press action, as it has no click.
    void setDecoration(bool decoration) { decoration_ = decoration; }
    bool isDecoration() const { return decoration_; }

    // A whole click as a quick press and release inside would give it: what
    // accessibility's "press" action runs, so that screen readers and UI
    // automation can work a keypad that is otherwise only pictures.
    void click();
    // The picture of the current state; null for a button with one picture
    // that keeps only the pixels of its shape.
    const QPixmap& currentPicture() const;

signals:
    void leftPressed();
    void leftReleased();
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void changeEvent(QEvent*) override;

private:
    struct LazyPicture {
        PictureSource source;
        QPixmap picture;
        const QPixmap& get();
    };

    void setState(State s);

    friend void followPointer(QWidget*);

    mutable LazyPicture normal_, hover_, pressed_, disabled_;
    bool single_ = false; // a normal picture only
    SparsePicture sparseNormal_;
    State state_ = State::Normal;
    bool decoration_ = false;
};

// The windowing system tells a unit that the mouse entered or left it only
// when the mouse moves. When units move under a still mouse (the sliding
// panels and bars), this gives the mouse-over picture to the graphic button
// of window now under the pointer and the normal picture to the others. A
// pressed button keeps its picture, and nothing changes while a mouse button
// is held, as the windowing system then reports no entering either.
void followPointer(QWidget* window);
