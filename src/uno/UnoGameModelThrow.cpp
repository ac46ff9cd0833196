/*
 * Takes played cards to the discard pile and computes the positions the view draws on the way. A
 * throw must meet two conditions, the end of its flight and the engine showing the card on top of
 * the pile; they may come in either order, and each one's handler calls finishThrowIfConfirmed(),
 * which lands the card once both hold. A throw that is refused or not confirmed in time is
 * withdrawn. Opponents' cards have no flight here and land after a short delay.
 */
#include "uno/UnoGameModel.h"

#include "core/Haptics.h"

namespace velmorra {

void UnoGameModel::throwCard(const QString &cardId)
{
    if (m_throw || !m_engine || m_engine->seats().isEmpty())
        return;
    const auto &hand = m_engine->seats().first().hand;
    const auto it = std::find_if(hand.begin(), hand.end(), [&](const UnoCard &c) { return c.id == cardId; });
    if (it == hand.end())
        return;
    // Copied because hand refers to the engine's own list, which playMine() may change.
    const UnoCard card = *it;
    // An unplayable card is still passed to the engine, but it gets a shake instead of a flight.
    if (!m_engine->canPlayNow(card)) {
        m_engine->playMine(card);
        ++m_cardShakes[card.id];
        emit shakesChanged();
        return;
    }
    // The throw is stored before playMine() runs, so cardsMoved() can recognise the card if the
    // engine moves it during that call. Without a hand frame there is no flight, yet the play
    // still goes ahead.
    if (const auto frame = m_cards->handFrame(card.id)) {
        const double angle = m_cards->handTilt(card.id);
        m_throw = Throw{QUuid::createUuid(), card, UnoFlight::start(*frame, angle), angle, frame->width(),
                        m_services.clock->elapsed()};
        m_throwLanded = false;
        const QUuid id = m_throw->id;
        m_flightTimer.cancel();
        m_flightTimer = m_services.clock->after(flightMs, [this] {
            m_throwLanded = true;
            finishThrowIfConfirmed();
        }, this);
        // The id ties this deadline to its own throw. If the first card lands at 460 ms and
        // another is thrown at 1000 ms, the step at 1800 ms finds a different id and leaves the
        // second alone.
        m_services.clock->after(withdrawMs, [this, id] {
            if (!m_throw || m_throw->id != id)
                return;
            m_throw.reset();
            m_throwLanded = false;
            m_flightTimer.cancel();
            refresh();
        }, this);
        refresh();
    }
    // An intent that could not go leaves the card in the hand, shaken as a
    // refused one.
    if (!m_engine->playMine(card) && m_throw && m_throw->card.id == card.id) {
        m_throw.reset();
        m_throwLanded = false;
        m_flightTimer.cancel();
        ++m_cardShakes[card.id];
        emit shakesChanged();
        refresh();
    }
}

void UnoGameModel::playDrawn()
{
    if (const auto &drawn = m_engine->drawnCard())
        throwCard(drawn->id);
}

std::optional<UnoFlight> UnoGameModel::flight() const
{
    if (!m_throw)
        return std::nullopt;
    const auto m = metrics();
    // The card's seed sets its final tilt on the pile: a seed of 20 gives 20 % 13 - 6 = 1.
    return UnoFlight{m_throw->from, m_throw->angle,      m_throw->width,
                     m.pileCentre(), double(m_throw->card.seed() % 13 - 6), m.pileW()};
}

double UnoGameModel::flightProgress() const
{
    if (!m_throw)
        return 1;
    // At 230 ms of the 460 ms flight this gives 0.5. The clamp holds it at 1 while a finished
    // flight still waits for the engine.
    return std::clamp(double(m_services.clock->elapsed() - m_throw->startMs) / flightMs, 0.0, 1.0);
}

QVariantMap UnoGameModel::flightPose(double t) const
{
    const auto f = flight();
    if (!f)
        return {};
    const auto pose = f->pose(t);
    return {{QStringLiteral("x"), pose.point.x()},
            {QStringLiteral("y"), pose.point.y()},
            {QStringLiteral("angle"), pose.angle},
            {QStringLiteral("scale"), pose.scale}};
}

void UnoGameModel::finishThrowIfConfirmed()
{
    if (!m_throw || !m_throwLanded)
        return;
    const auto &discard = m_engine->discard();
    if (discard.isEmpty() || discard.last().id != m_throw->card.id)
        return;
    // Copied before reset() destroys the throw that holds it.
    const UnoCard card = m_throw->card;
    m_throw.reset();
    m_throwLanded = false;
    landed(card, true);
}

void UnoGameModel::cardsMoved()
{
    const auto &discard = m_engine->discard();
    const std::optional<QString> top = discard.isEmpty() ? std::nullopt : std::optional(discard.last().id);
    // A seat change that leaves the same card on top is of no interest here.
    if (top == m_topId)
        return;
    m_topId = top;
    if (!top)
        return;
    if (m_throw && m_throw->card.id == *top) {
        finishThrowIfConfirmed();
        return;
    }
    const auto last = m_engine->lastPlayer();
    // Seat 0 is this player, whose landing is left to the throw, and a card turned up while
    // dealing is not an opponent's play.
    if ((last && *last == 0) || m_engine->phase() == UnoEngine::dealing)
        return;
    const UnoCard card = discard.last();
    m_services.clock->after(opponentPulseMs, [this, card] { landed(card, false); }, this);
}

void UnoGameModel::landed(const UnoCard &card, bool mine)
{
    if (mine)
        feedback(QStringLiteral("rigid"));
    // A fresh id marks this landing, so its last step, 140 + 600 = 740 ms later, leaves a newer
    // landing in place.
    const Landing landing{QUuid::createUuid(), card.color ? UnoColors::tint(*card.color) : QColor(Qt::white)};
    m_landing = landing;
    m_pileBump = true;
    refresh();
    m_services.clock->after(bumpMs, [this, id = landing.id] {
        m_pileBump = false;
        emit changed();
        m_services.clock->after(landingMs, [this, id] {
            if (m_landing && m_landing->id == id) {
                m_landing.reset();
                emit changed();
            }
        }, this);
    }, this);
}

QPointF UnoGameModel::seatAnchor(int seat) const
{
    const auto m = metrics();
    for (const auto &r : m_engine->reactions()) {
        // A slap moves the anchor of both its sender and its target.
        if (r.kind == QLatin1String("slap") && (r.from == seat || (r.to && *r.to == seat)))
            return m.slapPoint(seat);
    }
    return m.reactionPoint(seat);
}

QVariantList UnoGameModel::ringChevrons(QSizeF size) const
{
    const double p = UnoDirectionRing::phase(m_services.clock->currentDateTime());
    QVariantList out;
    for (int i = 0; i < 4; ++i) {
        const auto c = UnoDirectionRing::chevron(i, p, size.width() / 2, size.height() / 2);
        out.append(QVariantMap{{QStringLiteral("x"), c.centre.x()},
                               {QStringLiteral("y"), c.centre.y()},
                               {QStringLiteral("angle"), c.angle}});
    }
    return out;
}

} // namespace velmorra
