#pragma once
// KRunner's D-Bus runner (org.kde.krunner1): KRunner sends what was typed
// into its query line, shows the matches and runs the one chosen. Match ids
// are the typed texts, so every call stands on its own.

#include "search/service.h"

#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariantMap>

// One match, D-Bus type (sssida{sv}).
struct RemoteMatch {
    QString id;
    QString text;
    QString iconName;
    // KRunner's match type (category relevance).
    int type = 0;
    // 0 to 1.
    double relevance = 0;
    // "subtext", "category", "actions", ...
    QVariantMap properties;
};
using RemoteMatches = QList<RemoteMatch>;

// One action that a match offers, D-Bus type (sss).
struct RemoteAction {
    QString id;
    QString text;
    QString iconName;
};
using RemoteActions = QList<RemoteAction>;

QDBusArgument& operator<<(QDBusArgument& argument, const RemoteMatch& match);
const QDBusArgument& operator>>(const QDBusArgument& argument, RemoteMatch& match);
QDBusArgument& operator<<(QDBusArgument& argument, const RemoteAction& action);
const QDBusArgument& operator>>(const QDBusArgument& argument, RemoteAction& action);

Q_DECLARE_METATYPE(RemoteMatch)
Q_DECLARE_METATYPE(RemoteAction)

class KRunnerProvider : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.krunner1")

public:
    KRunnerProvider(ServiceHooks hooks, QObject* parent);

    // The D-Bus types of the matches and actions, registered once before the
    // object is exported.
    static void registerTypes();

    // The interface's methods keep the names and arguments D-Bus gives them.
public slots:
    RemoteActions Actions();
    RemoteMatches Match(const QString& query);
    void Run(const QString& matchId, const QString& actionId);

private:
    ServiceHooks hooks_;
};
