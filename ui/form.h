#pragma once
// Windows are data: each window has one table of its units in stacking order
// (a unit lies above every unit listed after it among its siblings), and
// buildForm turns such a table into widgets. Units are found again by their
// name, which is their objectName, once, right after the form is built: the
// form's own file resolves the typed structs of units its handlers work on
// (unitOf), so a name that matches no unit stops the window at its start,
// naming the unit, instead of leaving a null for a handler to meet later.

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <span>
#include <stdexcept>
#include <string>

class QWindow;

enum class UnitKind {
    Label,         // QLabel: a text, or a picture drawn unscaled from the top-left
    GraphicButton, // GraphicButton
    PictureBox,    // PictureBox: a container with a picture
    LineEdit,      // QLineEdit
    TextEdit,      // QPlainTextEdit, multi-line
    GroupBox,      // QGroupBox with a title
    ComboBox,      // QComboBox, editable drop-down
    PushButton,    // QPushButton
    Hyperlink,     // QLabel showing a link
    Timer,         // PeriodTimer, invisible
    Component,     // a plain QObject that only carries a name
};

namespace unit_flag {
enum : unsigned {
    Visible = 1u << 0,
    Focus = 1u << 1,          // can take the keyboard focus
    Hand = 1u << 2,           // hand cursor
    MoveCursor = 1u << 3,     // four-way move cursor
    Disabled = 1u << 4,       // disabled at start
    Drag = 1u << 5,           // a left press here moves the whole window
    Wrap = 1u << 6,           // label text wraps
    PressedAsHover = 1u << 7, // shows the mouse-over picture while pressed
    Decoration = 1u << 8,     // a graphic button that is only a picture, no key
};
}

struct UnitSpec {
    const char* name;
    UnitKind kind;
    const char* parent; // nullptr: the window itself
    int left = 0, top = 0, width = 0, height = 0;
    unsigned flags = 0;
    // Graphic buttons: the picture base name ("key_7" gives key_7_normal,
    // key_7_hover and key_7_pressed, each optional but the first). Labels and
    // picture boxes: the picture name. Other kinds: unused.
    const char* picture = nullptr;
    // Text, caption or title. Hyperlinks: the caption; combo boxes: the items
    // separated by "|", the first selected. Marked for translation in the
    // table (QT_TRANSLATE_NOOP) and translated by buildForm.
    const char* text = nullptr;
    // Graphic buttons: the transparent colour that shapes the unit by its
    // normal picture. Only units whose picture holds that colour need one;
    // a colour that matches no pixel would leave the unit rectangular.
    QColor transparent = {};
};

// The name under which screen readers find a unit whose kind carries no text
// of its own (edit boxes, pictures). Units with a caption are named by it.
// Marked for translation like the units' texts.
struct AccessibleName {
    const char* unit;
    const char* name;
};

// Creates every unit of the table on the window, in stacking order. Pictures
// are taken from the skin at the given device pixel ratio; shapes always come
// from the 1x pictures. The units' texts are translated in the translation
// context given (the window's); without one they stand as written.
void buildForm(QWidget* window, std::span<const UnitSpec> units, qreal dpr,
               const char* context = nullptr);

// Gives each unit of the table its accessible name, translated in context.
void nameUnits(QWidget* window, std::span<const AccessibleName> names,
               const char* context = nullptr);

// A unit that code needs is missing from its form, or is of another kind.
class MissingUnit : public std::runtime_error {
public:
    MissingUnit(const char* name, const char* kind)
        : std::runtime_error(std::string("the form has no unit ") + name + " (" + kind + ")") {}
};

// The unit called name on window (searched among all descendants), never
// nullptr: throws MissingUnit naming it when there is no such unit of kind T.
template <class T> T* unitOf(const QObject* window, const char* name) {
    if (T* unit = window->findChild<T*>(QString::fromUtf8(name)))
        return unit;
    throw MissingUnit(name, T::staticMetaObject.className());
}

// Lets a left press on the unit move its top-level window, as a drag on a
// title bar would. The press does not reach the unit. Uses the windowing
// system's own move when it offers one, else moves the window by hand.
void enableWindowDrag(QWidget* unit);

// How a drag asks the windowing system to move the window; returns false
// where the platform refuses (the offscreen platform does), and the window is
// then moved by hand. Replaceable so that both paths can be exercised.
using SystemMove = bool (*)(QWindow* window);
void setSystemMove(SystemMove move);

// Runs handler with the cursor's screen position when the right button goes
// down on the unit itself (not on one of its child units, which keep their
// presses). The press does not reach the unit.
void onRightButtonPressed(QWidget* unit, std::function<void(QPoint globalPos)> handler);

// Runs handler each time the left button goes down on the unit. The press
// then goes on to the unit, so an edit box still places its caret.
void onLeftButtonPressed(QWidget* unit, std::function<void()> handler);
