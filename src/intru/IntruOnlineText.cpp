/*
 * Turns plain values about an online match into the French wording, colours and symbol names its
 * views show. The functions keep no state and answer from their arguments plus the theme
 * catalogue, role titles and tints, so they can be called in any order. A seat arrives as one Seat
 * value: ringColor picks a single colour from it by priority, while seatSpoken gathers the facts
 * that hold into one sentence.
 */
#include "intru/IntruOnlineText.h"

#include "games/IntruCatalog.h"
#include "intru/IntruRoleLook.h"
#include "intru/IntruText.h"

namespace velmorra::IntruOnlineText {

namespace {
const QColor impostorRed(255, 77, 109);
const QColor accent(255, 122, 89);

// Scales the alpha the colour already has instead of replacing it: a tint at alpha 0.8 faded by
// 0.5 ends at 0.4.
QColor faded(QColor color, double opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}
} // namespace

QString displayName(bool isMe, const QString &name)
{
    return isMe ? QStringLiteral("Toi") : name;
}

// The order of the tests is the priority, so moving one changes what players see. A seat that is
// both target and candidate gets the full red, not the 60 % one, and an eliminated local player
// whose role is known gets that role's tint, because isMe is tested last.
QColor ringColor(const Seat &seat)
{
    if (seat.isMyTarget)
        return impostorRed;
    if (seat.isCandidate)
        return faded(impostorRed, 0.6);
    if (seat.isSpeaker)
        return faded(accent, 0.35);
    // The role must be tested before it is dereferenced below; an eliminated seat whose role is
    // still hidden falls through to the isMe rule.
    if (seat.role && !seat.alive)
        return faded(tint(*seat.role), 0.5);
    if (seat.isMe)
        return faded(accent, 0.55);
    return Qt::transparent;
}

QString seatSpoken(const Seat &seat)
{
    QStringList parts{displayName(seat.isMe, seat.name)};
    if (!seat.alive) {
        parts.append(QStringLiteral("éliminé"));
        // The role is read out only inside the eliminated branch, so one that is known for a
        // living seat is never spoken.
        if (seat.role)
            parts.append(IntruRoleLook::of(*seat.role).title);
    }
    // A pass adds nothing to the sentence, even when hasClue is set.
    if (seat.hasClue && !seat.cluePass)
        parts.append(QStringLiteral("indice : ") + seat.clueText);
    if (seat.votes >= 1)
        parts.append(QString::number(seat.votes) + (seat.votes == 1 ? QStringLiteral(" vote") : QStringLiteral(" votes")));
    if (seat.isSpeaker)
        parts.append(QStringLiteral("en train de parler"));
    return parts.join(QStringLiteral(", "));
}

int spokenPointSize(const QString &text)
{
    return IntruText::characterCount(text) > 14 ? 20 : 27;
}

QString spokenWords(const QString &text, bool pass)
{
    return pass ? QStringLiteral("Pas d'indice…") : QStringLiteral("« ") + text + QStringLiteral(" »");
}

QString eliminationHeadline(bool isMe, const QString &name)
{
    return isMe ? QStringLiteral("Tu es éliminé·e") : name + QStringLiteral(" est éliminé·e");
}

QString voteCount(int votes)
{
    return QString::number(votes) + QStringLiteral(" voix");
}

QString guessTitle(bool isMe, const QString &name)
{
    return isMe ? QStringLiteral("Ta dernière chance") : QStringLiteral("La dernière chance de ") + name;
}

QString guessWaiting(bool isMe, const QString &name)
{
    return isMe ? QStringLiteral("Écris le mot des civils en bas de l'écran.")
                : name + QStringLiteral(" cherche le mot des civils…");
}

QString guessShown(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("…") : QStringLiteral("« ") + text + QStringLiteral(" »");
}

QString guessVerdict(bool right)
{
    return right ? QStringLiteral("JUSTE ! LA MANCHE EST VOLÉE") : QStringLiteral("RATÉ");
}

Winner winner(IntruTeam team)
{
    switch (team) {
    case IntruTeam::civils:
        return {QStringLiteral("person.3.fill"), QStringLiteral("Les Civils gagnent"), tint(team)};
    case IntruTeam::intrus:
        return {QStringLiteral("theatermasks.fill"), QStringLiteral("Les Imposteurs gagnent"), tint(team)};
    case IntruTeam::fantome:
        return {QStringLiteral("eye.slash.fill"), QStringLiteral("Le Fantôme gagne"), tint(team)};
    }
    // The cases above all return, so only a value they do not list gets here; it yields empty
    // texts and an invalid colour.
    return {};
}

QString outcome(bool myTeamWon)
{
    return myTeamWon ? QStringLiteral("Ton camp remporte la manche !") : QStringLiteral("Ton camp perd cette manche.");
}

QString gainLabel(int gain)
{
    return gain >= 1 ? QStringLiteral("+") + QString::number(gain) : QStringLiteral("0");
}

QString themeCaption(const QString &themeId)
{
    for (const auto &theme : IntruTheme::all())
        if (theme.id == themeId)
            return QStringLiteral("Thème : ") + theme.title;
    return QStringLiteral("Thème : ") + themeId;
}

QString cycleLabel(int cycle)
{
    return QStringLiteral("T") + QString::number(cycle);
}

QString chipText(const QString &text, bool pass)
{
    return pass ? QStringLiteral("passe") : text;
}

// An unknown role stays hidden even after the round is over, since roleKnown is required in both
// cases.
bool notebookShowsRole(bool roleKnown, bool alive, bool roundOver)
{
    return roleKnown && (!alive || roundOver);
}

// These figures are fixed text, not computed from the scoring, so a change to the points has to be
// repeated here.
QList<QPair<QString, QString>> pointsTable()
{
    return {
        {QStringLiteral("Vote qui touche un imposteur"), QStringLiteral("+100")},
        {QStringLiteral("Victoire des civils"), QStringLiteral("+300, +100 si encore en jeu")},
        {QStringLiteral("Victoire des imposteurs"), QStringLiteral("+600 (Fantôme +500), +100 si en jeu")},
        {QStringLiteral("Fantôme qui devine le mot"), QStringLiteral("+800")},
    };
}

// The ranked test comes first, so myRank is not read for a player outside the standings and cannot
// win them the crown. Places from 4 on, and zero or below, share the neutral text.
Rank rank(int myRank, bool ranked)
{
    const auto masks = QStringLiteral("theatermasks.fill");
    if (!ranked)
        return {masks, false, QStringLiteral("Bien joué"), false};
    switch (myRank) {
    case 1:
        return {QStringLiteral("crown.fill"), true, QStringLiteral("Victoire !"), true};
    case 2:
        return {masks, false, QStringLiteral("2e place"), false};
    case 3:
        return {masks, false, QStringLiteral("3e place"), false};
    default:
        return {masks, false, QStringLiteral("Bien joué"), false};
    }
}

// The singular covers 0 and 1, as French does; the plural starts at 2.
QString scoreLine(int score, int rounds)
{
    return QString::number(score) + QStringLiteral(" points en ") + QString::number(rounds) +
           (rounds >= 2 ? QStringLiteral(" manches") : QStringLiteral(" manche"));
}

// The plus sign is written whatever the value, so callers must leave out a negative amount
// themselves.
QString xpPill(int earned)
{
    return QStringLiteral("+") + QString::number(earned) + QStringLiteral(" XP");
}

} // namespace velmorra::IntruOnlineText
