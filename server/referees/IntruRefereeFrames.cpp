/*
 * Turns the state of the match into JSON frames and sends them to the seats that people play.
 * event collects what has happened since the last broadcast; broadcast then numbers the state and
 * sends each such seat its own view, built by stateFor with seatRecord for the seats in it. What a
 * viewer may see is decided here, from the phase, the mode, the rules and the viewer's seat, so a
 * new field that holds a secret needs its own condition.
 */
#include "referees/IntruReferee.h"

#include "intru/IntruRound.h"

namespace velmorra::server {

namespace {
QString phaseName(IntruReferee::Phase phase)
{
    switch (phase) {
    case IntruReferee::Phase::waiting: return QStringLiteral("waiting");
    case IntruReferee::Phase::dealing: return QStringLiteral("dealing");
    case IntruReferee::Phase::clues: return QStringLiteral("clues");
    case IntruReferee::Phase::vote: return QStringLiteral("vote");
    case IntruReferee::Phase::reveal: return QStringLiteral("reveal");
    case IntruReferee::Phase::guess: return QStringLiteral("guess");
    case IntruReferee::Phase::roundOver: return QStringLiteral("roundOver");
    case IntruReferee::Phase::matchOver: return QStringLiteral("matchOver");
    }
    return {};
}
} // namespace

// Only queues the event: it goes out with the next broadcast, together with the state at that
// moment.
void IntruReferee::event(const QString &type, std::optional<int> seat, const QJsonObject &extra)
{
    QJsonObject out = extra;
    // Written after the copy of extra, so a "type" key in extra is replaced, as is "seat" when a
    // seat is given.
    out.insert(QStringLiteral("type"), type);
    if (seat)
        out.insert(QStringLiteral("seat"), *seat);
    m_events.append(out);
}

void IntruReferee::broadcast()
{
    // Raised once for the whole table, so the frames of one broadcast share a number; a state
    // built between broadcasts repeats the last one.
    ++m_seq;
    for (int i = 0; i < m_seats.size(); ++i) {
        if (!m_seats[i].played())
            m_send(m_seats[i].who.userId, stateFor(i, m_events));
    }
    // Emptied after the loop, since every recipient needs the same events, and before the next
    // broadcast, which would otherwise repeat them.
    m_events = QJsonArray();
}

void IntruReferee::notice(const QString &userId, const QString &text)
{
    m_send(userId, {{QStringLiteral("kind"), QStringLiteral("notice")},
                    {QStringLiteral("matchId"), m_setup.matchId},
                    {QStringLiteral("text"), text}});
}

// Every key that the client clears when absent is written whenever it holds
// something, so each frame is complete on its own.
QJsonObject IntruReferee::stateFor(int viewer, const QJsonArray &events) const
{
    const Seat &mine = m_seats[viewer];
    const QStringList rules = m_setup.settings.rules.value_or(QStringList());
    // The keys here are sent in every phase. Times are in seconds on the wire: a turnMs() of 45000
    // is sent as 45.0.
    QJsonObject out{{QStringLiteral("kind"), QStringLiteral("state")},
                    {QStringLiteral("matchId"), m_setup.matchId},
                    {QStringLiteral("seq"), m_seq},
                    {QStringLiteral("phase"), phaseName(m_phase)},
                    {QStringLiteral("round"), m_round},
                    {QStringLiteral("rounds"), roundCount()},
                    {QStringLiteral("cycle"), m_cycle},
                    {QStringLiteral("seconds"), double(turnMs()) / 1000.0},
                    {QStringLiteral("mode"), m_mode},
                    {QStringLiteral("rules"), QJsonArray::fromStringList(rules)},
                    {QStringLiteral("me"), viewer}};
    const bool dealt = m_phase != Phase::waiting;
    if (dealt) {
        out.insert(QStringLiteral("pairTheme"), m_theme);
        // Chaos keeps its counts secret.
        if (m_mode != QLatin1String("chaos"))
            out.insert(QStringLiteral("mix"), QJsonObject{{QStringLiteral("intrus"), m_mix.intrus},
                                                          {QStringLiteral("fantome"), m_mix.fantome}});
        if (mine.word)
            out.insert(QStringLiteral("word"), *mine.word);
        // knownRole weighs the role against the rules, and an empty answer leaves the key out, so
        // a seat's role can be held back even from its own player.
        if (const auto told = IntruRound::knownRole(mine.role, rules))
            out.insert(QStringLiteral("role"), rawValue(*told));
    }

    QJsonArray seats;
    for (int i = 0; i < m_seats.size(); ++i)
        seats.append(seatRecord(i));
    out.insert(QStringLiteral("seats"), seats);
    if (const auto talking = speaker())
        out.insert(QStringLiteral("speaker"), *talking);
    QJsonArray order;
    for (const int seat : m_order)
        order.append(seat);
    out.insert(QStringLiteral("order"), order);

    QJsonArray clues;
    for (const Clue &clue : m_clues)
        clues.append(QJsonObject{{QStringLiteral("seat"), clue.seat},
                                 {QStringLiteral("text"), clue.text},
                                 {QStringLiteral("cycle"), clue.cycle},
                                 {QStringLiteral("pass"), clue.pass}});
    if (!clues.isEmpty())
        out.insert(QStringLiteral("clues"), clues);

    // Under "blind" a seat sees only its own vote until the count.
    const bool secret = m_phase == Phase::vote && rule(QStringLiteral("blind"));
    QJsonArray votes;
    // A seat without a vote is skipped, so m_voteOrder may name seats whose vote is unset.
    for (const int from : m_voteOrder) {
        const auto to = m_seats[from].vote;
        if (to && (!secret || from == viewer))
            votes.append(QJsonObject{{QStringLiteral("from"), from}, {QStringLiteral("to"), *to}});
    }
    if (!votes.isEmpty())
        out.insert(QStringLiteral("votes"), votes);
    if (m_candidates && m_phase == Phase::vote) {
        QJsonArray candidates;
        for (const int seat : *m_candidates)
            candidates.append(seat);
        out.insert(QStringLiteral("candidates"), candidates);
    }

    if (m_eliminated)
        out.insert(QStringLiteral("eliminated"),
                   QJsonObject{{QStringLiteral("seat"), m_eliminated->seat},
                               {QStringLiteral("role"), rawValue(m_seats[m_eliminated->seat].role)},
                               {QStringLiteral("votes"), m_eliminated->votes}});
    if (m_guess) {
        QJsonObject guess{{QStringLiteral("seat"), m_guess->seat}};
        // Text and verdict are added separately: a guess with neither tells the table who is
        // guessing while the answer is awaited.
        if (m_guess->text)
            guess.insert(QStringLiteral("text"), *m_guess->text);
        if (m_guess->right)
            guess.insert(QStringLiteral("right"), *m_guess->right);
        out.insert(QStringLiteral("guess"), guess);
    }
    if (m_result) {
        QJsonObject result{{QStringLiteral("winner"), rawValue(m_result->winner)},
                           {QStringLiteral("by"), m_result->by},
                           {QStringLiteral("civil"), m_civil},
                           {QStringLiteral("theme"), m_theme}};
        // The key is left out when the mix has none, rather than sent with a value that does not
        // apply to the round.
        if (m_mix.intrus > 0)
            result.insert(QStringLiteral("intrus"), m_intrus);
        out.insert(QStringLiteral("result"), result);
    }
    if (m_phase == Phase::matchOver) {
        out.insert(QStringLiteral("ranking"), QJsonArray::fromStringList(m_ranking));
        // Each viewer gets only their own XP. The key is missing when m_xp has no entry for them,
        // which differs from an entry of 0.
        if (const auto xp = m_xp.constFind(mine.who.userId); xp != m_xp.cend())
            out.insert(QStringLiteral("xp"), *xp);
    }
    // A negative m_deadline means that there is no time left to show. With a deadline at 30000 ms
    // and the clock at 12500, left is 17.5; at or past the deadline the key is omitted.
    if (m_deadline >= 0) {
        const double left = double(m_deadline - m_clock.elapsed()) / 1000.0;
        if (left > 0)
            out.insert(QStringLiteral("left"), left);
    }
    if (!events.isEmpty())
        out.insert(QStringLiteral("events"), events);
    return out;
}

// Roles show once revealed to the whole table, words at the round's end.
QJsonObject IntruReferee::seatRecord(int index) const
{
    const Seat &seat = m_seats[index];
    // Under "blind" the "voted" key still shows who has voted, though not for whom. Outside the
    // vote phase it is false even if the seat's vote is still stored.
    QJsonObject out{{QStringLiteral("userId"), seat.who.userId},
                    {QStringLiteral("name"), seat.who.name},
                    {QStringLiteral("alive"), seat.alive},
                    {QStringLiteral("gone"), seat.gone},
                    {QStringLiteral("score"), seat.score},
                    {QStringLiteral("gain"), seat.gain},
                    {QStringLiteral("voted"), m_phase == Phase::vote && seat.vote.has_value()}};
    if (seat.roleShown)
        out.insert(QStringLiteral("role"), rawValue(seat.role));
    const bool over = m_phase == Phase::roundOver || m_phase == Phase::matchOver;
    if (over && seat.word)
        out.insert(QStringLiteral("word"), *seat.word);
    return out;
}

} // namespace velmorra::server
