#include "contact/contact_window.h"

#include "app/settings.h"
#include "contact/website.h"

void 打开意见反馈窗口(QWidget*, const Settings&) {}

void 联系作者(const Settings& settings) {
    打开网址(settings.聊天链接地址);
}
