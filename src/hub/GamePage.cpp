/*
 * Answers a game page's questions from its id alone: a capped filter over the public rooms, two id
 * tests and three display strings. Nothing is kept between calls.
 */
#include "hub/GamePage.h"

namespace velmorra {

QList<GameRoom> GamePage::rooms(const QList<GameRoom> &publicRooms, const QString &gameId)
{
    QList<GameRoom> out;
    for (const auto &room : publicRooms) {
        // Tested before each room, so the scan ends once roomsShown matches are held; with fewer
        // matches it runs through the whole list.
        if (out.size() == roomsShown)
            break;
        if (room.game.id == gameId)
            out.append(room);
    }
    return out;
}

bool GamePage::showsEngineNote(const QString &gameId)
{
    static const QStringList withEngine{QStringLiteral("quizrush"), QStringLiteral("unorush"),
                                        QStringLiteral("intrurush")};
    return !withEngine.contains(gameId);
}

bool GamePage::showsParty(const QString &gameId)
{
    return gameId == QLatin1String("intrurush");
}

GamePage::Stats GamePage::stats(const PlayerProgress &progress, const QString &gameId, const QLocale &locale)
{
    const GameStats s = progress.stats(gameId);
    // Only the best score goes through the locale; a best of 0 or less becomes the dash.
    return Stats{QString::number(s.played), QString::number(s.wins),
                 s.best >= 1 ? locale.toString(s.best) : QStringLiteral("–")};
}

} // namespace velmorra
