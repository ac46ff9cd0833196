/*
 * Builds an online engine on a test clock and feeds it JSON match frames as raw bytes. state()
 * stamps an event's kind, frame() wraps it in the envelope and engine->apply() takes the result,
 * while the frames the engine sends pile up in sent. seat() and seats() supply the player entries
 * for such an event.
 */
#pragma once

#include "RecordingHapticsDriver.h"

#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/TestClock.h"
#include "games/MatchConfig.h"
#include "intru/IntruEngine.h"

#include <QJsonArray>
#include <QJsonDocument>

// An online engine for a table of `players`, with doubles, recording what it
// sends and what it would make the player feel.
struct EngineFixture {
    explicit EngineFixture(QStringList players = {"Ana", "Toi", "Bob", "Cy"},
                           QStringList ids = {"u1", "u2", "u3", "u4"})
    {
        velmorra::MatchConfig config;
        config.players = players;
        config.playerIDs = ids;
        config.matchID = QStringLiteral("m1");
        config.settings.rounds = 3;
        config.settings.seconds = 30;
        config.settings.mode = QStringLiteral("fantome");
        config.settings.rules = {QStringLiteral("blind")};
        engine = std::make_unique<velmorra::IntruEngine>(config, haptics, clock);
        // The lambda holds this fixture's address, so the fixture has to stay where it was built.
        // Returning true reports each frame as sent.
        engine->send = [this](const QJsonObject &frame) {
            sent.append(frame);
            return true;
        };
    }

    static QByteArray frame(const QJsonObject &event)
    {
        return QJsonDocument(QJsonObject{{"type", "match"}, {"event", event}}).toJson(QJsonDocument::Compact);
    }

    static QJsonObject seat(const QString &userId, bool alive = true, int score = 0)
    {
        return {{"userId", userId}, {"name", userId}, {"alive", alive}, {"gone", false},
                {"score", score},   {"gain", 0},      {"voted", false}};
    }

    // Ids count from u1, so seats(4) matches the default ids u1 to u4 in order.
    static QJsonArray seats(int count)
    {
        QJsonArray out;
        for (int i = 0; i < count; ++i)
            out.append(seat(QStringLiteral("u%1").arg(i + 1)));
        return out;
    }

    void state(QJsonObject event)
    {
        event.insert("kind", "state");
        engine->apply(frame(event));
    }

    velmorra::Defaults defaults;
    RecordingHapticsDriver driver;
    velmorra::Haptics haptics{defaults, driver};
    velmorra::TestClock clock;
    std::unique_ptr<velmorra::IntruEngine> engine;
    QList<QJsonObject> sent;
};
