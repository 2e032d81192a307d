#pragma once
// What the desktop's search providers share: the mark of each request, which
// starts the idle time again, and the start of the calculator's window.

#include <QString>
#include <functional>

struct ServiceHooks {
    // Called at the start of every request.
    std::function<void()> requestArrived;
    // Opens the calculator's window on an expression (the empty text: the
    // window as it starts).
    std::function<void(const QString& expression)> openWindow;
};

// The calculator's program beside this service's, as installed or built.
QString calculatorProgram();

// Starts the calculator's program detached, on the expression when there is
// one ("--equation EXPR"); false, with a line on standard error, when it
// could not be started.
bool startCalculator(const QString& program, const QString& expression);
