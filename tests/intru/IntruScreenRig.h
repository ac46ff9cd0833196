/*
 * Drives a screen model from both ends without a network peer. Events enter through feed(), which
 * adds the match id, wraps them and hands them to the store; frames leave through services.send,
 * which records them in sent unless socketOpen is false. state() builds a full event with the next
 * seq, and feedState() does both steps at once. A test moves time by advancing clock and then
 * reads the model, the engine behind e(), or the counters.
 */
#pragma once

#include "RecordingHapticsDriver.h"

#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/SecureStore.h"
#include "core/SettingKey.h"
#include "core/TestClock.h"
#include "games/GamesStore.h"
#include "intru/IntruGameModel.h"
#include "net/Api.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"

#include <QJsonArray>
#include <QJsonDocument>

// The impostor screen model of match m1 on a virtual clock, with a games
// store whose requests go nowhere, recorded frames, haptics and exits.
struct IntruScreenRig {
    // Declaration order matters: haptics and token take references to members above them.
    // Destruction runs backwards, so the model goes before the store, haptics and clock it was
    // given pointers to.
    velmorra::TestClock clock;
    velmorra::Defaults defaults;
    RecordingHapticsDriver driver;
    velmorra::Haptics haptics{defaults, driver};
    velmorra::MemorySecureStore secure;
    velmorra::SessionToken token{secure};
    std::unique_ptr<velmorra::Api> api;
    std::unique_ptr<velmorra::GamesStore> store;
    velmorra::IntruScreenServices services;
    std::unique_ptr<velmorra::IntruGameModel> model;

    QList<QJsonObject> sent;
    // Whether the socket takes frames; one that cannot go is not recorded.
    bool socketOpen = true;
    int quits = 0;
    qint64 seq = 0;
    // The engine's round when "match_sync" went out.
    int roundAtSync = 0;

    explicit IntruScreenRig(velmorra::MatchConfig::Kind kind = velmorra::MatchConfig::Kind::quick)
    {
        // Set before the Api is built, so that no request can be aimed at a real server.
        defaults.setValue(velmorra::ServerConfig::overrideKey, QStringLiteral("http://127.0.0.1:1"));
        api = std::make_unique<velmorra::Api>(defaults);
        store = std::make_unique<velmorra::GamesStore>(*api, token, defaults, clock);
        services.clock = &clock;
        services.haptics = &haptics;
        services.send = [this](const QJsonObject &frame) {
            if (!socketOpen)
                return false;
            // Reads through model, which is still null while make_unique runs, so this relies on
            // match_sync going out after construction. The round is taken at the moment of
            // sending, before later frames can change it.
            if (frame.value("type") == QLatin1String("match_sync"))
                roundAtSync = model->engine()->round();
            sent.append(frame);
            return true;
        };
        velmorra::MatchConfig config;
        config.game = velmorra::GameMode::named(QStringLiteral("intrurush"));
        config.players = {"Ana", "Toi", "Bob", "Cy"};
        config.playerIDs = {"u1", "u2", "u3", "u4"};
        config.matchID = QStringLiteral("m1");
        config.isOnline = true;
        config.kind = kind;
        config.settings.rounds = 3;
        config.settings.seconds = 30;
        config.settings.mode = QStringLiteral("classic");
        model = std::make_unique<velmorra::IntruGameModel>(config, store.get(), services);
        QObject::connect(model.get(), &velmorra::IntruGameModel::quit, [this] { ++quits; });
    }

    velmorra::IntruEngine &e() { return *model->engine(); }

    static QJsonArray seats(const QList<bool> &alive = {true, true, true, true})
    {
        const QStringList names{"Ana", "Toi", "Bob", "Cy"};
        QJsonArray out;
        // value(i) gives an empty name past the fourth seat, where at(i) would be out of range.
        for (int i = 0; i < alive.size(); ++i)
            out.append(QJsonObject{{"userId", QStringLiteral("u%1").arg(i + 1)}, {"name", names.value(i)},
                                   {"alive", alive.at(i)}, {"gone", false}, {"score", 0}, {"gain", 0}, {"voted", false}});
        return out;
    }

    // A complete state frame: I am seat 1 of four; `extra` adds or replaces keys.
    QJsonObject state(const QString &phase, const QJsonObject &extra = {})
    {
        // seq rises before use, so the first frame carries 1 and the next 2. A seq in `extra`
        // replaces the number in that frame only; the counter goes on from its own value.
        QJsonObject s{{"kind", "state"}, {"seq", ++seq}, {"phase", phase}, {"round", 1}, {"rounds", 3},
                      {"cycle", 1}, {"seconds", 30}, {"mode", "classic"}, {"rules", QJsonArray{}},
                      {"pairTheme", "all"}, {"mix", QJsonObject{{"intrus", 1}, {"fantome", 0}}}, {"me", 1},
                      {"word", "Chat"}, {"role", "civil"}, {"seats", seats()}, {"order", QJsonArray{0, 1, 2, 3}},
                      {"clues", QJsonArray{}}, {"votes", QJsonArray{}}, {"events", QJsonArray{}}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            s.insert(it.key(), it.value());
        return s;
    }

    // One realtime frame of match m1, through the store.
    void feed(QJsonObject event)
    {
        event.insert("matchId", "m1");
        store->handle(QStringLiteral("match"),
                      QJsonDocument(QJsonObject{{"type", "match"}, {"event", event}}).toJson(QJsonDocument::Compact));
    }

    void feedState(const QString &phase, const QJsonObject &extra = {}) { feed(state(phase, extra)); }

    // Without `to` the key is left out altogether, not sent as null.
    void reaction(const QString &id, const QString &kind, int from, std::optional<int> to)
    {
        QJsonObject r{{"kind", "reaction"}, {"id", id}, {"from", from}, {"reaction", kind}};
        if (to)
            r.insert("to", *to);
        feed(r);
    }

    int count(const QString &type) const
    {
        return int(std::count_if(sent.begin(), sent.end(), [&](const QJsonObject &f) { return f.value("type") == type; }));
    }

    void hapticsOff() { defaults.setValue(velmorra::SettingKey::haptics, false); }
};
