#pragma once
// The maker's website, the update question and the usage agreement, and the
// one way this program shows a message box.

#include <QMessageBox>
#include <QString>
#include <functional>
#include <string>

struct Settings;

// A message box as the program shows them: modal, without an owner window,
// with a caption, a text, an icon (or none) and its buttons.
struct MessageBoxRequest {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

// Shows the box and returns the button the user chose.
QMessageBox::StandardButton 显示消息框(const MessageBoxRequest& request);

// Replaces the way 显示消息框 shows a box, so that tests can read the request
// and answer it without a modal loop. An empty function restores the real
// message box.
using MessageBoxShower = std::function<QMessageBox::StandardButton(const MessageBoxRequest&)>;
void setMessageBoxShower(MessageBoxShower shower);

// Hands an address to the default web browser. A host-form address, written
// without a scheme, gets "http://" in front, because desktop launchers need a
// scheme to pick the browser. Nothing is reported on failure and nothing
// waits for the browser.
void 打开网址(const std::string& address);

// "访问官网" and the home soft key.
void 访问官网(const Settings& settings);

// "检测更新": asks whether to look for a newer version on the website and
// opens it on Yes. No version is compared and nothing is downloaded.
void 检测更新(const Settings& settings);

// The usage agreement: twelve lines joined by CR LF, without a break after
// the last one.
QString 协议声明文本();

// "协议声明(必看)": shows the agreement in an information box.
void 显示协议声明();
