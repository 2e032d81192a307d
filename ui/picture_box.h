#pragma once
// A container unit showing one picture unscaled at its top-left corner, on
// black where the picture does not reach. Its units never move inside it, so
// a 1x picture is cut, when it is set, to what those of them that paint
// opaquely leave uncovered (see SparsePicture): it is set once they are in
// place.

#include "ui/sparse_picture.h"

#include <QPixmap>
#include <QWidget>

class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent = nullptr) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void setPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap picture_; // a picture above 1x, drawn whole
    SparsePicture sparse_;
};
