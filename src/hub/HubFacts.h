#pragma once

#include "games/GameMode.h"
#include "games/GameRoom.h"
#include "games/GamesStore.h"
#include "wire/PlayerProgress.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace velmorra {

class HubContext;

// The games universe's derived texts and choices as QML asks for them
// (`Hub` in `Velmorra.Hub`), and the navigation values screens hand to the
// store: routes, sheets and the party session.
class HubFacts : public QObject {
    Q_OBJECT
    // The app's Reduce Motion preference (HubContext), false without one.
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)
public:
    explicit HubFacts(QObject *parent = nullptr);

    bool reduceMotion() const;

    Q_INVOKABLE QString bellBadge(int unread) const;
    Q_INVOKABLE QString tabBadge(int count) const;
    Q_INVOKABLE bool edgeSwipeLeaves(qreal startX, qreal dx, qreal dy) const;

    Q_INVOKABLE QString settingsLine(const velmorra::GameRoom &room) const;
    Q_INVOKABLE bool isFull(const velmorra::GameRoom &room) const;
    // {segments, lit, segmentWidth, countText, accessibleText}
    Q_INVOKABLE QVariantMap seatGauge(int filled, int total) const;

    // {block: "categories" | "noResult" | "results", results, noResultText}
    Q_INVOKABLE QVariantMap search(const QString &query) const;

    Q_INVOKABLE bool showsEngineNote(const QString &gameId) const;
    Q_INVOKABLE bool showsParty(const QString &gameId) const;
    // {played, wins, best}
    Q_INVOKABLE QVariantMap stats(const velmorra::PlayerProgress &progress, const QString &gameId) const;

    Q_INVOKABLE QVariant dailyCard(bool done) const;
    Q_INVOKABLE bool showsRecentShelf(int recentCount) const;
    Q_INVOKABLE QVariantList familyShelves() const;
    Q_INVOKABLE QString exploreLine() const;

    // Navigation is store state. Screens change it here, in C++, so the
    // route, sheet and session records never travel through QML values.
    Q_INVOKABLE void pushGame(velmorra::GamesStore *store, const QString &gameId) const;
    Q_INVOKABLE void pushFamily(velmorra::GamesStore *store, const QString &family) const;
    Q_INVOKABLE void pushSearch(velmorra::GamesStore *store) const;
    // Keeps the first `depth` routes (the back navigation).
    Q_INVOKABLE void popTo(velmorra::GamesStore *store, int depth) const;
    // "matchmaking", "createRoom", "publicRooms" (with or without a game),
    // "joinCode", "settings", "history", "notifications", "personalInfo".
    Q_INVOKABLE void openSheet(velmorra::GamesStore *store, const QString &kind, const QVariant &game = {}) const;
    Q_INVOKABLE void closeSheet(velmorra::GamesStore *store) const;
    Q_INVOKABLE void startParty(velmorra::GamesStore *store) const;
    Q_INVOKABLE void endSession(velmorra::GamesStore *store) const;

signals:
    void reduceMotionChanged();

private:
    QPointer<HubContext> m_context;
};

} // namespace velmorra
