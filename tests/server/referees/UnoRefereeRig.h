/*
 * Plays whole matches of the server's card referee on virtual time, with simulated people checking
 * what they are sent. The rig owns the clock, the random source and the referee, and appends
 * outgoing events to `sent` and final standings to `credited`. The players read `sent` from a
 * cursor, check and keep each person's newest snapshot, choose moves from it, call the referee
 * directly, then advance the clock. They never start the referee, so a test has to do that before
 * letting them play.
 */
#pragma once

#include "RecordingCredit.h"
#include "core/TestClock.h"
#include "referees/UnoReferee.h"
#include "uno/UnoPlay.h"
#include "uno/UnoWire.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace velmorra::unotest {

inline const QString ana = QStringLiteral("1");
inline const QString bob = QStringLiteral("2");

// Seat order matters: `seatOf` takes Ana as seat 0 and Bob as seat 1, and `check` expects four
// seats.
inline QList<server::MatchStarts::Seat> twoHumansTwoBots()
{
    return {{ana, QStringLiteral("Ana"), false},
            {bob, QStringLiteral("Bob"), false},
            {QStringLiteral("bot-1"), QStringLiteral("Robotine"), true},
            {QStringLiteral("bot-2"), QStringLiteral("Robert"), true}};
}

// A card referee on virtual time whose sent events and credits the test reads.
struct Rig {
    // The callbacks hold `this` and a reference to `credited`, so a rig must stay where it was
    // built for as long as its referee may call them.
    explicit Rig(QList<server::MatchStarts::Seat> seats, int rounds = 1, double seconds = 20,
                 QStringList rules = {}, quint32 seed = 42)
        : random(seed),
          referee(server::UnoReferee::Setup{QStringLiteral("m-1"), std::move(seats), rounds, seconds, rules}, clock,
                  random,
                  [this](const QString &userId, const QJsonObject &event) { sent.append({userId, event}); },
                  recordingCredit(credited))
    {
    }

    // Starts and waits for the first turn.
    void dealt()
    {
        referee.start();
        clock.advance(server::UnoReferee::LaunchDelayMs + server::UnoReferee::DealMs);
    }

    // The event as the app reads it, through the app's own decoder.
    static UnoOnlineState decode(const QJsonObject &event)
    {
        const auto bytes = QJsonDocument(QJsonObject{{QStringLiteral("event"), event}}).toJson();
        const auto state = UnoWire::decodeState(bytes);
        // An event that does not decode aborts the whole test program, not just the running test.
        if (!state)
            qFatal("a snapshot the app would drop: %s", bytes.constData());
        return *state;
    }

    // The last snapshot sent to that person.
    UnoOnlineState last(const QString &userId) const
    {
        // Searches from the newest event back, so only the snapshot returned gets decoded.
        for (auto it = sent.crbegin(); it != sent.crend(); ++it) {
            if (it->first == userId && it->second.value(QStringLiteral("kind")).toString() == u"state")
                return decode(it->second);
        }
        return {};
    }

    QList<QJsonObject> frames(const QString &userId, const QString &kind) const
    {
        QList<QJsonObject> out;
        for (const auto &[id, event] : sent) {
            if (id == userId && event.value(QStringLiteral("kind")).toString() == kind)
                out.append(event);
        }
        return out;
    }

    // Looks only at the first credited list and repeats the formula of `recordingCredit`: rank 1
    // gives 101. Before any credit, `value(0)` is an empty list and the answer is none.
    std::optional<qint64> xpOf(const QString &userId) const
    {
        for (const auto &standing : credited.value(0)) {
            if (standing.userId == userId)
                return 100 + standing.rank;
        }
        return std::nullopt;
    }

    // Declared ahead of `referee`, which is built with references to these members: they are
    // constructed before it and destroyed after it.
    TestClock clock;
    QRandomGenerator random;
    QList<QPair<QString, QJsonObject>> sent;
    QList<QList<server::UnoReferee::Standing>> credited;
    server::UnoReferee referee;
};

