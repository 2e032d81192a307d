#pragma once
// Walks a window's accessibility tree as a screen reader does and collects
// the units a user can act on (keys, edit boxes, drop-downs, links) that have
// no name to speak.

#include <QAccessible>
#include <QObject>
#include <QStringList>
#include <QWidget>

#include <functional>

inline bool isActedOn(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::Link:
    case QAccessible::Graphic:
        return true;
    default:
        return false;
    }
}

// Calls visit for every interface below and including the window's.
inline void walkAccessible(QWidget* window,
                           const std::function<void(QAccessibleInterface*)>& visit) {
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* a) {
        visit(a);
        for (int i = 0; i < a->childCount(); ++i)
            walk(a->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(window));
}

inline QStringList unnamedUnits(QWidget* window) {
    QStringList unnamed;
    walkAccessible(window, [&](QAccessibleInterface* a) {
        if (isActedOn(a->role()) && a->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << (a->object() ? a->object()->objectName() : QStringLiteral("?"));
    });
    return unnamed;
}
