#pragma once

#include "ServerHarness.h"

#include <QJsonObject>

#include <memory>

// A signed-up user with an open socket that has been greeted.
struct Player {
    QString token;
    QString id;
    std::unique_ptr<SocketClient> socket;
};

Player join(ServerHarness &h, const QString &pseudo);
// `a` asks `b` to be friends and `b` accepts.
bool befriend(ServerHarness &h, const Player &a, const Player &b);

// The quiz's settings as the app sends them, all six keys.
QJsonObject quizSettings(int rounds = 8);
// A room creation body.
QJsonObject roomBody(const QString &gameId = QStringLiteral("quizrush"), int maxPlayers = 4,
                     const QJsonObject &settings = quizSettings(), bool isPublic = true);
