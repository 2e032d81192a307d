#pragma once
// The units of the contact window, in stacking order, and the typed view of
// the built form that the window works on.

#include "ui/form.h"

#include <span>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

std::span<const UnitSpec> contactFormUnits();

// The accessible names of the fields, which carry no caption of their own.
std::span<const AccessibleName> contactFormNames();

// The design's word for a contact type the drop-down shows in the window's
// language ("WX" gives "微信"); any other text as it is. The feedback mail
// names the type in the author's words.
QString designContactType(const QString& shown);

// Resolved once, right after the form is built; none is null.
struct ContactUnits {
    QPlainTextEdit* 编辑框_意见;
    QLineEdit* 编辑框_联系方式;
    QComboBox* 组合框1; // the kind of contact
    QPushButton* 按钮1; // "提交"
    // The author's IDs.
    QLineEdit* 编辑框3;  // QQ
    QLineEdit* 编辑框4;  // Fetion
    QLineEdit* 编辑框5;  // mail
    QLineEdit* 编辑框6;  // WeChat
    QLabel* 超级链接框1; // the website
    QLabel* 超级链接框2; // the microblog
};

// Throws MissingUnit naming a unit the form lacks.
ContactUnits contactUnits(const QWidget& window);
