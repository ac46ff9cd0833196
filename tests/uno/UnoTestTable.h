/*
 * Gives tests a complete engine with controllable surroundings and direct reach into its inner
 * state. A test either arranges hands and piles itself or feeds server events, then advances the
 * virtual clock and looks at the engine, the sent frames or the recorded haptics. State written
 * through the access struct bypasses the engine's own steps, so the change has to be announced
 * afterwards.
 */
#pragma once

#include "RecordingHapticsDriver.h"
#include "core/Defaults.h"
#include "core/TestClock.h"
#include "uno/UnoEngine.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace velmorra {

// Arranges an engine's hands and piles to reach a case directly.
struct UnoEngineTestAccess {
    // The three list accessors return references, so assigning to the result changes the engine's
    // own list in place.
    static QList<UnoSeat> &seats(UnoEngine &e) { return e.m_seats; }
    static QList<UnoCard> &drawPile(UnoEngine &e) { return e.m_drawPile; }
    static QList<UnoCard> &discard(UnoEngine &e) { return e.m_discard; }
    static void setColor(UnoEngine &e, UnoColor c) { e.m_color = c; }
    static void setPending(UnoEngine &e, int n) { e.m_pending = n; }
    static void setPhase(UnoEngine &e, UnoEngine::Phase p) { e.m_phase = p; }
    static void setCurrent(UnoEngine &e, int seat) { e.m_current = seat; }
    static void setDirection(UnoEngine &e, int d) { e.m_direction = d; }
    static void setDrawnCard(UnoEngine &e, const std::optional<UnoCard> &c) { e.m_drawnCard = c; }
    static void setRules(UnoEngine &e, const QStringList &r) { e.m_rules = r; }
    static void setServerRanking(UnoEngine &e, const std::optional<QStringList> &r) { e.m_serverRanking = r; }
    // Call this after editing hands or piles; the engine cannot notice writes made through the
    // references above.
    static void synced(UnoEngine &e) { e.cardsChanged(); }
    static void beginTurn(UnoEngine &e) { e.beginTurn(); }
    static void passTurn(UnoEngine &e, double seconds) { e.passTurn(seconds); }
    static void setFlyTarget(UnoEngine &e, int seat) { e.setFlyTarget(seat); }
    static void checkLastCard(UnoEngine &e, int seat) { e.checkLastCard(seat); }
    static void endRound(UnoEngine &e, int winner) { e.endRound(winner); }
    static std::optional<UnoCard> botChoice(UnoEngine &e, int seat) { return e.botChoice(seat); }
    static UnoColor bestColor(UnoEngine &e, int seat) { return e.bestColor(seat); }
    static void botPlay(UnoEngine &e, const UnoCard &c, int seat) { e.botPlay(c, seat); }
    static void showBanner(UnoEngine &e, const QString &t) { e.showBanner(t); }
    static qint64 inboxSize(UnoEngine &e) { return e.m_inbox.size(); }
    static bool draining(UnoEngine &e) { return e.m_draining; }
    static bool loopAlive(UnoEngine &e) { return e.m_loopAlive; }
};

using Access = UnoEngineTestAccess;

// Without a colour this makes an uncoloured card, as a wild is before a colour is chosen for it.
inline UnoCard card(const QString &id, UnoFace face, std::optional<UnoColor> color = std::nullopt)
{
    return {id, face, color};
}
inline UnoCard num(const QString &id, int n, UnoColor color) { return card(id, UnoFace::numbered(n), color); }

// A table of doubles around one engine: virtual clock, in-memory defaults,
// recorded haptics, a seeded random source and the frames it sends.
struct UnoTestTable {
    // Declaration order matters here: haptics are built from the defaults and driver above them,
    // and the engine is destroyed before the clock, haptics and random source it was given.
    TestClock clock;
    Defaults defaults;
    RecordingHapticsDriver driver;
    Haptics haptics{defaults, driver};
    QRandomGenerator random;
    std::unique_ptr<UnoEngine> engine;
    QList<QJsonObject> sent;

    explicit UnoTestTable(const QStringList &names, std::optional<QString> matchID = std::nullopt,
                          quint32 seed = 1, int rounds = 1, double turnTime = 15, const QStringList &rules = {})
        : random(seed)
    {
        driver.engine = true;
        engine = std::make_unique<UnoEngine>(names, rounds, turnTime, matchID, rules, clock, haptics, &random);
        // Records each frame and reports success, so the engine sees a connection that accepts
        // everything.
        engine->send = [this](const QJsonObject &o) {
            sent.append(o);
            return true;
        };
    }

    UnoEngine &e() { return *engine; }

    // Which patterns were felt, by name, in order.
    QList<Haptics::Pattern> patterns() const
    {
        // The driver records only taps, so each recording is matched back to a name by comparing
        // its taps with the listed patterns. The first equal one wins, and a recording that equals
        // none is left out, which makes the result shorter than the driver's list.
        QList<Haptics::Pattern> out;
        for (const auto &taps : driver.patterns) {
            for (auto p : {Haptics::Pattern::oneCall, Haptics::Pattern::tick, Haptics::Pattern::penalty,
                           Haptics::Pattern::strike, Haptics::Pattern::nudge, Haptics::Pattern::victory,
                           Haptics::Pattern::defeat}) {
                if (Haptics::taps(p) == taps) {
                    out.append(p);
                    break;
                }
            }
        }
        return out;
    }

    // Sets hands (seat by seat), the discard pile (top last) and the colour.
    void arrange(const QList<QList<UnoCard>> &hands, const QList<UnoCard> &discard, UnoColor color,
                 const QList<UnoCard> &pile = {})
    {
        auto &seats = Access::seats(e());
        // Seats beyond the given hands are emptied, so cards dealt earlier cannot linger. With two
        // hands and four seats, seats 2 and 3 hold nothing.
        for (int i = 0; i < seats.size(); ++i)
            seats[i].hand = i < hands.size() ? hands.at(i) : QList<UnoCard>{};
        Access::discard(e()) = discard;
        Access::drawPile(e()) = pile;
        Access::setColor(e(), color);
        Access::setPhase(e(), UnoEngine::playing);
        // Announced only after everything is in place. The current seat, direction and pending
        // draws stay as the engine had them, so a test that depends on those sets them itself.
        Access::synced(e());
    }

    // Hands the frame straight to the engine without a store in between, and adds no matchId to
    // it.
    void feed(const QJsonObject &event)
    {
        engine->apply(QJsonDocument(QJsonObject{{"type", "match"}, {"event", event}}).toJson(QJsonDocument::Compact));
    }
};

} // namespace velmorra
