#include "search/service.h"

#include "search/names.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <cstdio>

QString calculatorProgram() {
    const QDir own(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(own.filePath(QString::fromUtf8(search_names::programFromService) +
                                        QStringLiteral("/verimo")));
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
