#pragma once
// A container unit showing one picture unscaled at its top-left corner, on
// black where the picture does not reach. The picture is taken from its
// source when it is first drawn.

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
        update();
    }
    const QPixmap& picture() const {
        if (source_) {
            picture_ = source_();
            source_ = nullptr;
        }
        return picture_;
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    mutable std::function<QPixmap()> source_;
    mutable QPixmap picture_;
};
