#include "contact/website.h"

#include "settings/settings.h"
#include "ui/message_box.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

void openAddress(const std::string& address) {
    QString text = QString::fromStdString(address).trimmed();
    if (text.isEmpty())
        return;
    // Only a scheme at the very start makes a full address: a host-form
    // address may carry "://" further on, in a query that names another page.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (!scheme.match(text).hasMatch())
        text.prepend(QLatin1String("http://"));
    QDesktopServices::openUrl(QUrl(text, QUrl::TolerantMode));
}

void visitWebsite(const Settings& settings) {
    openAddress(settings.官网地址);
}

void checkForUpdate(const Settings& settings) {
    const MessageBoxRequest question{
        //: Caption of an information box ("Information:").
        QCoreApplication::translate("Website", "信息："),
        //: The update check: "A new version may fix some errors. Go to the
        //: website to see whether there is an update?" Answered Yes or No.
        QCoreApplication::translate("Website",
                                    "新版本可能修复一些错误，是否前往官网查看是否有更新？"),
        QMessageBox::NoIcon,
        QMessageBox::Yes | QMessageBox::No,
    };
    if (showMessageBox(question) == QMessageBox::Yes)
        openAddress(settings.官网地址);
}

QString agreementText() {
    // The continuation lines keep their leading spaces: they indent the rest
    // of a numbered point under its text. The box shows the lines as the
    // system writes them, joined by CR LF.
    //: The usage agreement, eight numbered points in short lines; a point's
    //: continuation lines are indented by spaces. Break the lines where they
    //: read well, at about 50 letters at most: the box wraps a longer line.
    QString text = QCoreApplication::translate(
        "Website", "1、本程序为作者闲暇时所作；\n"
                   "2、本程序在计算相邻或相近小数（例如：3.16-3.15）时\n"
                   "   可能会出现错误；\n"
                   "3、程序虽可以进行科学运算，但请勿套用多重运算符号，\n"
                   "   作者不保证不会出现错误；\n"
                   "4、本程序与Verimo并不完全相同；\n"
                   "5、请勿使用本程序进行资金等重要项目的运算；\n"
                   "6、本程序在计算过程中出现的无限小数进行保留两位处理\n"
                   "    ，因此结果误差可能较大；\n"
                   "7、由此程序带来的一切经济或其他形式的纠纷，作者不承\n"
                   "   担任何责任；\n"
                   "8、使用本程序=接受此协议");
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void showAgreement() {
    //: Caption of the usage agreement's box ("Agreement").
    showMessageBox({QCoreApplication::translate("Website", "协议声明"), agreementText(),
                    QMessageBox::Information, QMessageBox::Ok});
}
