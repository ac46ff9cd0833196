#include "uno/UnoGameModel.h"

#include "uno/UnoTableTexts.h"

namespace velmorra {

namespace {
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
    if (const auto &fx = e.penaltyFxState(); fx && fx->seat == 0)
        out << QStringLiteral("penalty");
    out << QStringLiteral("reactions");
    if (m_pickerSeat && validSeat(e, *m_pickerSeat))
        out << QStringLiteral("reactionPicker");
    if (e.phase() == UnoEngine::choosingColor && e.isMyTurn())
        out << QStringLiteral("colorPicker");
    if (e.verdictState())
        out << QStringLiteral("verdict");
    if (e.heistOfferState() && e.phase() == UnoEngine::heist)
        out << QStringLiteral("heist");
    if (e.duelState())
        out << QStringLiteral("duel");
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
    const bool turnPhase = e.phase() == UnoEngine::playing || e.phase() == UnoEngine::choosingColor;
    const auto &bluff = e.bluffWindowState();
    const auto &fx = e.penaltyFxState();
    for (int i = 1; i < e.seats().size(); ++i) {
        const auto &seat = e.seats().at(i);
        out.append(QVariantMap{
            {QStringLiteral("seat"), i},
            {QStringLiteral("name"), seat.id},
            {QStringLiteral("count"), seat.count()},
            {QStringLiteral("active"), e.current() == i && turnPhase},
            {QStringLiteral("catchable"), e.catchable() == std::optional(i)},
            {QStringLiteral("doubted"), e.canAccuse() && bluff && bluff->seat == i},
            {QStringLiteral("penalty"), fx && fx->seat == i ? fx->count : 0},
            {QStringLiteral("penaltyKey"), fx && fx->seat == i ? fx->id.toString() : QString()},
        });
    }
    return out;
}

QVariantList UnoGameModel::seatShakeCounts() const
{
    QVariantList out;
    const int n = m_engine ? int(m_engine->seats().size()) : 0;
    for (int i = 0; i < n; ++i)
        out.append(m_shakes.value(i));
    return out;
}

QVariantMap UnoGameModel::cardShakeCounts() const
{
    QVariantMap out;
    for (auto it = m_cardShakes.cbegin(); it != m_cardShakes.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

QString UnoGameModel::turnTitle() const
{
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
    const auto color = UnoColors::fromRaw(colorIndex);
    return color ? UnoColors::tint(*color) : QColor(Qt::white);
}

QString UnoGameModel::stackText() const
{
    return m_engine ? UnoTableTexts::stackText(m_engine->pending(), m_engine->isMyTurn()) : QString();
}

QString UnoGameModel::drawTitle() const
{
    return UnoTableTexts::drawTitle(m_engine ? m_engine->pending() : 0);
}

QString UnoGameModel::drawCaption() const
{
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
    return UnoTableTexts::matchOverTitle(m_engine ? m_engine->myRank() : 1);
}

QString UnoGameModel::quitMessage() const
{
    return isOnline() ? QStringLiteral("Le serveur jouera à ta place jusqu'à la fin de la partie.")
                      : QStringLiteral("Ta progression dans cette partie sera perdue.");
}

QString UnoGameModel::rematchLabel() const
{
    return isOnline() ? QStringLiteral("Rejouer") : QStringLiteral("Revanche");
}

bool UnoGameModel::rematchOffered() const
{
    return !(isOnline() && isRoomMatch());
}

QString UnoGameModel::roundOverTitle() const
{
    if (!m_engine || m_engine->rounds() < 2)
        return QStringLiteral("MANCHE TERMINÉE");
    return QStringLiteral("MANCHE %1/%2").arg(m_engine->round()).arg(m_engine->rounds());
}

QString UnoGameModel::roundOverHeadline() const
{
    const auto winner = m_engine ? m_engine->roundWinner() : std::nullopt;
    const QString name = winner ? UnoTableTexts::seatName(*m_engine, *winner) : QString();
    if (winner && *winner == 0 && name == QLatin1String("Toi"))
        return QStringLiteral("Manche remportée !");
    return name + QStringLiteral(" remporte la manche");
}

QString UnoGameModel::roundOverPoints() const
{
    return QStringLiteral("+%1 points").arg(m_engine ? m_engine->roundPoints() : 0);
}

QString UnoGameModel::nextRoundLabel() const
{
    const bool more = m_engine && m_engine->round() < m_engine->rounds();
    if (isOnline())
        return more ? QStringLiteral("Manche suivante dans un instant…") : QStringLiteral("Calcul du résultat…");
    return more ? QStringLiteral("Manche suivante") : QStringLiteral("Voir le résultat");
}

QString UnoGameModel::matchSummary() const
{
    if (!m_engine || m_engine->seats().isEmpty())
        return {};
    const auto &me = m_engine->seats().first();
    const QString s = me.roundsWon > 1 ? QStringLiteral("s") : QString();
    return QStringLiteral("%1 manche%2 gagnée%2 · %3 pts").arg(me.roundsWon).arg(s).arg(me.score);
}

} // namespace velmorra
