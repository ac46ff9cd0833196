/*
 * Answers the view's property reads from the engine and the model's own view state, as texts,
 * flags, lists and maps. The functions are const and cache nothing: each call computes its value
 * afresh, and the signals sent by the rest of the model tell the view when to call again. Before
 * componentComplete() there is no engine, so functions that need one fall back to an empty or
 * neutral value. Seat 0 is the local player, and much of the wording comes from the UnoTableTexts
 * and UnoOverlayTexts helpers.
 */
#include "uno/UnoGameModel.h"

#include "uno/UnoOverlayTexts.h"
#include "uno/UnoTableTexts.h"

namespace velmorra {

namespace {
// Keeps a seat number from an effect or the picker within the table: with four seats, 0 to 3 pass
// while -1 and 4 fail.
bool validSeat(const UnoEngine &e, int seat)
{
    return seat >= 0 && seat < e.seats().size();
}
} // namespace

QStringList UnoGameModel::layers() const
{
    if (!m_engine)
        return {};
    const auto &e = *m_engine;
    // Names are appended in a fixed order, so the layers present keep their relative places
    // whichever others are absent.
    QStringList out;
    if (m_landing)
        out << QStringLiteral("landing");
    if (m_throw)
        out << QStringLiteral("thrown");
    if (e.banner())
        out << QStringLiteral("banner");
    if (const auto &one = e.oneFxState(); one && validSeat(e, one->seat))
        out << QStringLiteral("one");
    if (e.burstState())
        out << QStringLiteral("burst");
    // Only a penalty on seat 0 gets a layer of its own; another seat's penalty travels in its
    // opponents() entry.
    if (const auto &fx = e.penaltyFxState(); fx && fx->seat == 0)
        out << QStringLiteral("penalty");
    // Listed whenever there is an engine, even with no reaction under way.
    out << QStringLiteral("reactions");
    if (m_pickerSeat && validSeat(e, *m_pickerSeat))
        out << QStringLiteral("reactionPicker");
    // The phase alone is not enough, since the seat choosing a colour may be an opponent.
    if (e.phase() == UnoEngine::choosingColor && e.isMyTurn())
        out << QStringLiteral("colorPicker");
    if (e.verdictState())
        out << QStringLiteral("verdict");
    // Both conditions are needed, so an offer still held outside the heist phase is not shown.
    if (e.heistOfferState() && e.phase() == UnoEngine::heist)
        out << QStringLiteral("heist");
    if (e.duelState())
        out << QStringLiteral("duel");
    // The specials take precedence: while they are open the introduction stays out, even if its
    // timer has just set the flag.
    if (m_showIntro && !m_showSpecials)
        out << QStringLiteral("intro");
    if (m_showSpecials)
        out << QStringLiteral("specials");
    if (e.phase() == UnoEngine::roundOver)
        out << QStringLiteral("roundOver");
    if (e.phase() == UnoEngine::matchOver)
        out << QStringLiteral("matchOver");
    if (m_showRules)
        out << QStringLiteral("rules");
    return out;
}

QVariantList UnoGameModel::opponents() const
{
    QVariantList out;
    if (!m_engine)
        return out;
    const auto &e = *m_engine;
    // current() is trusted as the active seat in these two phases only, so no badge looks active
    // while dealing or after a round.
    const bool turnPhase = e.phase() == UnoEngine::playing || e.phase() == UnoEngine::choosingColor;
    const auto &bluff = e.bluffWindowState();
    const auto &fx = e.penaltyFxState();
    // Starts at 1 to leave out the local player. Seat i therefore sits at index i - 1, which is
    // why the map carries the seat number itself.
    for (int i = 1; i < e.seats().size(); ++i) {
        const auto &seat = e.seats().at(i);
        const bool active = e.current() == i && turnPhase;
        const bool doubted = e.canAccuse() && bluff && bluff->seat == i;
        const auto status = UnoOverlayTexts::badgeStatus(seat.count(), active, doubted);
        // catchable compares two optionals, so an empty one matches no seat. penaltyKey carries
        // the effect's id, which distinguishes one penalty from another of the same count; a seat
        // without a penalty gets 0 and an empty key.
        out.append(QVariantMap{
            {QStringLiteral("seat"), i},
            {QStringLiteral("name"), seat.id},
            {QStringLiteral("count"), seat.count()},
            {QStringLiteral("active"), active},
            {QStringLiteral("catchable"), e.catchable() == std::optional(i)},
            {QStringLiteral("doubted"), doubted},
            {QStringLiteral("penalty"), fx && fx->seat == i ? fx->count : 0},
            {QStringLiteral("penaltyKey"), fx && fx->seat == i ? fx->id.toString() : QString()},
            {QStringLiteral("status"), status.text},
            {QStringLiteral("statusTone"), int(status.tone)},
            {QStringLiteral("statusHeavy"), status.heavy},
            {QStringLiteral("mark"), UnoOverlayTexts::lastCardMark(seat.count(), seat.saidLast)},
            {QStringLiteral("accessibleName"), UnoOverlayTexts::badgeAccessibleName(seat.id, seat.count(), active)},
        });
    }
    return out;
}

QVariantList UnoGameModel::seatShakeCounts() const
{
    QVariantList out;
    const int n = m_engine ? int(m_engine->seats().size()) : 0;
    // The index is the seat number, seat 0 included, unlike in opponents(). A seat that was never
    // shaken has no entry in the hash, and value() then gives 0.
    for (int i = 0; i < n; ++i)
        out.append(m_shakes.value(i));
    return out;
}

QVariantMap UnoGameModel::cardShakeCounts() const
{
    QVariantMap out;
    // Holds just the cards that have been shaken, keyed by card id, so the view has to read a
    // missing id as 0.
    for (auto it = m_cardShakes.cbegin(); it != m_cardShakes.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

QString UnoGameModel::turnTitle() const
{
    // Title and hint are two halves of the same turnText() result; both are re-read on changed(),
    // which keeps them in step.
    return m_engine ? UnoTableTexts::turnText(*m_engine).title : QString();
}

QString UnoGameModel::turnHint() const
{
    return m_engine ? UnoTableTexts::turnText(*m_engine).hint : QString();
}

QString UnoGameModel::colorName() const
{
    return m_engine ? UnoTableTexts::colorName(m_engine->color()) : QString();
}

QColor UnoGameModel::tint(int colorIndex) const
{
    // The view passes a plain number, and fromRaw() may give no colour for it. White is also what
    // landed() uses for a card without colour.
    const auto color = UnoColors::fromRaw(colorIndex);
    return color ? UnoColors::tint(*color) : QColor(Qt::white);
}

QColor UnoGameModel::deep(int colorIndex) const
{
    const auto color = UnoColors::fromRaw(colorIndex);
    return color ? UnoColors::deep(*color) : QColor(Qt::white);
}

QString UnoGameModel::stackText() const
{
    return m_engine ? UnoTableTexts::stackText(m_engine->pending(), m_engine->isMyTurn()) : QString();
}

QString UnoGameModel::drawTitle() const
{
    // Without an engine nothing is pending, so the title is the one for a count of 0.
    return UnoTableTexts::drawTitle(m_engine ? m_engine->pending() : 0);
}

QString UnoGameModel::drawCaption() const
{
    // The invitation to touch the pile appears only while the engine says that a draw is due;
    // otherwise the caption just names the pile.
    return m_engine && m_engine->mustDraw() ? QStringLiteral("TOUCHE POUR PIOCHER") : QStringLiteral("PIOCHE");
}

QString UnoGameModel::roundChip() const
{
    return m_engine ? UnoTableTexts::roundChip(m_engine->round(), m_engine->rounds()) : QString();
}

QString UnoGameModel::discardLabel() const
{
    return m_engine ? UnoTableTexts::discardLabel(*m_engine) : QString();
}

QString UnoGameModel::drawPileLabel() const
{
    return UnoTableTexts::drawPileLabel(m_engine ? m_engine->pileCount() : 0);
}

double UnoGameModel::ringProgress() const
{
    // turnRemaining() moves with the clock tick, which skips changed(). A property that reads it
    // must therefore notify through clockChanged(), as this one and ringUrgent do, or it would
    // stay behind between refreshes.
    return m_engine ? UnoTableTexts::ringProgress(m_engine->isMyTurn(), m_engine->turnRemaining(),
                                                  m_engine->turnTime())
                    : 0;
}

bool UnoGameModel::ringUrgent() const
{
    return m_engine && UnoTableTexts::ringUrgent(m_engine->isMyTurn(), m_engine->turnRemaining());
}

QString UnoGameModel::myName() const
{
    // Tests the engine first, so the name falls back to the plain form before the match is built.
    return m_engine && m_engine->isMyTurn() ? QStringLiteral("À toi") : QStringLiteral("Toi");
}

QString UnoGameModel::myScore() const
{
    if (!m_engine || m_engine->seats().isEmpty())
        return {};
    return QStringLiteral("%1 pts").arg(m_engine->seats().first().score);
}

QString UnoGameModel::accuseName() const
{
    // Combining the engine's value with std::nullopt yields a temporary optional, and the const
    // reference keeps it alive until the function returns. A filled bluff implies an engine, so
    // the dereference below needs no test of its own.
    const auto &bluff = m_engine ? m_engine->bluffWindowState() : std::nullopt;
    return bluff ? UnoTableTexts::seatName(*m_engine, bluff->seat) : QString();
}

QString UnoGameModel::pickerName() const
{
    return m_engine && m_pickerSeat ? UnoTableTexts::seatName(*m_engine, *m_pickerSeat) : QString();
}

QString UnoGameModel::oneName() const
{
    const auto &one = m_engine ? m_engine->oneFxState() : std::nullopt;
    return one ? UnoTableTexts::seatName(*m_engine, one->seat) : QString();
}

QString UnoGameModel::matchOverTitle() const
{
    // Without an engine the rank is taken as 1.
    return UnoTableTexts::matchOverTitle(m_engine ? m_engine->myRank() : 1);
}

QString UnoGameModel::quitMessage() const
{
    // isOnline() is false while there is no engine, so the offline wording is also the default.
    return isOnline() ? QStringLiteral("Le serveur jouera à ta place jusqu'à la fin de la partie.")
                      : QStringLiteral("Ta progression dans cette partie sera perdue.");
}

QString UnoGameModel::rematchLabel() const
{
    return UnoOverlayTexts::rematchLabel(isOnline());
}

bool UnoGameModel::rematchOffered() const
{
    // Depends on two separate sources: isOnline() asks the engine, while isRoomMatch() looks at
    // the config and works before the engine exists.
    return UnoOverlayTexts::rematchOffered(isOnline(), isRoomMatch());
}

QString UnoGameModel::roundOverTitle() const
{
    return m_engine ? UnoOverlayTexts::roundOverTitle(m_engine->round(), m_engine->rounds()) : QString();
}

QString UnoGameModel::roundOverHeadline() const
{
    // A round may have no winner. The empty optional is then passed on with an empty name, leaving
    // the helper to word that case; a filled one implies that m_engine is set.
    const auto winner = m_engine ? m_engine->roundWinner() : std::nullopt;
    return UnoOverlayTexts::roundOverHeadline(winner, winner ? UnoTableTexts::seatName(*m_engine, *winner) : QString());
}

QString UnoGameModel::roundOverPoints() const
{
    return UnoOverlayTexts::roundOverPoints(m_engine ? m_engine->roundPoints() : 0);
}

QString UnoGameModel::nextRoundLabel() const
{
    return m_engine ? UnoOverlayTexts::nextRoundLabel(isOnline(), m_engine->round(), m_engine->rounds()) : QString();
}

QString UnoGameModel::matchSummary() const
{
    // first() needs a non-empty list, so an engine without seats gives an empty summary.
    if (!m_engine || m_engine->seats().isEmpty())
        return {};
    const auto &me = m_engine->seats().first();
    return UnoOverlayTexts::matchSummary(me.roundsWon, me.score);
}

QVariantList UnoGameModel::standings() const
{
    QVariantList out;
    if (!m_engine)
        return out;
    // The ranking holds seat numbers, not positions. An order of 2, 0, 1 gives three rows in which
    // seat 2 leads and the second row is marked as mine.
    const auto seats = m_engine->rankingSeats();
    for (int seat : seats) {
        const auto &s = m_engine->seats().at(seat);
        out.append(QVariantMap{{QStringLiteral("seat"), seat},
                               {QStringLiteral("name"), s.id},
                               {QStringLiteral("score"), s.score},
                               {QStringLiteral("mine"), seat == 0}});
    }
    return out;
}

QString UnoGameModel::originalsLabel() const
{
    return m_engine ? UnoOverlayTexts::originalsLabel(m_engine->canBreath(), m_engine->canHeist()).text : QString();
}

bool UnoGameModel::originalsAvailable() const
{
    // Uses the same helper and arguments as originalsLabel(), so the label and its availability
    // cannot disagree for a given engine state.
    return m_engine && UnoOverlayTexts::originalsLabel(m_engine->canBreath(), m_engine->canHeist()).available;
}

QStringList UnoGameModel::gameRules() const
{
    // Needs no engine and is declared CONSTANT, so the view may read it once; text that varies
    // with the match belongs in originalsRows().
    return UnoOverlayTexts::gameRules();
}

QStringList UnoGameModel::originalsRows() const
{
    return m_engine ? UnoOverlayTexts::originalsRows(m_engine->rules()) : QStringList();
}

bool UnoGameModel::showsOriginalsBlock() const
{
    // An empty rule set hides the whole block, so the view does not have to look at the rows.
    return m_engine && !m_engine->rules().isEmpty();
}

QString UnoGameModel::rulesFooter() const
{
    return UnoOverlayTexts::rulesFooter(isOnline());
}

} // namespace velmorra
