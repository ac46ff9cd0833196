/*
 * Makes the moves of the seats the server plays, which are those where played() holds.
 * scheduleBots looks at the phase, collects the seats that still owe a move and sets a delayed
 * call for each; playFor then picks a random move and hands it to takeClue, takeVote or takeGuess.
 * Both switch on m_phase, so playFor acts on the phase in force when the delay ends.
 */
#include "referees/IntruReferee.h"

#include "intru/IntruText.h"

#include <QRandomGenerator>

namespace velmorra::server {

namespace {
// Vague enough to fit most words; each is still checked like any clue.
const QStringList botClues{
    QStringLiteral("Classique"), QStringLiteral("Pratique"), QStringLiteral("Populaire"), QStringLiteral("Souvent"),
    QStringLiteral("Agréable"),  QStringLiteral("Coloré"),   QStringLiteral("Partout"),   QStringLiteral("Étonnant"),
    QStringLiteral("Utile"),     QStringLiteral("Ancien"),   QStringLiteral("Moderne"),   QStringLiteral("Familier"),
};

// A bot thinks for a moment, as a person would.
constexpr qint64 botThinkMs = 1500;
constexpr int botThinkSpreadMs = 2000;
} // namespace

void IntruReferee::scheduleBots()
{
    QList<int> toPlay;
    switch (m_phase) {
    case Phase::clues:
        if (const auto seat = speaker(); seat && m_seats[*seat].played())
            toPlay.append(*seat);
        break;
    case Phase::vote:
        for (const int seat : voters()) {
            if (m_seats[seat].played() && !m_seats[seat].vote)
                toPlay.append(seat);
        }
        break;
    case Phase::guess:
        if (m_guess && !m_guess->text && m_seats[m_guess->seat].played())
            toPlay.append(m_guess->seat);
        break;
    default:
        break;
    }
    // Each seat draws its own delay, from 1500 to 3499 ms since bounded excludes its upper limit,
    // so several voters tend to move at different moments.
    for (const int seat : toPlay)
        later(botThinkMs + m_random.bounded(botThinkSpreadMs), [this, seat] { playFor(seat); });
}

void IntruReferee::playFor(int seat)
{
    switch (m_phase) {
    case Phase::clues: {
        QStringList fitting;
        for (const QString &clue : botClues) {
            if (!IntruText::clueProblem(clue, m_seats[seat].word, said()))
                fitting.append(clue);
        }
        // If every stock clue is refused for this word and what was said, an empty clue goes in
        // with the flag set.
        if (fitting.isEmpty())
            takeClue(seat, QString(), true);
        else
            takeClue(seat, fitting.at(m_random.bounded(int(fitting.size()))), false);
        break;
    }
    case Phase::vote: {
        QList<int> targets;
        for (int i = 0; i < m_seats.size(); ++i) {
            if (canVoteFor(seat, i))
                targets.append(i);
        }
        if (!targets.isEmpty())
            takeVote(seat, targets.at(m_random.bounded(int(targets.size()))));
        break;
    }
    case Phase::guess: {
        // A word of the round's theme: sometimes the right one.
        QStringList words;
        for (const IntruPair &pair : m_setup.pairs) {
            if (pair.theme == m_theme)
                words << pair.a << pair.b;
        }
        // Three pairs on the theme give six words to draw from. The empty guess covers a theme
        // without pairs, where at() would have nothing to index.
        takeGuess(seat, words.isEmpty() ? QString() : words.at(m_random.bounded(int(words.size()))));
        break;
    }
    default:
        break;
    }
}

} // namespace velmorra::server
