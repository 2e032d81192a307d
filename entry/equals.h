#pragma once
// Equals: the expression in the display becomes a result that slides in.

#include <functional>
#include <string>

class MainWindow;

// Binds the equals key's partner rules: the Enter key in the display runs
// equals, and the result slide moves the result in.
void bindEquals(MainWindow& window);

// Sets 结果已显示, translates and evaluates the display text, writes the
// result (or "出错") into 编辑框2 and starts the result slide. An equals
// while a result is still sliding in writes the newer result and lets the
// running slide carry on.
void equals(MainWindow& window);

// How the logarithm check shows its message: a modal box with the text, the
// caption and an OK button. Replaceable so that tests need not answer it;
// nullptr restores the box.
using MessageShower = std::function<void(const std::string& text, const std::string& caption)>;
void setMessageShower(MessageShower shower);
