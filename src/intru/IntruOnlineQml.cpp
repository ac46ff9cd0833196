/*
 * Gives QML a set of functions that return ready-to-show texts, colours and sizes for the online
 * game. Each call takes plain values, converts them where needed and hands them to IntruOnlineText
 * or GameMode, which hold the wording; related results come back together in one map. The
 * functions read no members, so a result depends only on the arguments and those sources.
 */
#include "intru/IntruOnlineQml.h"

#include "games/GameMode.h"
#include "intru/IntruOnlineText.h"

namespace velmorra {

QStringList IntruOnlineQml::rulesLines() const
{
    return GameMode::named(QStringLiteral("intrurush")).rules;
}

QVariantList IntruOnlineQml::pointsTable() const
{
    QVariantList rows;
    // Rows keep the order of the source table, label first and value second.
    for (const auto &[label, value] : IntruOnlineText::pointsTable())
        rows.append(QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}});
    return rows;
}

QString IntruOnlineQml::displayName(bool isMe, const QString &name) const
{
    return IntruOnlineText::displayName(isMe, name);
}

// Rebuilds a typed seat from a loose QML map, then derives the ring colour and spoken description
// from that one seat so they agree. Absent keys read as false, 0 or empty text. A misspelt key
// therefore raises no error and just takes its default.
QVariantMap IntruOnlineQml::seat(const QVariantMap &in) const
{
    IntruOnlineText::Seat seat;
    seat.isMe = in.value(QStringLiteral("isMe")).toBool();
    seat.name = in.value(QStringLiteral("name")).toString();
    // Defaults to true, unlike the other flags, so a map without this key does not describe an
    // eliminated player.
    seat.alive = in.value(QStringLiteral("alive"), true).toBool();
    seat.role = intruRole(in.value(QStringLiteral("role")).toString());
    seat.isSpeaker = in.value(QStringLiteral("isSpeaker")).toBool();
    seat.isMyTarget = in.value(QStringLiteral("isMyTarget")).toBool();
    seat.isCandidate = in.value(QStringLiteral("isCandidate")).toBool();
    seat.votes = in.value(QStringLiteral("votes")).toInt();
    seat.hasClue = in.value(QStringLiteral("hasClue")).toBool();
    seat.clueText = in.value(QStringLiteral("clueText")).toString();
    seat.cluePass = in.value(QStringLiteral("cluePass")).toBool();
    return {{QStringLiteral("ring"), IntruOnlineText::ringColor(seat)},
            {QStringLiteral("spoken"), IntruOnlineText::seatSpoken(seat)}};
}

// The size is computed from the text alone; the pass flag affects only the words.
QVariantMap IntruOnlineQml::spoken(const QString &text, bool pass) const
{
    return {{QStringLiteral("words"), IntruOnlineText::spokenWords(text, pass)},
            {QStringLiteral("size"), IntruOnlineText::spokenPointSize(text)}};
}

QVariantMap IntruOnlineQml::elimination(bool isMe, const QString &name, int votes) const
{
    return {{QStringLiteral("headline"), IntruOnlineText::eliminationHeadline(isMe, name)},
            {QStringLiteral("votes"), IntruOnlineText::voteCount(votes)}};
}

// Builds the texts for all stages at once, and the caller picks which to show. The verdict is
// filled in even before judging, when right is merely false.
QVariantMap IntruOnlineQml::guess(bool isMe, const QString &name, const QString &text, bool right) const
{
    return {{QStringLiteral("title"), IntruOnlineText::guessTitle(isMe, name)},
            {QStringLiteral("waiting"), IntruOnlineText::guessWaiting(isMe, name)},
            {QStringLiteral("shown"), IntruOnlineText::guessShown(text)},
            {QStringLiteral("verdict"), IntruOnlineText::guessVerdict(right)}};
}

QVariantMap IntruOnlineQml::roundOver(const QString &winner, bool myTeamWon, const QString &theme) const
{
    const auto team = IntruOnlineText::winner(intruTeam(winner).value_or(IntruTeam::civils));
    // A winner text that does not parse is treated as a civils win, so the panel still has a
    // symbol, title and tint.
    return {{QStringLiteral("symbol"), team.symbol},
            {QStringLiteral("title"), team.title.toUpper()},
            {QStringLiteral("tint"), team.tint},
            {QStringLiteral("outcome"), IntruOnlineText::outcome(myTeamWon)},
            {QStringLiteral("theme"), IntruOnlineText::themeCaption(theme)}};
}

QString IntruOnlineQml::gainLabel(int gain) const
{
    return IntruOnlineText::gainLabel(gain);
}

QString IntruOnlineQml::cycleLabel(int cycle) const
{
    return IntruOnlineText::cycleLabel(cycle);
}

QString IntruOnlineQml::chipText(const QString &text, bool pass) const
{
    return IntruOnlineText::chipText(text, pass);
}

// Only whether the role text parses matters here, not which role it is.
bool IntruOnlineQml::notebookShowsRole(const QString &role, bool alive, bool roundOver) const
{
    return IntruOnlineText::notebookShowsRole(intruRole(role).has_value(), alive, roundOver);
}

QVariantMap IntruOnlineQml::result(int myRank, bool ranked, int score, int rounds, int earned) const
{
    const auto look = IntruOnlineText::rank(myRank, ranked);
    // A negative earned value means no XP to show and leaves "xp" empty, while 0 still produces a
    // pill.
    return {{QStringLiteral("symbol"), look.symbol},
            {QStringLiteral("gold"), look.gold},
            {QStringLiteral("title"), look.title},
            {QStringLiteral("confetti"), look.confetti},
            {QStringLiteral("scoreLine"), IntruOnlineText::scoreLine(score, rounds)},
            {QStringLiteral("xp"), earned >= 0 ? IntruOnlineText::xpPill(earned) : QString()}};
}

} // namespace velmorra
