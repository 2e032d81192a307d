// Qt's own texts that the window shows, listed for the catalogues: Qt
// looks them up in contexts of its own (QPlatformTheme, QLineEdit,
// QWidgetTextControl). The catalogues of translations/ carry them, so that
// a message box or an edit box's menu reads in the window's language; for
// the design's language that is verimo_qt_zh_CN, which holds only these.
// Nothing uses the lists themselves.

#include <QtGlobal>

namespace {

// The standard buttons of the message boxes.
[[maybe_unused]] const char* const standardButtons[] = {
    QT_TRANSLATE_NOOP("QPlatformTheme", "OK"),
    //: The "&" marks the button's shortcut letter.
    QT_TRANSLATE_NOOP("QPlatformTheme", "&Yes"),
    //: The "&" marks the button's shortcut letter.
    QT_TRANSLATE_NOOP("QPlatformTheme", "&No"),
};

// The items of the edit boxes' own context menu (the display's, the contact
// window's fields).
[[maybe_unused]] const char* const editMenuItems[] = {
    QT_TRANSLATE_NOOP("QLineEdit", "&Undo"),
    QT_TRANSLATE_NOOP("QLineEdit", "&Redo"),
    QT_TRANSLATE_NOOP("QLineEdit", "Cu&t"),
    QT_TRANSLATE_NOOP("QLineEdit", "&Copy"),
    QT_TRANSLATE_NOOP("QLineEdit", "&Paste"),
    QT_TRANSLATE_NOOP("QLineEdit", "Delete"),
    QT_TRANSLATE_NOOP("QLineEdit", "Select All"),
    QT_TRANSLATE_NOOP("QWidgetTextControl", "&Undo"),
    QT_TRANSLATE_NOOP("QWidgetTextControl", "&Redo"),
    QT_TRANSLATE_NOOP("QWidgetTextControl", "Cu&t"),
    QT_TRANSLATE_NOOP("QWidgetTextControl", "&Copy"),
    QT_TRANSLATE_NOOP("QWidgetTextControl", "&Paste"),
    QT_TRANSLATE_NOOP("QWidgetTextControl", "Delete"),
    QT_TRANSLATE_NOOP("QWidgetTextControl", "Select All"),
};

} // namespace
