#pragma once

#include "UnoSnapshots.h"
#include "UnoTestTable.h"

#include "core/SecureStore.h"
#include "games/GamesStore.h"
#include "net/Api.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"
#include "uno/UnoGameModel.h"

#include <QJsonDocument>

namespace velmorra {

// A card table screen model on a virtual clock, with a games store whose
// requests go nowhere, recorded frames, orientation calls and exits.
struct UnoTableRig {
    TestClock clock;
    Defaults defaults;
    RecordingHapticsDriver driver;
    Haptics haptics{defaults, driver};
    MemorySecureStore secure;
    SessionToken token{secure};
    std::unique_ptr<Api> api;
    std::unique_ptr<GamesStore> store;
    UnoTableServices services;
    QRandomGenerator random{7};
    std::unique_ptr<UnoGameModel> model;

    QList<QJsonObject> sent;  // intents of the engine, in order
    bool socketOpen = true;   // else a frame cannot go and is not recorded
    QList<bool> locks;        // true: landscape
    QList<bool> turns;        // true: to landscape
    int quits = 0;
    // Inbox size and last seq of the engine when it asked for the match state.
    std::optional<qint64> buffersAtSync;

    explicit UnoTableRig(const QStringList &players, std::optional<QString> matchID = std::nullopt,
                         const QStringList &rules = {}, MatchConfig::Kind kind = MatchConfig::Kind::quick)
    {
        defaults.setValue(ServerConfig::overrideKey, QStringLiteral("http://127.0.0.1:1"));
        api = std::make_unique<Api>(defaults);
        store = std::make_unique<GamesStore>(*api, token, defaults, clock);
        services.clock = &clock;
        services.haptics = &haptics;
        services.send = [this](const QJsonObject &frame) {
            if (!socketOpen)
                return false;
            if (frame.value("type") == QLatin1String("match_sync") && model)
                buffersAtSync = UnoEngineTestAccess::inboxSize(e());
            sent.append(frame);
            return true;
        };
        services.lock = [this](bool landscape) { locks.append(landscape); };
        services.turn = [this](bool toLandscape, std::function<void()> whenTurned) {
            turns.append(toLandscape);
            whenTurned();
        };
        MatchConfig config;
        config.game = GameMode::named(QStringLiteral("unorush"));
        config.players = players;
        config.settings.rounds = 1;
        config.settings.seconds = 15;
        config.settings.rules = rules;
        config.kind = kind;
        config.matchID = matchID;
        config.isOnline = matchID.has_value();
        model = std::make_unique<UnoGameModel>(config, store.get(), services, &random);
        QObject::connect(model.get(), &UnoGameModel::quit, [this] { ++quits; });
    }

    UnoEngine &e() { return *model->engine(); }

    // My turn offline: hands by seat, the discard pile (top last), the colour.
    void arrange(const QList<QList<UnoCard>> &hands, const QList<UnoCard> &discard, UnoColor color,
                 const QList<UnoCard> &pile = {})
    {
        auto &seats = UnoEngineTestAccess::seats(e());
        for (int i = 0; i < seats.size(); ++i)
            seats[i].hand = i < hands.size() ? hands.at(i) : QList<UnoCard>{};
        UnoEngineTestAccess::discard(e()) = discard;
        UnoEngineTestAccess::drawPile(e()) = pile;
        UnoEngineTestAccess::setColor(e(), color);
        UnoEngineTestAccess::setPhase(e(), UnoEngine::playing);
        UnoEngineTestAccess::setCurrent(e(), 0);
        UnoEngineTestAccess::synced(e());
    }

    // One realtime frame of match m1, through the store.
    void feed(QJsonObject event)
    {
        event.insert("matchId", "m1");
        store->handle(QStringLiteral("match"),
                      QJsonDocument(QJsonObject{{"type", "match"}, {"event", event}}).toJson(QJsonDocument::Compact));
    }

    QString top() { return e().discard().isEmpty() ? QString() : e().discard().last().id; }
    QString place(const QString &id)
    {
        const auto row = model->cards()->row(id);
        return row ? row->place : QString();
    }
    int count(const QString &type) const
    {
        return int(std::count_if(sent.begin(), sent.end(), [&](const QJsonObject &f) { return f.value("type") == type; }));
    }
};

} // namespace velmorra
