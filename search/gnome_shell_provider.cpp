#include "search/gnome_shell_provider.h"

#include "search/answer.h"

#include <QDBusMetaType>

GnomeShellProvider::GnomeShellProvider(ServiceHooks hooks, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)) {}

void GnomeShellProvider::registerTypes() {
    qDBusRegisterMetaType<QList<QVariantMap>>();
}

QStringList GnomeShellProvider::resultSet(const QStringList& terms) {
    hooks_.requestArrived();
    if (const auto answer = answerFor(typedText(terms)))
        return {answer->id};
    return {};
}

QStringList GnomeShellProvider::GetInitialResultSet(const QStringList& terms) {
    return resultSet(terms);
}

// The terms have grown or changed since the previous results; one result is
// computed afresh as quickly as narrowed down.
QStringList GnomeShellProvider::GetSubsearchResultSet(const QStringList& /*previousResults*/,
                                                      const QStringList& terms) {
    return resultSet(terms);
}

QList<QVariantMap> GnomeShellProvider::GetResultMetas(const QStringList& identifiers) {
    hooks_.requestArrived();
    QList<QVariantMap> metas;
    for (const QString& id : identifiers) {
        const auto answer = answerFor(id);
        if (!answer)
            continue;
        metas.append({
            {QStringLiteral("id"), answer->id},
            {QStringLiteral("name"), answer->title},
            {QStringLiteral("description"), answer->description},
            // What Ctrl+C on the result copies.
            {QStringLiteral("clipboardText"), answer->title},
        });
    }
    return metas;
}

void GnomeShellProvider::ActivateResult(const QString& identifier, const QStringList& /*terms*/,
                                        uint /*timestamp*/) {
    hooks_.requestArrived();
    if (answerFor(identifier))
        hooks_.openWindow(expressionOf(identifier));
}

// The provider's own icon in the results: the window, on the terms when they
// form an expression.
void GnomeShellProvider::LaunchSearch(const QStringList& terms, uint /*timestamp*/) {
    hooks_.requestArrived();
    const QString typed = typedText(terms);
    hooks_.openWindow(answerFor(typed) ? expressionOf(typed) : QString());
}
