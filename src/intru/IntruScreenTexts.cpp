/*
 * Derives the texts, colours and seat marks of the online screen from the engine's current state,
 * without changing it. Most functions switch on the phase and then refine the answer with the
 * local seat, the speaker, the votes or the result. Optional engine values are checked before use,
 * with a neutral text or colour as fallback. The clue helpers work on the typed text, and only the
 * live check also consults the engine.
 */
#include "intru/IntruScreenTexts.h"

#include "intru/IntruText.h"
#include "shell/Palette.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace velmorra::IntruScreenTexts {

namespace {
using Phase = IntruEngine::Phase;

const Palette &palette()
{
    static const Palette tokens;
    return tokens;
}

// Must pass before seatName is called, because that reads the list with at(), which requires an
// index in range.
bool validSeat(const IntruEngine &e, std::optional<int> index)
{
    return index && *index >= 0 && *index < e.seats().size();
}

QString seatName(const IntruEngine &e, int index)
{
    return e.seats().at(index).name;
}
} // namespace

QColor accent()
{
    return palette().gamesAccent;
}

QColor impostorRed()
{
    return tint(IntruRole::intrus);
}

QColor ghostViolet()
{
    return tint(IntruRole::fantome);
}

QColor backgroundTint(const IntruEngine &e)
{
    switch (e.phase()) {
    case Phase::vote:
        return impostorRed();
    case Phase::reveal:
        // Nobody eliminated leaves no role to take a colour from, so the background turns
        // half-transparent white.
        return e.eliminated() ? tint(e.eliminated()->role) : QColor::fromRgbF(1, 1, 1, 0.5f);
    case Phase::guess:
        return ghostViolet();
    case Phase::roundOver:
        // Until a result is there, the accent stands in for the winner's colour.
        return e.result() ? tint(e.result()->winner) : accent();
    default:
        return accent();
    }
}

// Differs from the background only when a reveal eliminates nobody: the secondary text colour
// replaces the translucent white.
QColor phaseTint(const IntruEngine &e)
{
    if (e.phase() == Phase::reveal && !e.eliminated())
        return palette().textSecondary;
    return backgroundTint(e);
}

QString phaseTitle(const IntruEngine &e)
{
    switch (e.phase()) {
    case Phase::waiting:
        return QStringLiteral("PRÉPARATION");
    case Phase::dealing:
        return QStringLiteral("DISTRIBUTION");
    case Phase::clues:
        return QStringLiteral("INDICES");
    case Phase::vote:
        // A candidate list marks the vote as a tie-break, the same test that makes instruction()
        // announce the tie.
        return e.candidates() ? QStringLiteral("SECOND VOTE") : QStringLiteral("VOTE");
    case Phase::reveal:
        return QStringLiteral("VERDICT");
    case Phase::guess:
        return QStringLiteral("DERNIÈRE CHANCE");
    case Phase::roundOver:
    case Phase::matchOver:
        // Both phases leave the switch for the shared title below. Naming them instead of using a
        // default lets the compiler warn when a new phase has no title.
        break;
    }
    return QStringLiteral("FIN DE MANCHE");
}

