/*
 * Plays a fixed list of timed steps in a loop, each handing JSON events to the games store. next()
 * moves to a step, runs its sender and arms a single-shot timer for that step's duration, which
 * calls next() again. Table snapshots go through sendState(), which adds the common fields and a
 * rising sequence number; reactions go straight to feed(). The discard pile and the sequence
 * number carry over from one pass to the next.
 */
#include "card-effects-script.h"

#include "UnoSnapshots.h"

#include "games/GamesStore.h"

#include <QJsonDocument>

using namespace unosnap;

UnoEffectsScript::UnoEffectsScript(velmorra::GamesStore &store)
    : m_store(store)
{
    // Gives the first snapshot a card on the discard pile.
    m_discard.append(cardJ("d0", "5", 0));
    const auto mine = QJsonObject{{"current", 2}};
    // One pass lasts 19.1 s, so a shorter run misses the last steps. Both "table" steps share a
    // name, so timings grouped by step() merge them. `mine` is captured by value because it is
    // local to the constructor, while the senders run later.
    m_steps = {
        {"table", 1500, [this, mine] { sendState(mine); }},
        {"burst", 1800,
         [this] {
             // Cleo turns the play around: the card lands, the burst shows.
             const auto card = cardJ(QStringLiteral("rv%1").arg(m_seq), "reverse", int(m_seq % 4));
             // The same card object goes on the pile and into the play event, so their ids agree.
             // A pass sends eight snapshots, so the id is "rv1" in the first pass and "rv9" in the
             // second.
             m_discard.append(card);
             // Drops the oldest cards, keeping the pile at four however long the script runs.
             while (m_discard.size() > 4)
                 m_discard.removeFirst();
             sendState({{"current", 2}, {"events", QJsonArray{ev("play", {{"seat", 3}, {"card", card}})}}});
         }},
        {"reactions", 2500,
         [this] {
             // Reactions do not advance m_seq, so the three share its number and the prefix tells
             // them apart: "s2", "l2" and "h2" in the first pass.
             const auto id = QString::number(m_seq);
             feed({{"kind", "reaction"}, {"id", "s" + id}, {"from", 0}, {"to", 2}, {"reaction", "slap"}});
             feed({{"kind", "reaction"}, {"id", "l" + id}, {"from", 3}, {"to", 1}, {"reaction", "laugh"}});
             feed({{"kind", "reaction"}, {"id", "h" + id}, {"from", 1}, {"reaction", "hurry"}});
         }},
        {"accuse chip", 1500, [this] { sendState({{"current", 2}, {"bluff", QJsonObject{{"seat", 1}, {"left", 4.5}}}}); }},
        {"verdict", 3500,
         [this] {
             sendState({{"current", 2},
                        {"events", QJsonArray{ev("accuse", {{"seat", 1}, {"by", 0}, {"right", true},
                                                            {"proof", cardJ("p", "7", 3)}}),
                                              ev("penalty", {{"seat", 1}, {"count", 4}, {"reason", "bluff"}})}}});
         }},
        {"heist", 2500,
         [this] { sendState({{"current", 2}, {"phase", "heist"}, {"heist", QJsonObject{{"from", 0}, {"to", 2}, {"left", 5}}}}); }},
        {"table", 800, [this, mine] { sendState(mine); }},
        {"duel", 3000,
         [this] {
             sendState({{"current", 2},
                        {"events", QJsonArray{ev("duel", {{"seat", 3}, {"by", 2}, {"attack", cardJ("a", "4", 0)},
                                                          {"defense", cardJ("b", "9", 1)}, {"won", "seat"}})}}});
         }},
        {"penalty and ONE", 2000,
         [this] {
             sendState({{"current", 2},
                        {"events", QJsonArray{ev("penalty", {{"seat", 2}, {"count", 2}, {"reason", "forgot"}}),
                                              ev("call", {{"seat", 0}})}}});
         }},
    };
    // Single-shot because the steps differ in length; next() starts it afresh each time.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &UnoEffectsScript::next);
}

void UnoEffectsScript::start()
{
    next();
}

const char *UnoEffectsScript::step() const
{
    // m_at is -1 until start() runs the first step.
    return m_at < 0 ? "start" : m_steps.at(m_at).name;
}

void UnoEffectsScript::next()
{
    // Goes from -1 to 0 on the first call and from the last step back to 0. It is set before
    // sending, so step() already names the new effect while the store handles it.
    m_at = (m_at + 1) % m_steps.size();
    m_steps.at(m_at).send();
    m_timer.start(m_steps.at(m_at).ms);
}

// Takes the event by value to add the match id, the same "m1" that card-table-match.cpp puts in
// its online config.
void UnoEffectsScript::feed(QJsonObject event)
{
    event.insert("matchId", "m1");
    m_store.handle(QStringLiteral("match"),
                   QJsonDocument(QJsonObject{{"type", "match"}, {"event", event}}).toJson(QJsonDocument::Compact));
}

// The fields set here replace any of the same name in `extra`. The rules repeat those of the
// online config in card-table-match.cpp.
void UnoEffectsScript::sendState(QJsonObject extra)
{
    extra.insert("discard", m_discard);
    extra.insert("hand", myHand(5));
    extra.insert("turnLeft", 60);
    extra.insert("rules", QJsonArray{"bluff", "heist", "breath"});
    // Incremented before use, so the first snapshot is number 1.
    feed(state(++m_seq, extra));
}
