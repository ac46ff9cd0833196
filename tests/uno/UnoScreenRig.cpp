/*
 * Sets up a card table screen for a test, then drives it through frames, virtual time and mouse
 * clicks. Install has to come first, because feed goes through the store and the QML side looks up
 * the current context and services. A test then opens the screen with properties, fetches its
 * engine model, and alternates between changing state and letting time pass. Two clocks are at
 * work: the virtual one for game logic and the real event loop for window animations.
 */
#include "UnoScreenRig.h"

#include "hub/HubQml.h"
#include "net/ServerConfig.h"
#include "shell/ShellQml.h"
#include "uno/UnoQml.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTest>

namespace velmorra {

// The store keeps company with the Api it is given by reference, so the Api is created first. The
// loopback override is written before either exists.
void UnoScreenRig::install()
{
    defaults.setValue(ServerConfig::overrideKey, QStringLiteral("http://127.0.0.1:1"));
    api = std::make_unique<Api>(defaults);
    store = std::make_unique<GamesStore>(*api, token, defaults, clock);
    // Returning true tells the table that the frame was sent.
    install([this](const QJsonObject &frame) {
        sent.append(frame);
        return true;
    });
}

void UnoScreenRig::install(std::function<bool(const QJsonObject &)> send)
{
    // Context and services hold plain pointers into this rig, so it must outlive the screen that
    // uses them.
    context.clock = &clock;
    context.defaults = &defaults;
    context.haptics = &haptics;
    ShellContext::setCurrent(&context);
    services.clock = &clock;
    services.haptics = &haptics;
    services.send = std::move(send);
    services.lock = [](bool) {};
    // Reports the turn as finished at once, so code waiting for a rotation goes on within the same
    // call.
    services.turn = [](bool, std::function<void()> whenTurned) { whenTurned(); };
    UnoTableServices::setCurrent(&services);
    registerShellQml();
    registerHubQml();
    registerUnoQml();
}

QVariantMap UnoScreenRig::properties(const UnoScreenMatch &match) const
{
    MatchConfig config;
    config.game = GameMode::named(QStringLiteral("unorush"));
    config.players = match.players;
    config.settings.rounds = match.rounds;
    config.settings.seconds = 15;
    config.settings.rules = match.rules;
    config.kind = match.kind;
    config.matchID = match.matchID;
    // Online play follows from the match id alone: no id means a local game.
    config.isOnline = match.matchID.has_value();
    return {{"config", QVariant::fromValue(config)},
            {"exitLabel", QStringLiteral("Retour à Games")},
            {"store", QVariant::fromValue(static_cast<QObject *>(store.get()))},
            {"seed", 5}};
}

// Gives null when the root has no such property or it holds another type.
UnoGameModel *UnoScreenRig::model(ScreenTest &screen)
{
    return qvariant_cast<UnoGameModel *>(screen.root()->property("game"));
}

// The event is a copy, so the caller's object keeps its own matchId.
void UnoScreenRig::feed(QJsonObject event)
{
    event.insert("matchId", "m1");
    store->handle(QStringLiteral("match"),
                  QJsonDocument(QJsonObject{{"type", "match"}, {"event", event}}).toJson(QJsonDocument::Compact));
}

void UnoScreenRig::settle(qint64 ms, int waitMs)
{
    // With zero, virtual time stands still and only real time passes.
    if (ms)
        clock.advance(ms);
    QTest::qWait(waitMs);
}

bool UnoScreenRig::playUntil(const std::function<bool()> &done)
{
    // Frames reach the table at the pace of its animations, on the virtual clock.
    for (int i = 0; i < 100 && !done(); ++i) {
        clock.advance(100);
        QCoreApplication::processEvents();
    }
    // Asked once more so that a condition met by the hundredth step still counts; `done` must
    // therefore bear repeated calls.
    return done();
}

void UnoScreenRig::arrange(UnoEngine &e, const QList<UnoCard> &mine, const QList<UnoCard> &pile)
{
    // Stopped first, so that the engine's own flow does not play over the layout below.
    e.stop();
    auto &seats = UnoEngineTestAccess::seats(e);
    for (int i = 0; i < seats.size(); ++i)
        seats[i].hand = i == 0 ? mine
                               : QList<UnoCard>{num(QStringLiteral("o%1a").arg(i), 1, UnoColor::jade),
                                                num(QStringLiteral("o%1b").arg(i), 2, UnoColor::jade)};
    UnoEngineTestAccess::discard(e) = {num(QStringLiteral("d"), 5, UnoColor::coral)};
    UnoEngineTestAccess::drawPile(e) = pile;
    UnoEngineTestAccess::setColor(e, UnoColor::coral);
    UnoEngineTestAccess::setPhase(e, UnoEngine::playing);
    UnoEngineTestAccess::setCurrent(e, 0);
    UnoEngineTestAccess::setDrawnCard(e, std::nullopt);
    // Comes last, once hands, piles and turn agree with each other.
    UnoEngineTestAccess::synced(e);
}

bool UnoScreenRig::tapCard(ScreenTest &screen, const QString &id)
{
    auto *card = screen.find<QQuickItem>("card." + id);
    if (!card)
        return false;
    // True means the click was delivered, not that the game accepted the card.
    click(screen, card->mapToScene({card->width() * 0.3, card->height() * 0.5}));
    return true;
}

void UnoScreenRig::click(ScreenTest &screen, QPointF at)
{
    QTest::mouseClick(&screen.view(), Qt::LeftButton, {}, at.toPoint());
}

} // namespace velmorra
