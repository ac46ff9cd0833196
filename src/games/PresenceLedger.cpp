/*
 * Numbers reloads and presence frames with one counter, so the higher number is the newer account.
 * asked() and answered() have to come in pairs, and resolve() belongs between them, while its own
 * reload is still counted in m_onTheirWay.
 */
#include "games/PresenceLedger.h"

namespace velmorra {

quint64 PresenceLedger::asked()
{
    ++m_onTheirWay;
    return ++m_order;
}

void PresenceLedger::answered()
{
    if (--m_onTheirWay <= 0) {
        m_onTheirWay = 0;
        m_known.clear();
    }
}

void PresenceLedger::heard(const QString &userId, const FriendStatus &status)
{
    const quint64 at = ++m_order;
    if (m_onTheirWay > 0)
        note(userId, at, status);
}

void PresenceLedger::note(const QString &userId, quint64 at, const FriendStatus &status)
{
    auto &known = m_known[userId];
    if (known.at < at)
        known = {at, status};
}

FriendStatus PresenceLedger::resolve(const QString &userId, const FriendStatus &answer, quint64 mark,
                                     const std::optional<FriendStatus> &shown)
{
    FriendStatus status = answer;
    // A reload asked at 1 and a frame heard at 2: the frame wins, as 2 > 1.
    if (const auto known = m_known.constFind(userId); known != m_known.cend() && known->at > mark)
        status = known->status;
    else if (m_onTheirWay > 1)
        note(userId, mark, answer);
    // Applied last, so m_known keeps the status as reported even while the link is down.
    if (m_down && status.kind != FriendStatus::Kind::offline)
        return notLive(shown);
    return status;
}

FriendStatus PresenceLedger::notLive(const std::optional<FriendStatus> &shown)
{
    if (shown && shown->kind == FriendStatus::Kind::offline)
        return *shown;
    return FriendStatus::offline(QStringLiteral("hors ligne"));
}

} // namespace velmorra
