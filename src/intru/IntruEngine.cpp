/*
 * Builds the first state of an impostor match from its configuration and answers what a screen
 * asks about that state. A seat's index is also its position in m_seats, which lets m_me, votes
 * and clues refer to seats by number. The queries work out their answers from the members at each
 * call, so there is no derived value to refresh. publish tells the screen to read again.
 */
#include "intru/IntruEngine.h"

#include "games/MatchConfig.h"

#include <algorithm>

namespace velmorra {

IntruEngine::IntruEngine(const MatchConfig &config, Haptics &haptics, Clock &clock, QObject *parent)
    : QObject(parent), m_haptics(haptics), m_clock(clock)
{
    m_matchID = config.matchID.value_or(QString());
    m_seconds = double(config.settings.seconds);
    m_mode = IntruMode::named(config.settings.mode);
    m_rules = config.settings.rules;
    m_rounds = config.settings.rounds;
    for (int i = 0; i < config.players.size(); ++i) {
        Seat seat;
        seat.index = i;
        // The id list may be shorter than the name list; seats beyond its end get an empty user
        // id.
        seat.userId = i < config.playerIDs.size() ? config.playerIDs[i] : QString();
        seat.name = config.players[i];
        // The local player is found by this exact name, so the configuration must use it for that
        // seat.
        seat.isMe = seat.name == QLatin1String("Toi");
        m_seats.append(seat);
    }
    const auto mine = std::find_if(m_seats.cbegin(), m_seats.cend(), [](const Seat &s) { return s.isMe; });
    // Falls back to 0 when no seat is marked, even with no seats at all, which is why mySeat
    // checks the range before indexing.
    m_me = mine == m_seats.cend() ? 0 : mine->index;
}

std::optional<IntruEngine::Phase> IntruEngine::phaseNamed(const QString &name)
{
    // Built once, on the first call. A phase added to the enum needs a pair here or its name gives
    // none.
    static const QList<std::pair<QString, Phase>> names{
        {QStringLiteral("waiting"), Phase::waiting}, {QStringLiteral("dealing"), Phase::dealing},
        {QStringLiteral("clues"), Phase::clues},     {QStringLiteral("vote"), Phase::vote},
        {QStringLiteral("reveal"), Phase::reveal},   {QStringLiteral("guess"), Phase::guess},
        {QStringLiteral("roundOver"), Phase::roundOver}, {QStringLiteral("matchOver"), Phase::matchOver},
    };
    for (const auto &[text, phase] : names) {
        if (text == name)
            return phase;
    }
    return std::nullopt;
}

std::optional<IntruSeat> IntruEngine::mySeat() const
{
    if (m_me >= 0 && m_me < m_seats.size())
        return m_seats[m_me];
    return std::nullopt;
}

bool IntruEngine::isMyTurn() const
{
    // An unset speaker compares unequal to a seat number, so nobody has the turn then.
    return m_phase == Phase::clues && m_speaker == m_me;
}

bool IntruEngine::isGuessing() const
{
    // A guess without text is one still awaited; once the text is there, the local player is no
    // longer guessing.
    return m_phase == Phase::guess && m_guess && m_guess->seat == m_me && !m_guess->text;
}

std::optional<int> IntruEngine::myVote() const
{
    // The choice just made wins over the recorded vote, so the screen shows the new target at
    // once.
    if (m_pendingVote)
        return m_pendingVote;
    for (const Vote &vote : m_votes) {
        if (vote.from == m_me)
            return vote.to;
    }
    return std::nullopt;
}

int IntruEngine::votedCount() const
{
    return int(std::count_if(m_seats.cbegin(), m_seats.cend(), [](const Seat &s) { return s.voted; }));
}

int IntruEngine::aliveCount() const
{
    return int(std::count_if(m_seats.cbegin(), m_seats.cend(), [](const Seat &s) { return s.alive; }));
}

bool IntruEngine::isSpared() const
{
    return m_phase == Phase::reveal && !m_eliminated;
}

bool IntruEngine::canVote(int seat) const
{
    const auto mine = mySeat();
    // The range test comes before m_seats[seat], and the order of these conditions keeps the index
    // valid. An unset candidate list means no restriction, whereas an empty one refuses each seat.
    return m_phase == Phase::vote && mine && mine->alive && seat != m_me && seat >= 0 && seat < m_seats.size()
        && m_seats[seat].alive && (!m_candidates || m_candidates->contains(seat));
}

QList<IntruVote> IntruEngine::shownVotes() const
{
    // The pending vote replaces the local player's recorded one instead of adding to it. If seat 0
    // is local with 0→2 recorded and 3 pending, the list holds 0→3, so votesAgainst(2) drops by
    // one and votesAgainst(3) rises by one.
    if (!m_pendingVote || m_phase != Phase::vote)
        return m_votes;
    QList<Vote> out;
    std::copy_if(m_votes.cbegin(), m_votes.cend(), std::back_inserter(out), [&](const Vote &v) { return v.from != m_me; });
    out.append({m_me, *m_pendingVote});
    return out;
}

int IntruEngine::votesAgainst(int seat) const
{
    const auto shown = shownVotes();
    return int(std::count_if(shown.cbegin(), shown.cend(), [&](const Vote &v) { return v.to == seat; }));
}

std::optional<IntruClue> IntruEngine::lastClue(int seat) const
{
    // Clues are searched from the back, so the latest one of the seat is found first.
    for (auto it = m_clues.crbegin(); it != m_clues.crend(); ++it) {
        if (it->seat == seat)
            return *it;
    }
    return std::nullopt;
}

QList<IntruClue> IntruEngine::cluesOf(int seat) const
{
    QList<Clue> out;
    std::copy_if(m_clues.cbegin(), m_clues.cend(), std::back_inserter(out), [&](const Clue &c) { return c.seat == seat; });
    return out;
}

QStringList IntruEngine::saidClues() const
{
    QStringList out;
    for (const Clue &clue : m_clues) {
        if (!clue.pass)
            out.append(clue.text);
    }
    return out;
}

bool IntruEngine::myTeamWon() const
{
    const auto mine = mySeat();
    // Without a result or a known role there is no winner to compare with, and the answer is
    // false.
    if (!m_result || !mine || !mine->role)
        return false;
    switch (m_result->winner) {
    case IntruTeam::civils: return *mine->role == IntruRole::civil;
    case IntruTeam::intrus: return *mine->role != IntruRole::civil;
    // This win belongs to one seat, the one that made the guess, whatever its role.
    case IntruTeam::fantome: return m_guess && m_guess->seat == m_me;
    }
    return false;
}

QList<IntruSeat> IntruEngine::standings() const
{
    // A ranking by user id takes precedence over scores. Ids without a seat are skipped, so this
    // list can be shorter than m_seats.
    if (m_ranking) {
        QList<Seat> out;
        for (const QString &userId : *m_ranking) {
            const auto seat = std::find_if(m_seats.cbegin(), m_seats.cend(), [&](const Seat &s) { return s.userId == userId; });
            if (seat != m_seats.cend())
                out.append(*seat);
        }
        return out;
    }
    QList<Seat> out = m_seats;
    // Stable, so equal scores keep seat order: scores 3, 5, 5 for seats 0, 1, 2 give the order 1,
    // 2, 0.
    std::stable_sort(out.begin(), out.end(), [](const Seat &a, const Seat &b) { return a.score > b.score; });
    return out;
}

int IntruEngine::myRank() const
{
    const auto list = standings();
    const auto mine = std::find_if(list.cbegin(), list.cend(), [](const Seat &s) { return s.isMe; });
    // Tied players get different ranks, by position in the list. A local player missing from it
    // gets rank 1.
    return mine == list.cend() ? 1 : int(mine - list.cbegin()) + 1;
}

void IntruEngine::publish(IntruAnimation animation)
{
    // Stored before the signal, because directly connected slots read the animation while
    // `changed` is being emitted.
    m_animation = animation;
    emit changed();
}

} // namespace velmorra
