/*
 * Gives server-played seats an id and a name that fit in among the people at a table.
 */
#include "rooms/BotSeats.h"

#include <QUuid>

namespace velmorra::server::BotSeats {

QString newId()
{
    // The prefix keeps the id from parsing as a number, which is how the kick action tells a bot
    // from a person.
    return QStringLiteral("bot-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString freeName(const QStringList &taken)
{
    static const QStringList names{
        QStringLiteral("Nova"),  QStringLiteral("Pixel"),  QStringLiteral("Comète"), QStringLiteral("Zéphyr"),
        QStringLiteral("Lynx"),  QStringLiteral("Volt"),   QStringLiteral("Saphir"), QStringLiteral("Tango"),
        QStringLiteral("Rubis"), QStringLiteral("Orbite"), QStringLiteral("Météore"), QStringLiteral("Écho"),
    };
    for (const auto &name : names) {
        if (!taken.contains(name, Qt::CaseInsensitive))
            return name;
    }
    // Only when players took every name above.
    for (int n = 1;; ++n) {
        // Ends because the list is finite: with "Bot 1" taken, the next try is "Bot 2".
        const auto name = QStringLiteral("Bot %1").arg(n);
        if (!taken.contains(name, Qt::CaseInsensitive))
            return name;
    }
}

} // namespace velmorra::server::BotSeats
