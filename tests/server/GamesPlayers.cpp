/*
 * Sets up players through the server's HTTP routes and socket, as an app would, and builds the
 * JSON bodies that rooms are created with.
 */
#include "GamesPlayers.h"

#include <QJsonArray>

Player join(ServerHarness &h, const QString &pseudo)
{
    Player p;
    p.token = h.signUp(pseudo, pseudo.toLower() + QStringLiteral("@example.com"));
    p.id = h.get("me", p.token).json().value("account").toObject().value("id").toString();
    p.socket = h.openSocket(p.token);
    // A missing hello is only warned about: the player is returned all the same.
    if (!p.socket->waitForFrame("hello"))
        qWarning() << "no hello for" << pseudo;
    return p;
}

QJsonObject quizSettings(int rounds)
{
    return {{"rounds", rounds}, {"seconds", 12}, {"theme", "all"}, {"difficulty", "mixed"}, {"rules", QJsonArray()},
            {"mode", "classic"}};
}

QJsonObject roomBody(const QString &gameId, int maxPlayers, const QJsonObject &settings, bool isPublic)
{
    return {{"gameId", gameId}, {"isPublic", isPublic}, {"maxPlayers", maxPlayers}, {"settings", settings}};
}

bool befriend(ServerHarness &h, const Player &a, const Player &b)
{
    // The accept route names the request by its sender's id; a refused request skips the accept.
    return h.post("friends/requests", {{"userId", b.id}}, a.token).status == 200
           && h.post(QStringLiteral("friends/requests/%1/accept").arg(a.id), {}, b.token).status == 200;
}
