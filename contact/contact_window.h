#pragma once
// The contact window and the chat link, as the main menu opens them.

class QWidget;
struct Settings;

// "错误反馈": opens the modal feedback window centred on the screen and
// returns when it has closed.
void 打开意见反馈窗口(QWidget* owner, const Settings& settings);

// "联系作者": hands the chat link to the default web browser.
void 联系作者(const Settings& settings);
