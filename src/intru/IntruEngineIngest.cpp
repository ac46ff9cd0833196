/*
 * Turns raw server frames into the engine's match state. A frame is decoded and sent on by its
 * kind: a state frame overwrites the stored fields, publishes once and then plays its events one
 * by one, while reactions and notices add short-lived items that a later clock step takes away.
 * Reactions are checked against the seats that state frames store, so one that arrives while the
 * seat list is empty is dropped. State frames are ordered by their sequence number; the other two
 * kinds carry no such check.
 */
#include "intru/IntruEngine.h"

#include "core/Haptics.h"
#include "intru/IntruWire.h"

#include <QUuid>

#include <algorithm>
#include <limits>

namespace velmorra {

namespace {
// Seat numbers and counts come as 64-bit integers; one beyond int's range
// saturates, which still names no seat.
int narrow(qint64 v)
{
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QList<int> narrowed(const QList<qint64> &list)
{
    QList<int> out;
    out.reserve(list.size());
    for (const qint64 v : list)
        out.append(narrow(v));
    return out;
}

const IntruAnimation stateSpring = IntruAnimation::spring(0.35, 0.85);
const IntruAnimation bubbleSpring = IntruAnimation::spring(0.42, 0.68);
const IntruAnimation shortSpring = IntruAnimation::spring(0.5, 0.85);
// Lifetimes in milliseconds: a notice goes after 3 s, a slap after 1.6 s and other reactions after
// 2.6 s.
constexpr qint64 noticeMs = 3000;
constexpr qint64 slapMs = 1600;
constexpr qint64 reactionMs = 2600;
} // namespace

// Bytes that do not decode, a kind not named here and a notice without text leave the state as it
// is and publish nothing.
void IntruEngine::apply(const QByteArray &bytes)
{
    const auto frame = IntruWire::decode(bytes);
    if (!frame)
        return;
    if (frame->kind == QLatin1String("state"))
        applyState(*frame);
    else if (frame->kind == QLatin1String("reaction"))
        applyReaction(*frame);
    else if (frame->kind == QLatin1String("notice") && frame->text)
        applyNotice(*frame->text);
}

// Fields missing from the frame follow one of two rules. Round, rounds, cycle, seconds, mode,
// rules, theme, seats, order, the own seat and the XP keep their last value; mix, word, role,
// speaker, clues, votes, candidates, elimination, guess, result and ranking are replaced each
// time, so leaving one out clears it. A new field has to be put in one group on purpose.
void IntruEngine::applyState(const IntruWire::Frame &f)
{
    // An equal seq is applied again, events included: the server re-sends a
    // state it wants shown once more.
    if (!f.seq || *f.seq < m_lastSeq)
        return;
    // After a frame with seq 9, a late one with 8 is dropped and another 9 passes. A frame without
    // a seq never gets this far.
    m_lastSeq = *f.seq;

    // A phase name that is not known falls back to the current phase, so it does not count as a
    // change. m_phase itself is written further down, once the countdown has been worked out.
    const Phase newPhase = f.phase ? phaseNamed(*f.phase).value_or(m_phase) : m_phase;
    const bool phaseChanged = newPhase != m_phase;
    const QList<IntruWire::Event> events = f.events.value_or(QList<IntruWire::Event>());

    if (f.round)
        m_round = narrow(*f.round);
    if (f.rounds)
        m_rounds = narrow(*f.rounds);
    if (f.cycle)
        m_cycle = narrow(*f.cycle);
    if (f.seconds)
        m_seconds = *f.seconds;
    if (f.mode)
        m_mode = IntruMode::named(*f.mode);
    if (f.rules)
        m_rules = *f.rules;
    // The value "all" is skipped like a missing one, and the theme held before stays.
    if (f.pairTheme && *f.pairTheme != QLatin1String("all"))
        m_theme = IntruTheme::named(*f.pairTheme);
    m_mix = f.mix ? std::optional(Mix{narrow(f.mix->intrus), narrow(f.mix->fantome)}) : std::nullopt;
    // Set before the seats are built, because each seat's isMe flag compares its index with m_me.
    if (f.me)
        m_me = narrow(*f.me);
    m_word = f.word;
    m_role = f.role ? intruRole(*f.role) : std::nullopt;
    if (f.seats) {
        // A seat's number is its position in the frame's list; clues, votes and reactions refer to
        // seats by that number.
        QList<Seat> seats;
        for (int i = 0; i < f.seats->size(); ++i) {
            const IntruWire::Seat &w = f.seats->at(i);
            seats.append({i, w.userId, w.name, i == m_me, w.alive, w.gone, narrow(w.score), narrow(w.gain),
                          w.role ? intruRole(*w.role) : std::nullopt, w.word, w.voted});
        }
        m_seats = seats;
    }
    m_speaker = f.speaker ? std::optional(narrow(*f.speaker)) : std::nullopt;
    if (f.order)
        m_order = narrowed(*f.order);
    m_clues.clear();
    for (const auto &c : f.clues.value_or(QList<IntruWire::Clue>()))
        m_clues.append({narrow(c.seat), c.text, narrow(c.cycle), c.pass});
    m_votes.clear();
    for (const auto &v : f.votes.value_or(QList<IntruWire::Vote>()))
        m_votes.append({narrow(v.from), narrow(v.to)});
    m_candidates = f.candidates ? std::optional(narrowed(*f.candidates)) : std::nullopt;
    // A role name that intruRole does not know leaves the elimination unset rather than half
    // filled. The result below treats an unknown winner the same way.
    m_eliminated.reset();
    if (f.eliminated) {
        if (const auto role = intruRole(f.eliminated->role))
            m_eliminated = Elimination{narrow(f.eliminated->seat), *role, narrow(f.eliminated->votes)};
    }
    m_guess = f.guess ? std::optional(Guess{narrow(f.guess->seat), f.guess->text, f.guess->right}) : std::nullopt;
    m_result.reset();
    if (f.result) {
        if (const auto winner = intruTeam(f.result->winner))
            m_result = RoundResult{*winner, f.result->by, f.result->civil, f.result->intrus, f.result->theme};
    }
    m_ranking = f.ranking;
    if (f.xp)
        m_serverXP = narrow(*f.xp);

    // The remaining seconds become a fixed moment on the engine's clock: 12.5 left gives an end
    // 12500 ms from now. The ring's full length is at least one second, so 0.4 left still gives
    // 1.0. With nothing left, only the end is cleared and the length stays.
    if (f.left && *f.left > 0) {
        m_endsAt = m_clock.currentDateTime().addMSecs(qint64(*f.left * 1000.0));
        const bool restart = std::any_of(events.cbegin(), events.cend(), [](const IntruWire::Event &e) {
            return e.type == QLatin1String("turn") || e.type == QLatin1String("revote");
        });
        // A new step or turn restarts the ring; a mere refresh keeps its length.
        if (phaseChanged || restart)
            m_countdown = std::max(*f.left, 1.0);
    } else {
        m_endsAt.reset();
    }

    if (phaseChanged)
        m_phase = newPhase;

    // The pending vote stands in until the server's list shows this player voting for the same
    // seat. A list that still shows an older target does not clear it.
    if (m_pendingVote) {
        const bool shown = std::any_of(m_votes.cbegin(), m_votes.cend(), [&](const Vote &v) {
            return v.from == m_me && v.to == *m_pendingVote;
        });
        // A run-off stays in the vote phase but is a new vote: the choice of
        // the one before goes, as at a phase change.
        const bool runOff = std::any_of(events.cbegin(), events.cend(), [](const IntruWire::Event &e) {
            return e.type == QLatin1String("revote");
        });
        if (m_phase != Phase::vote || phaseChanged || runOff || shown)
            m_pendingVote.reset();
    }
    // Listeners get the complete new state before any event plays; deal, clue and pass events then
    // publish again for what they change.
    publish(stateSpring);

    for (const auto &event : events)
        play(event);
}

// Events change only the spoken line and the notice; the rest is haptic feedback. A type not
// listed here does nothing.
void IntruEngine::play(const IntruWire::Event &event)
{
    const std::optional<int> seat = event.seat ? std::optional(narrow(*event.seat)) : std::nullopt;
    const QString &type = event.type;
    if (type == QLatin1String("deal")) {
        m_spoken.reset();
        m_notice.reset();
        publish(stateSpring);
        m_haptics.feedback(Feedback::notificationSuccess);
    } else if (type == QLatin1String("turn")) {
        if (seat == m_me)
            m_haptics.feedback(Feedback::notificationWarning);
    } else if (type == QLatin1String("clue") || type == QLatin1String("pass")) {
        if (!seat)
            return;
        // The new id keeps two lines apart even when seat and text are the same, as when a state
        // is sent again.
        m_spoken = Spoken{QUuid::createUuid(), *seat, event.text.value_or(QString()), type == QLatin1String("pass")};
        // The player's own clue or pass has come through, so a notice still on show goes before
        // its time is up.
        if (*seat == m_me)
            m_notice.reset();
        publish(bubbleSpring);
        m_haptics.feedback(Feedback::impactLight);
    } else if (type == QLatin1String("vote")) {
        // The player's own vote already gave its feedback in vote() when it was sent.
        if (seat != m_me)
            m_haptics.feedback(Feedback::selection);
    } else if (type == QLatin1String("revote") || type == QLatin1String("spared")) {
        m_haptics.feedback(Feedback::notificationWarning);
    } else if (type == QLatin1String("eliminate")) {
        m_haptics.feedback(Feedback::impactHeavy);
    } else if (type == QLatin1String("guess")) {
        // Anything but a true value counts as a wrong guess.
        m_haptics.feedback(event.right == true ? Feedback::notificationSuccess : Feedback::notificationError);
    } else if (type == QLatin1String("roundOver")) {
        m_haptics.feedback(myTeamWon() ? Feedback::notificationSuccess : Feedback::notificationWarning);
    }
}

// Needs an id, a sender and a kind. With six seats, a sender of 6 drops the reaction, while a
// target of 6 only loses the target. Both are tested as 64-bit values, so the casts to int cannot
// overflow.
void IntruEngine::applyReaction(const IntruWire::Frame &f)
{
    if (!f.id || !f.from || !f.reaction)
        return;
    // Duplicates are found only among the reactions still on show; an id that has run its time
    // would be taken again.
    if (std::any_of(m_reactions.cbegin(), m_reactions.cend(), [&](const Reaction &r) { return r.id == *f.id; }))
        return;
    if (*f.from < 0 || *f.from >= m_seats.size())
        return;
    // A target that is no seat of the table would be drawn nowhere: the
    // reaction shows without one.
    std::optional<int> to;
    if (f.to && *f.to >= 0 && *f.to < m_seats.size())
        to = int(*f.to);

    const Reaction reaction{*f.id, int(*f.from), to, *f.reaction};
    m_reactions.append(reaction);
    publish(shortSpring);
    if (to == m_me)
        m_haptics.feedback(reaction.kind == QLatin1String("slap") ? Feedback::impactHeavy : Feedback::impactLight);

    // The step looks its reaction up by id, not by position, since others may have been added or
    // removed in the meantime.
    m_clock.after(
        reaction.kind == QLatin1String("slap") ? slapMs : reactionMs,
        [this, id = reaction.id] {
            m_reactions.removeIf([&](const Reaction &r) { return r.id == id; });
            publish(IntruAnimation::easeOut(0.25));
        },
        this);
}

// A second notice replaces the first and restarts the three seconds. Without the cancel, a notice
// at 0 s followed by one at 2 s would see the second cleared at 3 s instead of 5 s.
void IntruEngine::applyNotice(const QString &text)
{
    m_haptics.feedback(Feedback::notificationError);
    m_notice = text;
    publish(shortSpring);
    m_noticeTimer.cancel();
    m_noticeTimer = m_clock.after(
        noticeMs,
        [this] {
            m_notice.reset();
            publish(shortSpring);
        },
        this);
}

} // namespace velmorra
