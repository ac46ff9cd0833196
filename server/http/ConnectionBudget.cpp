#include "http/ConnectionBudget.h"

#include "base/ClientAddress.h"

#include <algorithm>

namespace velmorra::server {

ConnectionBudget::ConnectionBudget(qint64 ceiling) : m_ceiling(ceiling) {}

ConnectionBudget::Share::Share(ConnectionBudget &budget, const QHostAddress &address, std::function<void()> shed,
                               std::function<void()> resume)
    : m_budget(budget), m_address(clientAddress(address)), m_shed(std::move(shed)), m_resume(std::move(resume))
{
    ++m_budget.m_shares;
    ++m_budget.m_addresses[m_address].shares;
}

ConnectionBudget::Share::~Share()
{
    release();
}

void ConnectionBudget::Share::set(qint64 bytes, bool unread)
{
    if (!m_counted || (bytes == m_bytes && unread == m_unread))
        return;
    m_budget.take(*this);
    m_bytes = bytes;
    m_unread = unread;
    m_budget.m_held += bytes;
    m_budget.m_addresses[m_address].held += bytes;
    if (bytes > 0 && unread)
        m_budget.m_unread.emplace(bytes, this);
    m_budget.settle();
}

bool ConnectionBudget::Share::mayTakeMore()
{
    if (!m_counted || !pressed()
        || (m_bytes <= m_budget.m_ceiling / m_budget.m_shares
            && m_budget.m_addresses.value(m_address).held <= m_budget.m_ceiling / m_budget.m_addresses.size())) {
        if (m_heldBack)
            m_budget.m_heldBack.removeOne(this);
        m_heldBack = false;
        return true;
    }
    if (!m_heldBack) {
        m_heldBack = true;
        m_budget.m_heldBack.append(this);
    }
    return false;
}

void ConnectionBudget::Share::release()
{
    if (!m_counted)
        return;
    m_budget.take(*this);
    m_counted = false;
    --m_budget.m_shares;
    if (const auto address = m_budget.m_addresses.find(m_address); --address->shares == 0)
        m_budget.m_addresses.erase(address);
    if (m_heldBack)
        m_budget.m_heldBack.removeOne(this);
    m_heldBack = false;
    m_budget.settle();
}

// Takes the share's bytes out of the sum.
void ConnectionBudget::take(Share &share)
{
    if (share.m_bytes == 0)
        return;
    m_unread.erase({share.m_bytes, &share});
    m_held -= share.m_bytes;
    m_addresses[share.m_address].held -= share.m_bytes;
    share.m_bytes = 0;
}

// Only connections that do not read are closed: those held back first, the
// one held back longest first, as they wait without taking what they hold;
// then the one holding the most. A shed connection closes at once, and its
// share goes with what it held; closing may come back here, which the loop
// already covers.
void ConnectionBudget::settle()
{
    if (m_settling)
        return;
    m_settling = true;
    while (m_held > m_ceiling && !m_unread.empty()) {
        const auto heldBack = std::ranges::find_if(m_heldBack, [](const Share *share) { return share->m_unread; });
        auto &shed = heldBack != m_heldBack.end() ? **heldBack : *std::prev(m_unread.end())->second;
        shed.release();
        shed.m_shed();
    }
    if (m_held < m_ceiling / 2 && !m_heldBack.isEmpty()) {
        for (auto *share : std::exchange(m_heldBack, {})) {
            share->m_heldBack = false;
            share->m_resume();
        }
    }
    m_settling = false;
}

} // namespace velmorra::server
