/*
 * Answers KRunner's queries over D-Bus by computing the typed text with answerFor and packing the
 * answer into structures the bus can carry. Match gives the typed text out as the match id; Run
 * gets it back and computes it again, so nothing is remembered between the two calls.
 */
#include "search/krunner_provider.h"

#include "search/answer.h"

#include <QDBusMetaType>
#include <QStringList>

namespace {

// KRunner's match type for a match that answers the query exactly
// (QueryMatch::ExactMatch, CategoryRelevance::Highest).
constexpr int exactMatch = 100;

} // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const RemoteMatch& match) {
    argument.beginStructure();
    // The order of these writes is the wire format, and the reading operator must mirror it; a
    // field moved on one side alone would be read as another.
    argument << match.id << match.text << match.iconName << match.type << match.relevance
             << match.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, RemoteMatch& match) {
    argument.beginStructure();
    argument >> match.id >> match.text >> match.iconName >> match.type >> match.relevance >>
        match.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const RemoteAction& action) {
    argument.beginStructure();
    argument << action.id << action.text << action.iconName;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, RemoteAction& action) {
    argument.beginStructure();
    argument >> action.id >> action.text >> action.iconName;
    argument.endStructure();
    return argument;
}

KRunnerProvider::KRunnerProvider(ServiceHooks hooks, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)) {}

void KRunnerProvider::registerTypes() {
    // Match and Actions return the lists, so these are registered as well as their elements.
    qDBusRegisterMetaType<RemoteMatch>();
    qDBusRegisterMetaType<RemoteMatches>();
    qDBusRegisterMetaType<RemoteAction>();
    qDBusRegisterMetaType<RemoteActions>();
}

// A result opens the window; there is nothing else to do with it.
RemoteActions KRunnerProvider::Actions() {
    hooks_.requestArrived();
    return {};
}

RemoteMatches KRunnerProvider::Match(const QString& query) {
    // Marked before computing, so a query without an answer also restarts the idle time.
    hooks_.requestArrived();
    const auto answer = answerFor(query);
    if (!answer)
        return {};
    return {RemoteMatch{
        .id = answer->id,
        .text = answer->title,
        .iconName = QStringLiteral("verimo"),
        .type = exactMatch,
        .relevance = 1.0,
        .properties = {{QStringLiteral("subtext"), answer->description},
                       {QStringLiteral("actions"), QStringList()}},
    }};
}

// With the id "1 + 2" the window opens on "1+2"; an id that gives no answer opens nothing.
void KRunnerProvider::Run(const QString& matchId, const QString& /*actionId*/) {
    hooks_.requestArrived();
    if (answerFor(matchId))
        hooks_.openWindow(expressionOf(matchId));
}
