/*
 * Presents one eliminated player of a party game, working out each text on demand from the game
 * and a seat index. The screen sets both and calls start; after the delay the timeline raises its
 * "told" flag, which confetti and proceed wait for. proceed then hands control back to the game,
 * which chooses the next step.
 */
#include "intru/IntruPartyEliminationModel.h"

#include "intru/IntruPartyContext.h"
#include "intru/IntruPartyGame.h"
#include "intru/IntruRoleLook.h"

namespace velmorra {

QList<IntruTimeline::Step> IntruPartyEliminationModel::steps()
{
    return {{toldMs, QStringLiteral("told"), std::nullopt}};
}

// Dereferences the current context and its clock, so both must be set before this constructor
// runs.
IntruPartyEliminationModel::IntruPartyEliminationModel(QObject *parent)
    : IntruPartyEliminationModel(*IntruPartyContext::current()->clock, parent)
{
}

IntruPartyEliminationModel::IntruPartyEliminationModel(Clock &clock, QObject *parent)
    : QObject(parent), m_timeline(&clock, nullptr, steps())
{
    connect(&m_timeline, &IntruTimeline::flagsChanged, this, &IntruPartyEliminationModel::toldChanged);
}

void IntruPartyEliminationModel::setGame(IntruPartyGame *game)
{
    if (game == m_game)
        return;
    m_game = game;
    emit inputsChanged();
}

void IntruPartyEliminationModel::setIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    emit inputsChanged();
}

// Guards the reads of the player list. The game is held weakly, so a destroyed one counts as null;
// with three players, index 2 passes while 3 and the initial -1 do not.
bool IntruPartyEliminationModel::valid() const
{
    return m_game && m_index >= 0 && m_index < m_game->players().size();
}

QString IntruPartyEliminationModel::name() const
{
    return valid() ? m_game->players().at(m_index).name : QString();
}

QString IntruPartyEliminationModel::role() const
{
    return valid() ? m_game->players().at(m_index).roleText() : QString();
}

QString IntruPartyEliminationModel::headline() const
{
    return name() + QStringLiteral(" est éliminé·e");
}

QString IntruPartyEliminationModel::sentence() const
{
    return valid() ? IntruRoleLook::of(m_game->players().at(m_index).role).sentence : QString();
}

QString IntruPartyEliminationModel::wordLine() const
{
    if (!valid())
        return {};
    const auto &player = m_game->players().at(m_index);
    if (player.role != IntruRole::intrus || !player.word)
        return {};
    return QStringLiteral("Son mot : ") + *player.word;
}

bool IntruPartyEliminationModel::lastChance() const
{
    return valid() && m_game->guesses(m_index);
}

bool IntruPartyEliminationModel::confetti() const
{
    return told() && valid() && m_game->players().at(m_index).role != IntruRole::civil;
}

void IntruPartyEliminationModel::start()
{
    m_timeline.start();
}

void IntruPartyEliminationModel::proceed()
{
    // An early press is dropped, not queued. A repeated one has no effect once the game has left
    // the eliminated step for this index.
    if (told() && valid())
        m_game->afterElimination(m_index);
}

} // namespace velmorra
