#pragma once

#include "RecordingHapticsDriver.h"
#include "ScreenTest.h"
#include "UnoTestTable.h"

#include "core/SecureStore.h"
#include "games/GamesStore.h"
#include "net/Api.h"
#include "net/SessionToken.h"
#include "shell/ShellContext.h"
#include "uno/UnoGameModel.h"

#include <QJsonObject>
#include <QPointF>

#include <functional>
#include <memory>
#include <optional>

namespace velmorra {

// What the card table screen is opened with.
struct UnoScreenMatch {
    QStringList players;
    std::optional<QString> matchID;
    QStringList rules;
    int rounds = 1;
    MatchConfig::Kind kind = MatchConfig::Kind::quick;
};

// The doubles behind the card table in a real window: a virtual clock,
// in-memory defaults, recorded haptics and a games store, installed as the
// shell's and the table's current services, with the QML types registered.
// The table's frames go to `sent` unless the test routes them elsewhere.
struct UnoScreenRig {
    TestClock clock;
    Defaults defaults;
    RecordingHapticsDriver driver;
    Haptics haptics{defaults, driver};
    MemorySecureStore secure;
    SessionToken token{secure};
    std::unique_ptr<Api> api;
    std::unique_ptr<GamesStore> store;
    ShellContext context;
    UnoTableServices services;
    QList<QJsonObject> sent;

    // A store whose requests go nowhere, then the services and the types.
    void install();
    // The services and the types around a store the test has built, the
    // table's frames handed to `send`.
    void install(std::function<bool(const QJsonObject &)> send);

    // The properties of UnoGameView for `match`, seed 5.
    QVariantMap properties(const UnoScreenMatch &match) const;
    static UnoGameModel *model(ScreenTest &screen);

    // One realtime frame of match m1, through the store.
    void feed(QJsonObject event);
    // Lets the clock run `ms`, then the window its animations.
    void settle(qint64 ms = 0, int waitMs = 600);
    // Advances the clock 100 ms at a time until `done` holds (10 s at most).
    bool playUntil(const std::function<bool()> &done);

    // Stops the engine's own flow and lays out my turn: `mine` in my hand,
    // two jade cards for each opponent, a coral 5 on the discard pile.
    static void arrange(UnoEngine &e, const QList<UnoCard> &mine, const QList<UnoCard> &pile = {});
    // Clicks the card of that id left of its middle, clear of its neighbour.
    static bool tapCard(ScreenTest &screen, const QString &id);
    static void click(ScreenTest &screen, QPointF at);
};

} // namespace velmorra
