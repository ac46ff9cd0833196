#pragma once

#include "games/GameRoom.h"
#include "wire/PlayerProgress.h"

#include <QList>
#include <QLocale>
#include <QString>

namespace velmorra {

// What a game's page derives from the store: its rooms, the notes it shows
// and the player's figures for it.
struct GamePage {
    static constexpr int roomsShown = 3;

    // The first three open public rooms of that game, in the store's order.
    static QList<GameRoom> rooms(const QList<GameRoom> &publicRooms, const QString &gameId);
    // Games without an engine of their own carry the "in preparation" note.
    static bool showsEngineNote(const QString &gameId);
    // The pass-the-phone party mode belongs to the impostor game.
    static bool showsParty(const QString &gameId);

    // "Parties", "Victoires" and "Record": played and wins as plain numbers,
    // the best score grouped as the locale writes it, "–" below 1.
    struct Stats {
        QString played;
        QString wins;
        QString best;
    };
    static Stats stats(const PlayerProgress &progress, const QString &gameId, const QLocale &locale = QLocale());
};

} // namespace velmorra
