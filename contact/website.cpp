#include "contact/website.h"

#include "app/settings.h"

#include <QDesktopServices>
#include <QUrl>

void 打开网址(const std::string& address) {
    QString text = QString::fromStdString(address).trimmed();
    if (text.isEmpty())
        return;
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("http://"));
    QDesktopServices::openUrl(QUrl(text, QUrl::TolerantMode));
}

void 访问官网(const Settings& settings) {
    打开网址(settings.官网地址);
}
