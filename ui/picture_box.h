#pragma once
// A container unit showing one picture unscaled at its top-left corner, on
// black where the picture does not reach. The picture is taken from its
// source when it is first drawn. Its units never move inside it, so at that
// point a 1x picture is cut down to what those of them that paint opaquely
// leave uncovered (see SparsePicture), and the whole one let go.

#include "ui/sparse_picture.h"

#include <QPixmap>
#include <QWidget>
#include <functional>

class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent = nullptr) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void setPicture(std::function<QPixmap()> source) {
        source_ = std::move(source);
        picture_ = {};
        sparse_ = {};
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void takePicture();

    std::function<QPixmap()> source_;
    QPixmap picture_; // a picture above 1x, drawn whole
    SparsePicture sparse_;
};