// The people at the table: each plays its turns through intents, from what
// its own snapshots show, and every snapshot is checked as it arrives.
// `daring` people also try the special moves, accuse, catch and react.
struct Players {
    // The people draw from their own generator, so their choices use up none of the numbers in the
    // rig's generator.
    Players(Rig &rig, quint32 seed, bool daring = false) : rig(rig), random(seed), daring(daring) {}

    // Plays until "matchOver" reached every person; false on a broken
    // snapshot or a match that does not end in a few virtual hours.
    bool playToTheEnd()
    {
        // The bound is 100000 steps of 250 ms, 25000 virtual seconds or just under seven hours.
        for (int step = 0; step < 100000; ++step) {
            if (!takeNewFrames())
                return false;
            if (over.size() == humans().size())
                return true;
            // Snapshots are not refreshed between two people, so the second may act on one that
            // the first's move has outdated.
            for (const auto &userId : humans())
                act(userId);
            // Reads what the moves caused before time passes, so a broken snapshot is reported at
            // the step that produced it.
            if (!takeNewFrames())
                return false;
            rig.clock.advance(250);
        }
        qWarning("the match did not end");
        return false;
    }

    QStringList humans() const
    {
        QStringList out;
        for (const auto &[userId, state] : latest.asKeyValueRange())
            out.append(userId);
        // Until a snapshot has arrived, both are assumed, so `over` cannot match an empty list and
        // end the match at once.
        if (out.isEmpty())
            out = {ana, bob};
        return out;
    }

    int seatOf(const QString &userId) const { return userId == ana ? 0 : 1; }

    bool takeNewFrames()
    {
        // `taken` outlives the call, so no frame is handled twice. A failing frame is not passed
        // over: the cursor stays on it.
        for (; taken < rig.sent.size(); ++taken) {
            const auto [userId, event] = rig.sent.at(taken);
            if (onFrame && !onFrame(userId, event))
                return false;
            if (event.value(QStringLiteral("kind")).toString() != u"state")
                continue;
            const auto state = Rig::decode(event);
            if (!check(userId, state))
                return false;
            latest.insert(userId, state);
            if (state.phase == u"matchOver")
                over.insert(userId);
        }
        // Two people never hold the same card.
        const auto a = idsOf(latest.value(ana).hand);
        const auto b = idsOf(latest.value(bob).hand);
        // Compared only once the batch is read: between one person's snapshot and the other's, a
        // card that changed hands could show in both.
        if (a.intersects(b)) {
            qWarning("a card in two hands");
            return false;
        }
        return true;
    }

    static QSet<QString> idsOf(const QList<UnoCard> &cards)
    {
        QSet<QString> out;
        for (const auto &card : cards)
            out.insert(card.id);
        return out;
    }

    // Must run before `latest` takes the new snapshot, since the numbering is checked against the
    // previous one. It stops at the first broken rule.
    bool check(const QString &userId, const UnoOnlineState &s)
    {
        ++checked;
        const auto fail = [&](const char *what) {
            qWarning("snapshot %lld to %s: %s", s.seq, qPrintable(userId), what);
            return false;
        };
        if (s.seq != latest.value(userId).seq + 1)
            return fail("not the next number");
        if (s.seats.size() != 4)
            return fail("another seat count");
        const int me = seatOf(userId);
        if (s.seats.at(me).userId != userId)
            return fail("the seat of another person");
        if (s.hand.size() != s.seats.at(me).count)
            return fail("a hand that is not the person's");
        // Each card is in the draw pile, the discard or a hand: four hands of 7, one discard and
        // 79 to draw make 108.
        qint64 total = s.drawCount + s.discard.size();
        for (const auto &seat : s.seats)
            total += seat.count;
        if (total != 108)
            return fail("cards lost or made up");
        auto ids = idsOf(s.hand);
        // Ids collapse in a set, so a repeated card makes it smaller than the hand.
        if (ids.size() != s.hand.size() || ids.intersects(idsOf(s.discard)))
            return fail("a card twice");
        if (s.current < 0 || s.current >= 4 || (s.direction != 1 && s.direction != -1))
            return fail("no current seat");
        // The table's sum is compared, not each seat's score, and a person's first snapshot is
        // compared with 0.
        qint64 scores = 0;
        for (const auto &seat : s.seats)
            scores += seat.score;
        if (scores < lastScores.value(userId))
            return fail("scores went down");
        lastScores.insert(userId, scores);
        if (s.drawn && !ids.contains(*s.drawn))
            return fail("a drawn card not in the hand");
        return true;
    }