QString instruction(const IntruEngine &e)
{
    const auto theme = e.theme();
    switch (e.phase()) {
    case Phase::waiting:
        return QStringLiteral("Les cartes arrivent…");
    case Phase::dealing:
        return theme ? QStringLiteral("Thème : ") + theme->title + QStringLiteral(". Mémorise ton mot, sans le montrer.")
                     : QStringLiteral("Mémorise ton mot, sans le montrer.");
    case Phase::clues: {
        const auto speaker = e.speaker();
        // Covers a missing speaker as well as an index outside the table; the dereferences below
        // depend on it.
        if (!validSeat(e, speaker))
            return QStringLiteral("Tour suivant…");
        if (*speaker == e.me())
            return QStringLiteral("À toi ! Un indice sur ton mot")
                + (theme ? QStringLiteral(" (thème : ") + theme->title + QLatin1Char(')') : QString())
                + QStringLiteral(", sans le dire.");
        return seatName(e, *speaker) + QStringLiteral(" cherche un indice…");
    }
    case Phase::vote: {
        const auto mine = e.mySeat();
        // Tested before the tie and the vote, so a player who is out, or has no seat, is never
        // asked to vote.
        if (!mine || !mine->alive)
            return QStringLiteral("Tu es éliminé·e : regarde la table trancher.");
        // Takes precedence over the player's own vote, so the accusation line does not show during
        // a tie-break.
        if (e.candidates())
            return QStringLiteral("Égalité ! Départagez les suspects.");
        if (const auto vote = e.myVote(); validSeat(e, vote))
            return QStringLiteral("Tu accuses ") + seatName(e, *vote)
                + QStringLiteral(". Touche un autre joueur pour changer.");
        return QStringLiteral("Touche le joueur que tu soupçonnes.");
    }
    case Phase::reveal:
        return e.isSpared() ? QStringLiteral("Personne n'est éliminé ce tour-ci.") : QStringLiteral("Les votes sont tombés.");
    case Phase::guess: {
        // The order matters: the local player still guessing is asked for the word, then a guess
        // from the local seat that is no longer open gets the closing text, and only then is
        // another seat named.
        if (e.isGuessing())
            return QStringLiteral("Devine le mot des civils pour voler la manche !");
        const auto guess = e.guess();
        if (guess && guess->seat == e.me())
            return QStringLiteral("Ta réponse est tombée…");
        if (!guess || !validSeat(e, guess->seat))
            return QString();
        return seatName(e, guess->seat) + QStringLiteral(" tente de deviner votre mot…");
    }
    case Phase::roundOver:
    case Phase::matchOver:
        break;
    }
    // Round 2 of 3 announces the next round, round 3 of 3 the standings.
    return e.round() < e.rounds() ? QStringLiteral("La manche suivante arrive.") : QStringLiteral("Place au classement.");
}

QString hint(const IntruEngine &e)
{
    switch (e.phase()) {
    case Phase::dealing:
        return QStringLiteral("Maintiens ta carte pour revoir ton mot.");
    case Phase::clues:
        return QStringLiteral("Touche un joueur pour lui envoyer une réaction.");
    case Phase::vote: {
        // A player without a seat gets the same hint as an eliminated one.
        const auto mine = e.mySeat();
        return mine && mine->alive ? QStringLiteral("Touche un joueur pour voter. Maintiens pour réagir.")
                                   : QStringLiteral("Tu ne votes plus, mais tu peux encore réagir.");
    }
    default:
        return QStringLiteral("Les indices de chacun sont dans le carnet.");
    }
}

QString roundLine(int round, int rounds, int cycle)
{
    return QStringLiteral("Manche %1/%2 · Tour %3").arg(round).arg(rounds).arg(cycle);
}

QString dealTitle(const std::optional<IntruRole> &role)
{
    // Without a role the title speaks only of the word, so it does not reveal to the player that a
    // role was withheld.
    if (!role)
        return QStringLiteral("Ton mot secret");
    switch (*role) {
    case IntruRole::civil:
        return QStringLiteral("Tu es Civil");
    case IntruRole::intrus:
        return QStringLiteral("Tu es l'Imposteur");
    case IntruRole::fantome:
        break;
    }
    return QStringLiteral("Tu es le Fantôme");
}

QString mixLine(const std::optional<IntruMix> &mix, int players)
{
    if (!mix)
        return QStringLiteral("Mode Chaos : personne ne sait combien d'imposteurs se cachent à cette table.");
    // Zero counts are left out and the rest joined: 2 impostors and 1 Fantôme among 8 give "2
    // imposteurs et 1 fantôme parmi 8 joueurs."
    QStringList parts;
    if (mix->intrus >= 1)
        parts << (mix->intrus == 1 ? QStringLiteral("1 imposteur") : QStringLiteral("%1 imposteurs").arg(mix->intrus));
    if (mix->fantome >= 1)
        parts << (mix->fantome == 1 ? QStringLiteral("1 fantôme") : QStringLiteral("%1 fantômes").arg(mix->fantome));
    return parts.join(QStringLiteral(" et ")) + QStringLiteral(" parmi %1 joueurs.").arg(players);
}

