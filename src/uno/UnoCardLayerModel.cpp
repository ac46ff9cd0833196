/*
 * Turns the engine's state into the rows a table view draws. sync() builds a fresh list from the
 * draw pile, the discard pile and the hand, moves the flying card's row to its end pose, then
 * compares the list with m_rows by card id. A row already known keeps its entrance values, a new
 * discard may get some, and a vanished row either goes at once or stays as "leaving" until its
 * timer in m_exits calls drop(). Both sync() and drop() pass their target list to reconcile().
 * handFrame() and handTilt() answer from the last sync().
 */
#include "uno/UnoCardLayerModel.h"

#include "uno/UnoEngine.h"

#include <QSet>

namespace velmorra {

UnoCardLayerModel::UnoCardLayerModel(Clock &clock, QObject *parent) : KeyedListModel(parent), m_clock(clock) {}

int UnoCardLayerModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant UnoCardLayerModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const auto &r = m_rows.at(index.row());
    switch (role) {
    case IdRole: return r.id;
    case CardRole: return QVariant::fromValue(r.card);
    case PlaceRole: return r.place;
    case FaceUpRole: return r.faceUp;
    case XRole: return r.x;
    case YRole: return r.y;
    case RotationRole: return r.rotation;
    case ScaleRole: return r.scale;
    case OpacityRole: return r.opacity;
    case ZRole: return r.z;
    case DimmedRole: return r.dimmed;
    case PlayableRole: return r.playable;
    case EnterDxRole: return r.enterDx;
    case EnterDyRole: return r.enterDy;
    case EnterScaleRole: return r.enterScale;
    case EnterOpacityRole: return r.enterOpacity;
    case EnterAngleRole: return r.enterAngle;
    default: return {};
    }
}

QHash<int, QByteArray> UnoCardLayerModel::roleNames() const
{
    return {{IdRole, "cardId"},          {CardRole, "card"},           {PlaceRole, "place"},
            {FaceUpRole, "faceUp"},      {XRole, "cx"},                {YRole, "cy"},
            {RotationRole, "angle"},     {ScaleRole, "cardScale"},     {OpacityRole, "cardOpacity"},
            {ZRole, "depth"},            {DimmedRole, "dimmed"},       {PlayableRole, "playable"},
            {EnterDxRole, "enterDx"},    {EnterDyRole, "enterDy"},     {EnterScaleRole, "enterScale"},
            {EnterOpacityRole, "enterOpacity"}, {EnterAngleRole, "enterAngle"}};
}

std::optional<UnoCardLayerModel::Row> UnoCardLayerModel::row(const QString &id) const
{
    for (const auto &r : m_rows) {
        if (r.id == id)
            return r;
    }
    return std::nullopt;
}

std::optional<QRectF> UnoCardLayerModel::handFrame(const QString &id) const
{
    const auto it = m_handFrames.constFind(id);
    return it == m_handFrames.cend() ? std::nullopt : std::optional(*it);
}

double UnoCardLayerModel::handTilt(const QString &id) const
{
    // An id that isn't in the hand gives 0, the tilt of an upright card.
    return m_handTilts.value(id);
}

