#pragma once
// The window's first frame as the tests compare it: the window shown and
// grabbed at once, with what the clock and the display draw left out (the
// clock shows the time of day, and text depends on the fonts installed),
// and what lies outside the window's shape painted white.

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

inline QImage firstFrameOf(QWidget* window) {
    QImage frame = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter p(&frame);
    for (const char* name : {"标签3", "编辑框1"})
        if (auto* unit = window->findChild<QWidget*>(QString::fromUtf8(name)))
            p.fillRect(QRect(unit->mapTo(window, QPoint(0, 0)), unit->size()), Qt::gray);
    const QRegion outside = QRegion(frame.rect()) - window->mask();
    for (const QRect& r : outside)
        p.fillRect(r, Qt::white);
    return frame;
}
