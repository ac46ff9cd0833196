/*
 * Translates the running party's current step into values QML can show directly: screen keys,
 * colours, French texts and lists of maps. Nothing is cached here. Every getter reads the game
 * afresh, and the game's own signal is passed on as `changed`, which makes bindings read again.
 * Without a game the getters still answer, with empty texts and lists, the accent colour, or -1
 * for the player.
 */
#include "intru/IntruPartyPlayModel.h"

#include "intru/IntruPartyGame.h"
#include "intru/IntruRoleLook.h"

#include <QMetaEnum>

namespace velmorra {

namespace {
const QColor gamesAccent(255, 122, 89);
const QColor phantomViolet(154, 139, 255);
const QColor impostorRed(255, 77, 109);
using Kind = IntruPartyStep::Kind;

// Builds a snapshot: later changes to a player don't reach a list already handed out, so QML has
// to read the property again after `changed`. The map keys are the names QML looks up, so they
// must stay in step with it.
QVariantList mapped(const QList<IntruPartyPlayer> &players)
{
    QVariantList out;
    for (const auto &player : players) {
        out.append(QVariantMap{{QStringLiteral("id"), player.id},
                               {QStringLiteral("name"), player.name},
                               {QStringLiteral("role"), player.roleText()},
                               {QStringLiteral("word"), player.wordText()},
                               {QStringLiteral("alive"), player.alive},
                               {QStringLiteral("score"), player.score},
                               {QStringLiteral("gain"), player.gain},
                               {QStringLiteral("wins"), player.wins}});
    }
    return out;
}
} // namespace

void IntruPartyPlayModel::setGame(IntruPartyGame *game)
{
    if (game == m_game)
        return;
    // A replaced game may live on until its deferred deletion. Cutting its connections keeps it
    // from announcing changes for a party no longer shown.
    if (m_game)
        disconnect(m_game, nullptr, this, nullptr);
    m_game = game;
    if (m_game)
        connect(m_game, &IntruPartyGame::changed, this, &IntruPartyPlayModel::changed);
    // `gameChanged` notifies only the `game` property; the others are bound to `changed`, so a
    // swap needs both signals.
    emit gameChanged();
    emit changed();
}

// Steps about one player are numbered by that player, steps about the table by cycle or round.
// Player 2's pass and look give "pass-2" and "look-2", two different screens. A change that keeps
// both kind and number keeps the key, and so the screen.
QString IntruPartyPlayModel::stepKey() const
{
    if (!m_game)
        return {};
    const auto &step = m_game->step();
    const auto keyed = [](const char *prefix, int number) { return QLatin1String(prefix) + QString::number(number); };
    switch (step.kind) {
    case Kind::pass: return keyed("pass-", step.player);
    case Kind::look: return keyed("look-", step.player);
    case Kind::eliminated: return keyed("out-", step.player);
    case Kind::guessPass: return keyed("guesspass-", step.player);
    case Kind::guess: return keyed("guess-", step.player);
    case Kind::guessResult: return keyed("result-", step.player);
    case Kind::clues: return keyed("clues-", m_game->cycle());
    case Kind::debate: return keyed("debate-", m_game->cycle());
    case Kind::vote: return keyed("vote-", m_game->cycle());
    case Kind::spared: return keyed("spared-", m_game->cycle());
    case Kind::roundOver: return keyed("round-", m_game->round());
    case Kind::final: return QStringLiteral("final");
    }
    // The switch has no default, which lets the compiler warn when a new kind gets no key; this
    // line is for a value outside the enum.
    return {};
}

QColor IntruPartyPlayModel::tint() const
{
    if (!m_game)
        return gamesAccent;
    const auto &step = m_game->step();
    switch (step.kind) {
    // The namespace is spelled out because a plain `tint` would find this member, which takes no
    // role. `at` needs a valid index, so an elimination step must carry a player.
    case Kind::eliminated: return velmorra::tint(m_game->players().at(step.player).role);
    case Kind::guessPass:
    case Kind::guess:
    case Kind::guessResult: return phantomViolet;
    case Kind::vote: return impostorRed;
    case Kind::roundOver: return m_game->winner() ? velmorra::tint(*m_game->winner()) : gamesAccent;
    default: return gamesAccent;
    }
}

QString IntruPartyPlayModel::roundLine() const
{
    if (!m_game)
        return {};
    // Round 2 of 3 reads "Soirée · Manche 2/3".
    return QStringLiteral("Soirée · Manche ") + QString::number(m_game->round()) + u'/'
        + QString::number(m_game->settings().rounds);
}

QString IntruPartyPlayModel::kind() const
{
    if (!m_game)
        return {};
    // The text is the enumerator's own name, so renaming one in the enum also changes what QML
    // compares against.
    return QString::fromLatin1(QMetaEnum::fromType<Kind>().valueToKey(int(m_game->step().kind)));
}

QString IntruPartyPlayModel::guessText() const
{
    return m_game ? m_game->step().text : QString();
}

bool IntruPartyPlayModel::guessRight() const
{
    return m_game && m_game->step().right;
}

bool IntruPartyPlayModel::lastRound() const
{
    // No game counts as the last round, so nothing suggests that another one follows.
    return !m_game || m_game->round() >= m_game->settings().rounds;
}

int IntruPartyPlayModel::debateSeconds() const
{
    return m_game ? m_game->settings().debate : 0;
}

int IntruPartyPlayModel::player() const
{
    return m_game ? m_game->step().player : -1;
}

QString IntruPartyPlayModel::passName() const
{
    const int i = player();
    // `player()` is -1 without a game, so this one test also protects the use of `m_game`.
    return i >= 0 ? m_game->players().at(i).name : QString();
}

QString IntruPartyPlayModel::passCaption() const
{
    if (!m_game)
        return {};
    switch (m_game->step().kind) {
    case Kind::pass: return QStringLiteral("Les autres, regardez ailleurs.");
    case Kind::guessPass: return QStringLiteral("Pour sa dernière chance. Personne ne regarde !");
    default: return {};
    }
}

QString IntruPartyPlayModel::passProgress() const
{
    if (!m_game)
        return {};
    const auto &step = m_game->step();
    switch (step.kind) {
    case Kind::pass:
        // Players are counted from 0 but shown from 1: player 0 at a table of 5 reads "Carte 1 sur
        // 5".
        return QStringLiteral("Carte ") + QString::number(step.player + 1) + QStringLiteral(" sur ")
            + QString::number(m_game->players().size());
    case Kind::guessPass: return IntruRoleLook::of(m_game->players().at(step.player).role).sentence;
    default: return {};
    }
}

QColor IntruPartyPlayModel::passTint() const
{
    return m_game && m_game->step().kind == Kind::guessPass ? phantomViolet : gamesAccent;
}

bool IntruPartyPlayModel::celebrates() const
{
    if (!m_game)
        return false;
    const auto &step = m_game->step();
    switch (step.kind) {
    case Kind::guessResult: return step.right;
    case Kind::roundOver:
    case Kind::final: return true;
    default: return false;
    }
}

QVariantList IntruPartyPlayModel::players() const
{
    return m_game ? mapped(m_game->players()) : QVariantList();
}

QVariantList IntruPartyPlayModel::alive() const
{
    return m_game ? mapped(m_game->alive()) : QVariantList();
}

QVariantList IntruPartyPlayModel::standings() const
{
    return m_game ? mapped(m_game->standings()) : QVariantList();
}

} // namespace velmorra
