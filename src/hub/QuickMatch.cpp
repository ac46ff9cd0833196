#include "hub/QuickMatch.h"

#include "core/Haptics.h"
#include "games/GamesStore.h"
#include "games/WireValues.h"
#include "shell/ShellContext.h"

#include <algorithm>

namespace velmorra {

QuickMatch::QuickMatch(QObject *parent)
    : QuickMatch(ShellContext::current() ? ShellContext::current()->haptics : nullptr, parent)
{
}

QuickMatch::QuickMatch(Haptics *haptics, QObject *parent) : QObject(parent), m_haptics(haptics) {}

QuickMatch::~QuickMatch()
{
    // A swipe, another sheet or a session closed the sheet while searching.
    if (m_store && !m_store->queuePlayers().isEmpty()) {
        disconnect(m_store, nullptr, this, nullptr);
        m_store->setQueuePlayers({});
        m_store->cancelQueue();
    }
}

void QuickMatch::setStore(GamesStore *store)
{
    if (store == m_store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &GamesStore::queuePlayersChanged, this, &QuickMatch::onQueueChanged);
    if (m_store && m_game.id.size() > 0 && m_count == 0)
        m_count = m_store->players(m_game);
    m_foundCount = int(found().size());
    emit storeChanged();
    emit countChanged();
    emit foundChanged();
}

void QuickMatch::setGame(const GameMode &game)
{
    if (game == m_game)
        return;
    m_game = game;
    if (m_store && m_count == 0)
        m_count = m_store->players(m_game);
    emit gameChanged();
    emit countChanged();
}

void QuickMatch::setCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    emit countChanged();
    emit foundChanged();
    if (m_started)
        queue();
}

QStringList QuickMatch::found() const
{
    if (!m_store)
        return {};
    QStringList names = m_store->queuePlayers();
    names.removeAll(Wire::you);
    return names;
}

QVariantList QuickMatch::seatRows() const
{
    const QStringList names = found();
    QStringList seats{Wire::you};
    seats.append(names);
    const int free = std::max(0, m_count - 1 - int(names.size()));
    QVariantList rows;
    for (int i = 0; i < seats.size() + free; ++i) {
        rows.append(QVariantMap{{QStringLiteral("key"), i},
                                {QStringLiteral("name"), i < seats.size() ? seats.at(i) : QString()}});
    }
    return rows;
}

bool QuickMatch::full() const
{
    return found().size() >= m_count - 1;
}

QString QuickMatch::statusLine() const
{
    if (full())
        return QStringLiteral("Partie prête");
    return QStringLiteral("Recherche d'adversaires… %1/%2").arg(found().size() + 1).arg(m_count);
}

int QuickMatch::columns() const
{
    return std::clamp(m_count, 1, maxColumns);
}

void QuickMatch::start()
{
    if (m_started)
        return;
    m_started = true;
    queue();
}

void QuickMatch::queue()
{
    if (!m_store)
        return;
    m_store->setPreferredPlayers(m_game.id, m_count);
    m_store->startQueue(m_game, m_count);
}

void QuickMatch::cancel()
{
    if (!m_store)
        return;
    m_store->setQueuePlayers({});
    m_store->cancelQueue();
    m_store->setSheet(std::nullopt);
}

void QuickMatch::onQueueChanged()
{
    const int now = int(found().size());
    if (now > m_foundCount && m_haptics)
        m_haptics->feedback(Feedback::impactLight);
    m_foundCount = now;
    emit foundChanged();
}

} // namespace velmorra
