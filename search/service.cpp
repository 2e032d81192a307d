#include "search/service.h"

#include "search/names.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

QString calculatorProgram() {
    // Installed, the program is where the installation's folders put it;
    // in a build tree, beside this one.
    const QDir own(QCoreApplication::applicationDirPath());
    const QString installed = QDir::cleanPath(own.filePath(
        QString::fromUtf8(search_names::programFromService) + QStringLiteral("/verimo")));
    const QString beside = own.filePath(QStringLiteral("verimo"));
    return QFileInfo(installed).isExecutable() || !QFileInfo(beside).isExecutable() ? installed
                                                                                    : beside;
}

bool startCalculator(const QString& program, const QString& expression) {
    QStringList arguments;
    if (!expression.isEmpty())
        arguments << QStringLiteral("--equation") << expression;
    // Detached: the window lives on after this service has ended.
    if (QProcess::startDetached(program, arguments))
        return true;
    std::fprintf(stderr, "verimo-search: cannot start %s\n", qPrintable(program));
    return false;
}
