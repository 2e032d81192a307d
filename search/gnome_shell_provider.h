#pragma once
// GNOME Shell's search provider (org.gnome.Shell.SearchProvider2): the shell
// sends the terms typed into its overview, shows the results' metas and
// activates the one chosen. Result ids are the typed texts, so every call
// stands on its own.

#include "search/service.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

class GnomeShellProvider : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.SearchProvider2")

public:
    GnomeShellProvider(ServiceHooks hooks, QObject* parent);

    // The D-Bus type of GetResultMetas' answer (aa{sv}), registered once
    // before the object is exported.
    static void registerTypes();

    // The interface's methods keep the names and arguments D-Bus gives them.
public slots:
    QStringList GetInitialResultSet(const QStringList& terms);
    QStringList GetSubsearchResultSet(const QStringList& previousResults, const QStringList& terms);
    QList<QVariantMap> GetResultMetas(const QStringList& identifiers);
    void ActivateResult(const QString& identifier, const QStringList& terms, uint timestamp);
    void LaunchSearch(const QStringList& terms, uint timestamp);

private:
    QStringList resultSet(const QStringList& terms);

    ServiceHooks hooks_;
};
