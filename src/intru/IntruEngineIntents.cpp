/*
 * Checks the player's moves against the local state and hands them as JSON to the send callback.
 * Clue, vote and guess go through sendMove, which gives error feedback when sending fails; a
 * reaction goes out without a look at the outcome.
 */
#include "intru/IntruEngine.h"

#include "core/Haptics.h"
#include "intru/IntruText.h"

namespace velmorra {

// Without a callback the intent counts as sent, so the callers carry on with their local effects.
bool IntruEngine::sendIntent(QJsonObject intent) const
{
    if (!send)
        return true;
    intent.insert(QStringLiteral("matchId"), m_matchID);
    return send(intent);
}

bool IntruEngine::sendMove(const QJsonObject &intent) const
{
    if (sendIntent(intent))
        return true;
    m_haptics.feedback(Feedback::notificationError);
    return false;
}

// No value means the clue went out or it is not this player's turn; a text is the reason for
// refusal; an empty string means that sending failed.
std::optional<QString> IntruEngine::submitClue(const QString &text)
{
    if (!isMyTurn())
        return std::nullopt;
    const QString clue = text.trimmed();
    if (auto problem = IntruText::clueProblem(clue, m_word, saidClues())) {
        m_haptics.feedback(Feedback::notificationError);
        return problem;
    }
    if (!sendMove({{QStringLiteral("type"), QStringLiteral("intru_clue")}, {QStringLiteral("text"), clue}}))
        return QString();
    m_haptics.feedback(Feedback::impactMedium);
    return std::nullopt;
}

void IntruEngine::vote(int seat)
{
    if (!canVote(seat) || myVote() == seat)
        return;
    if (!sendMove({{QStringLiteral("type"), QStringLiteral("intru_vote")}, {QStringLiteral("target"), seat}}))
        return;
    m_haptics.feedback(Feedback::impactRigid);
    // Stored only after a successful send, and held until applyState drops it.
    m_pendingVote = seat;
    publish(IntruAnimation::spring(0.5, 0.85));
}

bool IntruEngine::submitGuess(const QString &text)
{
    const QString guess = text.trimmed();
    // An empty guess would spend the only last chance on a slip of the finger.
    if (!isGuessing() || guess.isEmpty())
        return false;
    if (!sendMove({{QStringLiteral("type"), QStringLiteral("intru_guess")}, {QStringLiteral("text"), guess}}))
        return false;
    m_haptics.feedback(Feedback::impactMedium);
    return true;
}

void IntruEngine::react(const QString &reaction, std::optional<int> to)
{
    QJsonObject intent{{QStringLiteral("type"), QStringLiteral("intru_react")}, {QStringLiteral("reaction"), reaction}};
    if (to)
        intent.insert(QStringLiteral("to"), *to);
    sendIntent(intent);
}

} // namespace velmorra
