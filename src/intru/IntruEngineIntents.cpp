#include "intru/IntruEngine.h"

#include "core/Haptics.h"
#include "intru/IntruText.h"

namespace velmorra {

void IntruEngine::sendIntent(QJsonObject intent) const
{
    if (!send)
        return;
    intent.insert(QStringLiteral("matchId"), m_matchID);
    send(intent);
}

std::optional<QString> IntruEngine::submitClue(const QString &text)
{
    if (!isMyTurn())
        return std::nullopt;
    const QString clue = text.trimmed();
    if (auto problem = IntruText::clueProblem(clue, m_word, saidClues())) {
        m_haptics.feedback(Feedback::notificationError);
        return problem;
    }
    m_haptics.feedback(Feedback::impactMedium);
    sendIntent({{QStringLiteral("type"), QStringLiteral("intru_clue")}, {QStringLiteral("text"), clue}});
    return std::nullopt;
}

void IntruEngine::vote(int seat)
{
    if (!canVote(seat) || myVote() == seat)
        return;
    m_haptics.feedback(Feedback::impactRigid);
    m_pendingVote = seat;
    publish(IntruAnimation::spring(0.5, 0.85));
    sendIntent({{QStringLiteral("type"), QStringLiteral("intru_vote")}, {QStringLiteral("target"), seat}});
}

void IntruEngine::submitGuess(const QString &text)
{
    const QString guess = text.trimmed();
    // An empty guess would spend the only last chance on a slip of the finger.
    if (!isGuessing() || guess.isEmpty())
        return;
    m_haptics.feedback(Feedback::impactMedium);
    sendIntent({{QStringLiteral("type"), QStringLiteral("intru_guess")}, {QStringLiteral("text"), guess}});
}

void IntruEngine::react(const QString &reaction, std::optional<int> to)
{
    QJsonObject intent{{QStringLiteral("type"), QStringLiteral("intru_react")}, {QStringLiteral("reaction"), reaction}};
    if (to)
        intent.insert(QStringLiteral("to"), *to);
    sendIntent(intent);
}

} // namespace velmorra
