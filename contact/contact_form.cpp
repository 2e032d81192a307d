#include "contact/contact_form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using namespace unit_flag;
using K = UnitKind;

// Labels and the two group boxes, which cover most of the surface, move the
// window when pressed, like the surface itself.
constexpr unsigned label = Visible | Drag;
constexpr unsigned box = Visible | Focus;

// Among siblings a unit lies above every unit listed after it. The four ID
// boxes start empty here: the window fills them from the settings, as it does
// with the addresses of the two hyperlinks.
// clang-format off
const UnitSpec units[] = {
    {"标签6", K::Label, "分组框2", 8, 118, 64, 19, label, nullptr,
     //: Label of the author's WeChat ID (WeChat: the Tencent messenger).
     QT_TRANSLATE_NOOP("ContactWindow", "微信：")},
    {"编辑框6", K::LineEdit, "分组框2", 8, 138, 96, 24, box},
    {"超级链接框2", K::Hyperlink, "分组框2", 60, 216, 53, 18, Visible, nullptr,
     //: Link to the author's page on Sina Weibo, the microblog service.
     QT_TRANSLATE_NOOP("ContactWindow", "新浪微博")},
    {"编辑框5", K::LineEdit, "分组框2", 8, 186, 96, 24, box},
    {"标签7", K::Label, "分组框2", 8, 166, 64, 24, label, nullptr, QT_TRANSLATE_NOOP("ContactWindow", "电子邮件：")},
    {"超级链接框1", K::Hyperlink, "分组框2", 9, 217, 47, 16, Visible, nullptr,
     //: Link to the maker's website. Room for 47 pixels: about four letters.
     QT_TRANSLATE_NOOP("ContactWindow", "官方网站")},
    {"编辑框4", K::LineEdit, "分组框2", 8, 88, 96, 24, box},
    {"标签5", K::Label, "分组框2", 8, 72, 56, 16, label, nullptr,
     //: Label of the author's Fetion number (Fetion: China Mobile's messenger).
     QT_TRANSLATE_NOOP("ContactWindow", "飞信：")},
    {"编辑框3", K::LineEdit, "分组框2", 8, 40, 96, 24, box},
    {"标签4", K::Label, "分组框2", 9, 24, 64, 14, label, nullptr,
     //: Label of the author's QQ number (QQ: the Tencent messenger).
     QT_TRANSLATE_NOOP("ContactWindow", "腾讯QQ：")},
    {"分组框2", K::GroupBox, nullptr, 265, 8, 120, 240, Visible | Drag, nullptr,
     //: Title of the group of the author's contact IDs.
     QT_TRANSLATE_NOOP("ContactWindow", "作者联系方式")},
    {"标签3", K::Label, "分组框1", 8, 208, 144, 24, label | Wrap, nullptr,
     //: Under the form: whoever would rather not send from this program can
     //: write to the author by the IDs on the right. The unit holds one line
     //: of 144 pixels (about 11 Chinese characters, 24 letters).
     QT_TRANSLATE_NOOP("ContactWindow", "若担心病毒或隐私问题可从右边获取作者联系方式")},
    {"按钮1", K::PushButton, "分组框1", 160, 206, 72, 24, box | Disabled, nullptr,
     //: The button that sends the feedback mail.
     QT_TRANSLATE_NOOP("ContactWindow", "提交")},
    {"编辑框_联系方式", K::LineEdit, "分组框1", 85, 175, 144, 18, box | Disabled},
    {"组合框1", K::ComboBox, "分组框1", 13, 175, 56, 20, box, nullptr,
     //: The kinds of contact detail, separated by "|": QQ, mobile phone,
     //: Fetion, WeChat, Weibo. Keep their number and order. The field shows
     //: 29 pixels: about four letters or two Chinese characters each.
     QT_TRANSLATE_NOOP("ContactWindow", "QQ|手机|飞信|微信|微博")},
    {"标签2", K::Label, "分组框1", 14, 151, 112, 16, label, nullptr,
     //: Label of the contact detail the user must give. Room for 112 pixels.
     QT_TRANSLATE_NOOP("ContactWindow", "您的联系方式(必填)")},
    {"标签1", K::Label, "分组框1", 13, 21, 88, 16, label, nullptr,
     //: Label of the suggestion box, which the user must fill in. Room for
     //: 88 pixels (a "*" may mark the field as required).
     QT_TRANSLATE_NOOP("ContactWindow", "建议内容(必填)：")},
    {"编辑框_意见", K::TextEdit, "分组框1", 13, 39, 216, 104, box | Disabled, nullptr,
     //: Shown in the suggestion box while the mail server is being reached.
     QT_TRANSLATE_NOOP("ContactWindow", "正在连接网络...")},
    {"分组框1", K::GroupBox, nullptr, 9, 8, 248, 240, Visible | Drag, nullptr,
     //: Title of the feedback form: the suggestion is sent from here directly.
     QT_TRANSLATE_NOOP("ContactWindow", "意见反馈 - 直接提交")},
};
// clang-format on

const AccessibleName names[] = {
    {"编辑框_意见", QT_TRANSLATE_NOOP("ContactWindow", "建议内容")},
    {"编辑框_联系方式", QT_TRANSLATE_NOOP("ContactWindow", "联系方式")},
    {"组合框1", QT_TRANSLATE_NOOP("ContactWindow", "联系方式类别")},
    {"编辑框3", QT_TRANSLATE_NOOP("ContactWindow", "腾讯QQ")},
    {"编辑框4", QT_TRANSLATE_NOOP("ContactWindow", "飞信")},
    {"编辑框5", QT_TRANSLATE_NOOP("ContactWindow", "电子邮件")},
    {"编辑框6", QT_TRANSLATE_NOOP("ContactWindow", "微信")},
};

} // namespace

std::span<const UnitSpec> contactFormUnits() {
    return units;
}

std::span<const AccessibleName> contactFormNames() {
    return names;
}

QString designContactType(const QString& shown) {
    for (const UnitSpec& u : units) {
        if (u.kind != UnitKind::ComboBox)
            continue;
        const QString design = QString::fromUtf8(u.text);
        const QStringList designItems = design.split(u'|');
        const QStringList shownItems =
            QCoreApplication::translate("ContactWindow", u.text).split(u'|');
        const qsizetype at = shownItems.indexOf(shown);
        if (at >= 0 && at < designItems.size())
            return designItems[at];
    }
    return shown;
}

ContactUnits contactUnits(const QWidget& window) {
    const QWidget* w = &window;
    return {
        .编辑框_意见 = unitOf<QPlainTextEdit>(w, "编辑框_意见"),
        .编辑框_联系方式 = unitOf<QLineEdit>(w, "编辑框_联系方式"),
        .组合框1 = unitOf<QComboBox>(w, "组合框1"),
        .按钮1 = unitOf<QPushButton>(w, "按钮1"),
        .编辑框3 = unitOf<QLineEdit>(w, "编辑框3"),
        .编辑框4 = unitOf<QLineEdit>(w, "编辑框4"),
        .编辑框5 = unitOf<QLineEdit>(w, "编辑框5"),
        .编辑框6 = unitOf<QLineEdit>(w, "编辑框6"),
        .超级链接框1 = unitOf<QLabel>(w, "超级链接框1"),
        .超级链接框2 = unitOf<QLabel>(w, "超级链接框2"),
    };
}
