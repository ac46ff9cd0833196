/*
 * Counts body bytes twice, in one sum for the server and one per client address. Each Hold adds to
 * both as its body grows and takes its part back on release, so the budget must outlive its holds.
 */
#include "http/BodyBudget.h"

#include "base/ClientAddress.h"

namespace velmorra::server {

BodyBudget::BodyBudget(qint64 ceiling, qint64 perAddress) : m_ceiling(ceiling), m_perAddress(perAddress) {}

qint64 BodyBudget::heldBy(const QHostAddress &address) const
{
    return m_heldByAddress.value(clientAddress(address));
}

BodyBudget::Hold::Hold(BodyBudget &budget, const QHostAddress &address)
    : m_budget(budget), m_address(clientAddress(address))
{
}

BodyBudget::Hold::~Hold()
{
    release();
}

bool BodyBudget::Hold::growTo(qint64 bytes)
{
    const auto more = bytes - m_bytes;
    if (more <= 0)
        return true;
    // Both limits are checked before either sum changes, so a refusal leaves nothing to undo.
    // Growing from 4096 to 8192 asks for 4096 more.
    const auto byAddress = m_budget.m_heldByAddress.value(m_address);
    if (byAddress + more > m_budget.m_perAddress || m_budget.m_held + more > m_budget.m_ceiling)
        return false;
    m_budget.m_heldByAddress.insert(m_address, byAddress + more);
    m_budget.m_held += more;
    m_bytes = bytes;
    return true;
}

void BodyBudget::Hold::release()
{
    // Makes a second release harmless: a hold of zero may have no entry in the hash to subtract
    // from.
    if (m_bytes == 0)
        return;
    m_budget.m_held -= m_bytes;
    const auto byAddress = m_budget.m_heldByAddress.find(m_address);
    *byAddress -= m_bytes;
    if (*byAddress == 0)
        m_budget.m_heldByAddress.erase(byAddress);
    m_bytes = 0;
}

} // namespace velmorra::server
