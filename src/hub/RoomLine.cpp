#include "hub/RoomLine.h"

#include "games/IntruCatalog.h"

#include <algorithm>

namespace velmorra {

QString roomSettingsLine(const GameRoom &room)
{
    const MatchSettings &s = room.settings;
    QString line = room.game.roundsText(s.rounds) + QStringLiteral(" · ") + QString::number(s.seconds)
                   + QStringLiteral(" s");
    if (room.game.id == QLatin1String("quizrush"))
        line += s.quizSummary();
    if (room.game.id == QLatin1String("intrurush"))
        line += intruSummary(s);
    if (!s.rules.isEmpty())
        line += QStringLiteral(" · Originals");
    return line;
}

bool roomIsFull(const GameRoom &room)
{
    return room.players.size() >= room.maxPlayers;
}

SeatGauge SeatGauge::of(int filled, int total)
{
    return SeatGauge{std::max(filled, 0), std::max(total, 0)};
}

int SeatGauge::segments() const
{
    return std::min(total, maxSegments);
}

int SeatGauge::lit() const
{
    return std::min(filled, segments());
}

qreal SeatGauge::segmentWidth() const
{
    return total <= 6 ? 10 : 7;
}

QString SeatGauge::countText() const
{
    return QString::number(filled) + QLatin1Char('/') + QString::number(total);
}

QString SeatGauge::accessibleText() const
{
    return QString::number(filled) + QStringLiteral(" joueurs sur ") + QString::number(total);
}

} // namespace velmorra
