// The snapshots: one per human seat, with that seat's hand only.
#include "referees/UnoReferee.h"

#include "uno/UnoOriginals.h"

namespace velmorra::server {

namespace {
// Keeps the order of the list, so the last card of the discard is also last in the frame.
QJsonArray cardsOf(const QList<UnoCard> &cards)
{
    QJsonArray out;
    for (const auto &card : cards)
        out.append(card.toWire());
    return out;
}
} // namespace

void UnoReferee::event(QJsonObject event)
{
    // Held back until publish, so the events of a move travel with the snapshot that shows its
    // result.
    m_events.append(event);
}

void UnoReferee::publish()
{
    const auto events = m_events;
    // Copied and emptied before the sends: each person gets the same batch, and an event recorded
    // while sending waits for the next publish.
    m_events = {};
    for (int i = 0; i < m_seats.size(); ++i) {
        if (!m_seats.at(i).seat.isBot)
            m_send(m_seats.at(i).seat.userId, snapshot(i, events));
    }
}

void UnoReferee::sync(const QString &userId)
{
    // A negative seat means the id is not at this table. The frame carries no events: those still
    // pending stay for publish.
    const int seat = seatOf(userId);
    // Before the first deal there is no table to show.
    if (seat >= 0 && !m_discard.isEmpty())
        m_send(userId, snapshot(seat, {}));
}

// Not a pure read: it raises the recipient's seq, so build a snapshot only to send it. The seat
// must be a valid index. Other hands appear as counts only.
QJsonObject UnoReferee::snapshot(int seat, const QJsonArray &events)
{
    auto &recipient = m_seats[seat];
    recipient.seq += 1;

    QJsonArray seats;
    for (const auto &s : m_seats) {
        seats.append(QJsonObject{
            {QStringLiteral("userId"), s.seat.userId},
            {QStringLiteral("count"), s.hand.size()},
            {QStringLiteral("score"), s.score},
            {QStringLiteral("roundsWon"), s.roundsWon},
            {QStringLiteral("saidLast"), s.saidLast},
            {QStringLiteral("heist"), UnoOriginals::hasUseLeft(QStringLiteral("heist"), s.heists, m_setup.rules)},
            {QStringLiteral("breath"), UnoOriginals::hasUseLeft(QStringLiteral("breath"), s.breaths, m_setup.rules)},
        });
    }
    QJsonObject out{
        {QStringLiteral("kind"), QStringLiteral("state")},
        {QStringLiteral("matchId"), m_setup.matchId},
        {QStringLiteral("seq"), recipient.seq},
        {QStringLiteral("phase"), phaseName()},
        {QStringLiteral("round"), m_round},
        {QStringLiteral("current"), m_current},
        {QStringLiteral("direction"), m_direction},
        {QStringLiteral("color"), int(m_color)},
        {QStringLiteral("discard"), cardsOf(m_discard)},
        {QStringLiteral("drawCount"), m_drawPile.size()},
        {QStringLiteral("seats"), seats},
        {QStringLiteral("hand"), cardsOf(recipient.hand)},
        {QStringLiteral("turnLeft"), turnLeft()},
        {QStringLiteral("roundPoints"), m_roundPoints},
        {QStringLiteral("events"), events},
        {QStringLiteral("rules"), QJsonArray::fromStringList(m_setup.rules)},
        {QStringLiteral("pending"), m_pending},
    };
    // Only the seat on turn learns which card it drew.
    if (m_drawn && m_current == seat)
        out.insert(QStringLiteral("drawn"), *m_drawn);
    if (m_call)
        out.insert(QStringLiteral("call"), *m_call);
    if (m_roundWinner)
        out.insert(QStringLiteral("roundWinner"), *m_roundWinner);
    // Read once, so both windows below are measured from the same instant.
    const qint64 now = m_clock.elapsed();
    // The floor at zero covers an offer still stored just past its deadline. With until at 9000
    // and now at 6500, left is 2.5 seconds. Inside a seat the same key is a flag for a use left.
    if (m_offer) {
        out.insert(QStringLiteral("heist"),
                   QJsonObject{{QStringLiteral("from"), m_offer->from},
                               {QStringLiteral("to"), m_offer->to},
                               {QStringLiteral("left"), qMax<qint64>(0, m_offer->until - now) / 1000.0}});
    }
    // A lapsed bluff may still be stored, so the time is tested here as in accuse. The proof stays
    // out of the frame, as it would tell whether an accusation is right.
    if (m_bluff && m_bluff->until > now) {
        out.insert(QStringLiteral("bluff"), QJsonObject{{QStringLiteral("seat"), m_bluff->seat},
                                                        {QStringLiteral("left"), (m_bluff->until - now) / 1000.0}});
    }
    if (m_phase == Phase::matchOver) {
        out.insert(QStringLiteral("ranking"), QJsonArray::fromStringList(m_ranking));
        // Each person gets only their own xp, and no key when none is recorded.
        if (m_xp.contains(recipient.seat.userId))
            out.insert(QStringLiteral("xp"), m_xp.value(recipient.seat.userId));
    }
    return out;
}

QString UnoReferee::phaseName() const
{
    // With no default case, a compiler can warn when a new phase lacks a name.
    switch (m_phase) {
    case Phase::dealing: return QStringLiteral("dealing");
    case Phase::playing: return QStringLiteral("playing");
    case Phase::choosingColor: return QStringLiteral("choosingColor");
    case Phase::heist: return QStringLiteral("heist");
    case Phase::duel: return QStringLiteral("duel");
    case Phase::roundOver: return QStringLiteral("roundOver");
    case Phase::matchOver: return QStringLiteral("matchOver");
    }
    return {};
}

// In seconds, and zero outside the two phases listed. With 20 seconds a turn and a start 7500 ms
// ago it gives 12.5; past the limit it stays at zero.
double UnoReferee::turnLeft() const
{
    if (m_phase != Phase::playing && m_phase != Phase::choosingColor)
        return 0;
    const double spent = double(m_clock.elapsed() - m_turnStarted) / 1000.0;
    return qMax(0.0, m_setup.seconds - spent);
}

} // namespace velmorra::server
