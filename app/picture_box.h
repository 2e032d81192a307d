#pragma once
// A container unit showing one picture unscaled at its top-left corner, on
// black where the picture does not reach.

#include <QPixmap>
#include <QWidget>

class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent = nullptr) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void setPicture(const QPixmap& picture) {
        picture_ = picture;
        update();
    }
    const QPixmap& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap picture_;
};