QList<Chip> chips(const IntruEngine &e)
{
    QList<Chip> out;
    if (const auto theme = e.theme())
        out.append({theme->title, theme->symbol, accent(), true});
    out.append({e.mode().title, e.mode().symbol, Qt::white, false});
    const auto mix = e.mix();
    // A hidden mix ends the list with a question mark chip, so no count, not even that of the
    // Fantômes, leaks out.
    if (!mix) {
        out.append({QStringLiteral("? imposteur"), QStringLiteral("questionmark"), impostorRed(), false});
        return out;
    }
    if (mix->intrus >= 1)
        out.append({QStringLiteral("%1 imposteur%2").arg(mix->intrus).arg(mix->intrus == 1 ? "" : "s"),
                    QStringLiteral("theatermasks.fill"), impostorRed(), false});
    if (mix->fantome >= 1)
        out.append({mix->fantome == 1 ? QStringLiteral("1 fantôme") : QStringLiteral("%1 fantômes").arg(mix->fantome),
                    QStringLiteral("eye.slash.fill"), ghostViolet(), false});
    return out;
}

QList<IntruRule> ruleIcons(const QStringList &ids)
{
    QList<IntruRule> out;
    // Looping over the ids rather than the table keeps the caller's order, so "blind", "aware"
    // stays in that order, and a repeated id gives a repeated icon.
    for (const auto &id : ids) {
        const auto &all = IntruRule::all();
        const auto it = std::find_if(all.begin(), all.end(), [&](const IntruRule &r) { return r.id == id; });
        if (it != all.end())
            out.append(*it);
    }
    return out;
}

std::optional<QString> liveClueProblem(const IntruEngine &e, const QString &clueText)
{
    // The trimmed text is both tested and judged, so a field of blanks counts as empty and outer
    // spaces do not affect the verdict.
    const QString trimmed = clueText.trimmed();
    if (!e.isMyTurn() || trimmed.isEmpty())
        return std::nullopt;
    return IntruText::clueProblem(trimmed, e.word(), e.saidClues());
}

// Walks grapheme boundaries, so an emoji or a letter with combining accents counts once and is not
// cut in half. Positions are in UTF-16 units: "👀ab" with limit 2 has boundaries at 2 and 3, and
// left(3) keeps "👀a". Text with fewer characters comes back whole. The limit is expected to be at
// least 1.
QString capped(const QString &text, int limit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1) {
        if (++count == limit)
            return text.left(finder.position());
    }
    return text;
}

QString trimmedBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    // The bound on end stops the scan on text made only of blanks, which then yields an empty
    // string. Inner blanks stay: " a b " gives start 1 and end 4, hence "a b".
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

std::optional<int> quickTarget(const IntruEngine &e)
{
    const auto speaker = e.speaker();
    if (e.phase() == Phase::clues && speaker && *speaker != e.me())
        return speaker;
    return std::nullopt;
}

SeatLook seatLook(const IntruEngine &e, int index)
{
    const Phase phase = e.phase();
    // Vote counts belong to the vote and the reveal; in other phases the seat reports 0.
    const bool counting = phase == Phase::vote || phase == Phase::reveal;
    SeatLook look;
    // An empty optional equals no index, so a missing speaker, or a missing vote on the next line,
    // marks no seat.
    look.isSpeaker = phase == Phase::clues && e.speaker() == index;
    look.isMyTarget = phase == Phase::vote && e.myVote() == index;
    look.canBeVoted = e.canVote(index);
    const auto candidates = e.candidates();
    look.isCandidate = candidates && candidates->contains(index);
    // The range checks must precede at(), so an index outside the table simply shows no voted
    // mark.
    look.showsVoted = phase == Phase::vote && index >= 0 && index < e.seats().size() && e.seats().at(index).voted;
    look.votes = counting ? e.votesAgainst(index) : 0;
    return look;
}

} // namespace velmorra::IntruScreenTexts
