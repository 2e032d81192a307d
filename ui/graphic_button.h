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

    State state() const { return state_; }

    // A whole click as a quick press and release inside would give it: what
    // accessibility's "press" action runs, so that screen readers and UI
    // automation can work a keypad that is otherwise only pictures.
    void click();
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

    mutable LazyPicture normal_, hover_, pressed_, disabled_;
    State state_ = State::Normal;
};