    bool isPlayable(const UnoOnlineState &s, const UnoCard &card) const
    {
        const auto color = UnoColors::fromRaw(s.color).value_or(UnoColor::coral);
        // The empty check comes first because `last()` needs an element. No pending value counts
        // as 0.
        return !s.discard.isEmpty() && UnoPlay::isPlayable(card, s.discard.last(), color, int(s.pending.value_or(0)));
    }

    void act(const QString &userId)
    {
        const auto s = latest.value(userId);
        const int me = seatOf(userId);
        auto &referee = rig.referee;
        // Tried before the turn check, as these moves do not depend on whose turn it is. A
        // reaction is not added to `moves`.
        if (daring) {
            if (s.bluff && s.bluff->seat != me && random.bounded(3) == 0)
                moves += referee.accuse(userId);
            if (s.call && *s.call != me && random.bounded(2) == 0)
                moves += referee.catchForgetter(userId);
            if (random.bounded(20) == 0)
                referee.react(userId, QStringLiteral("laugh"), qint64(random.bounded(4)));
        }
        // Also ahead of the turn check: the seat asked need not be the current one.
        if (s.heist && s.heist->to == me) {
            moves += referee.answerHeist(userId, random.bounded(2) == 0);
            return;
        }
        if (s.current != me)
            return;
        if (s.phase == u"choosingColor") {
            moves += referee.chooseColor(userId, random.bounded(4));
            return;
        }
        if (s.phase != u"playing")
            return;
        if (s.call == me)
            moves += referee.callLast(userId);
        if (daring && !s.drawn && random.bounded(8) == 0) {
            // Adds 1 to 3 seats, so it never targets itself: from seat 1 the results are 2, 3 or
            // 0.
            const qint64 target = (me + 1 + random.bounded(3)) % 4;
            if (random.bounded(2) == 0) {
                // A refused special move falls through to an ordinary one, so the turn is still
                // played.
                if (referee.heist(userId, target)) {
                    ++moves;
                    return;
                }
            } else {
                // Offers the cards one by one until the referee accepts one.
                for (const auto &card : s.hand) {
                    if (referee.breath(userId, target, card.id)) {
                        ++moves;
                        return;
                    }
                }
            }
        }
        QList<UnoCard> playable;
        for (const auto &card : s.hand) {
            // After a draw, only the drawn card may be played; if it does not fit, the list stays
            // empty and the card is kept below.
            if ((!s.drawn || *s.drawn == card.id) && isPlayable(s, card))
                playable.append(card);
        }
        if (!playable.isEmpty()) {
            // With two cards, this play leaves one. The call is skipped one time in four, so play
            // without it happens too.
            if (s.hand.size() == 2 && random.bounded(4) != 0)
                moves += referee.callLast(userId);
            moves += referee.play(userId, playable.at(random.bounded(int(playable.size()))).id);
        } else if (s.drawn) {
            moves += referee.keep(userId);
        } else {
            moves += referee.draw(userId);
        }
    }

    // Sees every frame sent, in order; false stops the match as broken.
    std::function<bool(const QString &userId, const QJsonObject &event)> onFrame;

    // Held by reference: the rig must outlive its players.
    Rig &rig;
    QRandomGenerator random;
    bool daring = false;
    qsizetype taken = 0;
    QHash<QString, UnoOnlineState> latest;
    QHash<QString, qint64> lastScores;
    // Never cleared, so one `Players` serves a single match.
    QSet<QString> over;
    // Counts the calls the referee accepted, while `checked` counts snapshots examined, a failing
    // one included.
    int moves = 0;
    int checked = 0;
};

} // namespace velmorra::unotest