void UnoCardLayerModel::sync(const UnoEngine &engine, const UnoTableMetrics &m, const std::optional<QString> &flyingId,
                             const std::optional<UnoFlight> &flight)
{
    const double pileW = m.pileW();
    const double cardW = m.cardW();
    // Scales are relative to a pile card: a hand card 60 wide beside a pile card 80 wide gets
    // 0.75. A table without width yet falls back to 1 instead of dividing by zero.
    const double handScale = pileW > 0 ? cardW / pileW : 1;
    QList<Row> live;

    const auto &draw = engine.drawPile();
    // The end of the list is the top of the pile. With 20 cards the loop starts at 17; with 2 the
    // maximum keeps it at 0.
    const auto drawFrom = std::max<qsizetype>(0, draw.size() - 3);
    const QPointF drawCentre = m.drawPileCentre();
    for (auto i = drawFrom; i < draw.size(); ++i) {
        const double k = double(i - drawFrom);
        Row r;
        r.id = draw.at(i).id;
        r.card = draw.at(i);
        r.place = QStringLiteral("draw");
        r.faceUp = false;
        // Each higher card sits 1.3 further left and up, which gives the pile its thickness.
        r.x = drawCentre.x() - 1.3 * k;
        r.y = drawCentre.y() - 1.3 * k;
        r.z = k;
        live.append(r);
    }

    const auto &discard = engine.discard();
    const auto discardFrom = std::max<qsizetype>(0, discard.size() - 4);
    const QPointF pile = m.pileCentre();
    for (auto i = discardFrom; i < discard.size(); ++i) {
        Row r;
        r.id = discard.at(i).id;
        r.card = discard.at(i);
        r.place = QStringLiteral("discard");
        r.x = pile.x();
        r.y = pile.y();
        r.rotation = UnoTilt::discard(r.card.seed(), i == discard.size() - 1);
        // Depths are in bands: the draw pile takes 0 to 2, the discard pile 10 to 13 and the hand
        // 30 and up, so these groups don't interleave.
        r.z = 10 + double(i - discardFrom);
        live.append(r);
    }

    // Both maps are rebuilt from nothing, so a card that left the hand no longer has a frame or a
    // tilt.
    m_handFrames.clear();
    m_handTilts.clear();
    if (!engine.seats().isEmpty()) {
        const auto &hand = engine.seats().first().hand;
        // Cards are dimmed only on my turn in the playing phase; at other times an unplayable card
        // keeps its normal look.
        const bool judging = engine.isMyTurn() && engine.phase() == UnoEngine::playing;
        QList<bool> playable;
        for (const auto &card : hand)
            playable.append(engine.canPlayNow(card));
        const auto fan = UnoFan::layout(playable, m.handWidth(), cardW);
        const double ch = 1.5 * cardW;
        const double top = m.h() - m.handAreaHeight();
        for (int i = 0; i < hand.size(); ++i) {
            // Needs one fan slot for each hand card, in hand order.
            const auto &slot = fan.at(i);
            const QRectF frame(m.handLeft() + slot.x - cardW / 2, top + slot.y - ch / 2, cardW, ch);
            m_handFrames.insert(hand.at(i).id, frame);
            m_handTilts.insert(hand.at(i).id, slot.tilt);
            const QPointF centre = UnoFlight::start(frame, slot.tilt);
            Row r;
            r.id = hand.at(i).id;
            r.card = hand.at(i);
            r.place = QStringLiteral("hand");
            r.x = centre.x();
            r.y = centre.y();
            r.rotation = slot.tilt;
            r.scale = handScale;
            r.z = 30 + i;
            r.playable = playable.at(i);
            r.dimmed = judging && !r.playable;
            live.append(r);
        }
    }

    // My thrown card flies over everything, ending at its pile pose; the
    // same card in the fan or on the pile is this row.
    if (flyingId && flight) {
        for (auto &r : live) {
            if (r.id != *flyingId)
                continue;
            // The row holds the flight's end, not its current point, so it already has the pose
            // the card lands in.
            const auto end = flight->pose(1);
            r.place = QStringLiteral("flying");
            r.faceUp = true;
            r.x = end.point.x();
            r.y = end.point.y();
            r.rotation = end.angle;
            r.scale = 1;
            r.dimmed = false;
            r.z = flyingDepth;
        }
    }

    // These pointers lead into m_rows, so that list must stay unchanged until the loop below is
    // done with them.
    QHash<QString, const Row *> before;
    for (const auto &r : m_rows)
        before.insert(r.id, &r);
    QSet<QString> liveIds;
    for (auto &r : live) {
        liveIds.insert(r.id);
        if (auto it = before.constFind(r.id); it != before.cend()) {
            // A card that keeps its row keeps the entrance it was created with.
            const Row *old = *it;
            r.enterDx = old->enterDx;
            r.enterDy = old->enterDy;
            r.enterScale = old->enterScale;
            r.enterOpacity = old->enterOpacity;
            r.enterAngle = old->enterAngle;
            // The card came back during its exit. Its old timer has to be cancelled, or it could
            // cut short a later exit of the same card.
            if (m_exits.contains(r.id))
                m_exits.take(r.id).cancel();
            continue;
        }
        // Only new discard cards get an entrance; new rows elsewhere appear in their place with
        // the default values.
        if (r.place != QLatin1String("discard"))
            continue;
        const auto last = engine.lastPlayer();
        // With no last player the card grows in on the pile. One played by another seat starts
        // from that seat's offset, small, transparent and turned; seat 0 keeps the defaults.
        if (!last) {
            r.enterScale = 0.6;
            r.enterOpacity = 0;
        } else if (*last != 0) {
            const QPointF d = m.offset(pile, *last);
            r.enterDx = d.x();
            r.enterDy = d.y();
            r.enterScale = 0.4;
            r.enterOpacity = 0;
            r.enterAngle = -24;
        }
    }

    QList<Row> target = live;
    for (const auto &old : m_rows) {
        if (liveIds.contains(old.id))
            continue;
        // A row already on its way out is carried over untouched, so repeated calls don't restart
        // its exit or its timer.
        if (old.place == QLatin1String("leaving")) {
            target.append(old);
            continue;
        }
        Row r = old;
        qint64 ms = 0;
        // Only a draw card bound for a seat other than 0 flies off. In any other case a lost draw
        // row is simply removed.
        if (old.place == QLatin1String("draw") && engine.flyTarget() != 0) {
            const QPointF d = m.offset(drawCentre, engine.flyTarget());
            r.x = drawCentre.x() + d.x();
            r.y = drawCentre.y() + d.y();
            r.scale = 0.4;
            r.opacity = 0;
            r.rotation = -24;
            ms = flyAwayMs;
        } else if (old.place == QLatin1String("discard")) {
            // When a fifth card lands on four, the oldest shown falls out of the top 4 and fades
            // here.
            r.opacity = 0;
            ms = fadeMs;
        }
        // No exit applies, as for a vanished hand card: the row is left out of the target and goes
        // at once.
        if (ms == 0)
            continue;
        r.place = QStringLiteral("leaving");
        target.append(r);
        const QString id = r.id;
        m_exits.insert(id, m_clock.after(ms, [this, id] { drop(id); }, this));
    }
    reconcile(m_rows, target, [](const Row &r) { return r.id; });
}

void UnoCardLayerModel::drop(const QString &id)
{
    m_exits.remove(id);
    QList<Row> target = m_rows;
    // The place is checked as well as the id, so a card that is live again isn't removed.
    target.removeIf([&](const Row &r) { return r.id == id && r.place == QLatin1String("leaving"); });
    reconcile(m_rows, target, [](const Row &r) { return r.id; });
}

} // namespace velmorra
