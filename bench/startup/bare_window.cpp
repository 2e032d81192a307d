// The yardstick of the start-up benchmark: a bare Qt window of the same shape
// as the calculator's, frameless 329 x 614 with a mask, one line edit and 45
// child widgets that paint pictures. It reports its first frame the same way.

#include "app/first_frame.h"

#include <QApplication>
#include <QBitmap>
#include <QLineEdit>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWidget>

namespace {

class PictureWidget : public QWidget {
public:
    PictureWidget(QWidget* parent, const QPixmap& pixmap) : QWidget(parent), pixmap_(pixmap) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawPixmap(0, 0, pixmap_);
    }

private:
    QPixmap pixmap_;
};

QPixmap makePicture(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("7"));
    return QPixmap::fromImage(image);
}

} // namespace

int main(int argc, char* argv[]) {
    startupMark("main");
    QApplication app(argc, argv);
    startupMark("qapplication");
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(329, 614);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(27, 76, 271, 57);
    for (int i = 0; i < 45; ++i) {
        auto* key = new PictureWidget(&window, makePicture({74, 77}, QColor(200, 200, 200 - i)));
        key->setGeometry(16 + (i % 4) * 74, 151 + (i / 4 % 4) * 77, 76, 78);
    }
    startupMark("form");
    window.setMask(QRegion(0, 0, 329, 583, QRegion::Ellipse).united(QRect(10, 10, 309, 563)));
    startupMark("shape");
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    reportFirstFrameIfAsked(&window);
    window.show();
    startupMark("show");
    edit->setFocus();
    return QApplication::exec();
}
