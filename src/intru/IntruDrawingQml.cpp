/*
 * Exposes the IntruDrawing calculations to QML by turning their structs into maps and lists, and
 * role names into colours and texts. Confetti state lives with the caller, which gets the pieces
 * from confettiPieces and passes them back to confettiFrame with the elapsed time. A piece travels
 * as seven values in the field order of ConfettiPiece, so both methods must change together.
 */
#include "intru/IntruDrawingQml.h"

#include "intru/IntruDrawing.h"
#include "intru/IntruRoleLook.h"

#include <QColor>

namespace velmorra {

QVariantMap IntruDrawingQml::ring(const QVariant &endsAt, double totalSeconds) const
{
    // The QPointer turns null if the Clock is destroyed first, and the system time then takes
    // over. UTC is fine here, since msecsTo compares instants and not local readings.
    const QDateTime now = m_clock ? m_clock->currentDateTime() : QDateTime::currentDateTimeUtc();
    // An undefined value converts to an invalid date, which becomes nullopt and so the "–" ring.
    const QDateTime end = endsAt.toDateTime();
    const auto r = IntruDrawing::ring(end.isValid() ? std::optional(end) : std::nullopt, totalSeconds, now);
    return {{QStringLiteral("progress"), r.progress}, {QStringLiteral("urgent"), r.urgent},
            {QStringLiteral("label"), r.label},       {QStringLiteral("scale"), r.scale},
            {QStringLiteral("spoken"), r.spoken}};
}

QVariantMap IntruDrawingQml::voteArrow(QPointF from, QPointF to, double inset) const
{
    const auto a = IntruDrawing::voteArrow(from, to, inset);
    return {{QStringLiteral("start"), a.start},         {QStringLiteral("control"), a.control},
            {QStringLiteral("end"), a.end},             {QStringLiteral("barbLeft"), a.barbLeft},
            {QStringLiteral("barbRight"), a.barbRight}};
}

QVariantList IntruDrawingQml::confettiPieces() const
{
    QVariantList list;
    // Each call draws a new burst from the global generator, so the result has to be kept while
    // the burst plays; a second call would make the pieces jump.
    for (const auto &p : IntruDrawing::confettiPieces(*QRandomGenerator::global()))
        // Wrapped: appending a bare list would splice its items in.
        list.append(QVariant(QVariantList{p.x, p.delay, p.speed, p.drift, p.spin, p.size, p.color}));
    return list;
}

QVariantList IntruDrawingQml::confettiFrame(const QVariantList &pieces, double elapsed, double width, double height,
                                            int colorCount) const
{
    QVariantList frame;
    for (const auto &entry : pieces) {
        const auto f = entry.toList();
        QVariantList placed;
        // Guards the indexing below: a list of another length gives an empty entry and still holds
        // its place in the frame.
        if (f.size() == 7) {
            const IntruDrawing::ConfettiPiece piece{f[0].toDouble(), f[1].toDouble(), f[2].toDouble(),
                                                    f[3].toDouble(), f[4].toDouble(), f[5].toDouble(), f[6].toInt()};
            // No value before the piece's delay has passed or once its 4 s are over, and `placed`
            // then stays empty.
            if (const auto draw = IntruDrawing::confettiAt(piece, elapsed, width, height))
                placed = {draw->position.x(), draw->position.y(), draw->angle, draw->opacity, piece.size,
                          IntruDrawing::confettiColor(piece, colorCount)};
        }
        // Wrapped: appending a bare list would splice its items in.
        frame.append(QVariant(placed));
    }
    return frame;
}

QVariantMap IntruDrawingQml::role(const QString &raw) const
{
    const auto role = intruRole(raw);
    // The other keys are left out here, so QML reads them as undefined and not as empty texts.
    if (!role)
        return {{QStringLiteral("tint"), QColor(255, 122, 89)}};
    const auto look = IntruRoleLook::of(*role);
    return {{QStringLiteral("tint"), tint(*role)},          {QStringLiteral("title"), look.title},
            {QStringLiteral("upper"), look.title.toUpper()}, {QStringLiteral("symbol"), look.symbol},
            {QStringLiteral("tagline"), look.tagline},      {QStringLiteral("sentence"), look.sentence}};
}

double IntruDrawingQml::flipFaceOpacity(double angle, bool isFront) const
{
    return IntruDrawing::flipFaceOpacity(angle, isFront);
}

} // namespace velmorra
