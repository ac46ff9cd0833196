/*
 * Turns an ApiError into the French sentence to show: the server's own message for the server
 * kind, a fixed text for the other three.
 */
#include "net/ApiError.h"

namespace velmorra {

QString ApiError::text() const
{
    switch (kind) {
    case Kind::server:
        return message;
    case Kind::unauthorized:
        return QStringLiteral("Ta session a expiré. Reconnecte-toi.");
    case Kind::offline:
        return QStringLiteral("Impossible de joindre le serveur VELMORRA. Vérifie ta connexion et réessaie.");
    case Kind::unexpected:
        break;
    }
    return QStringLiteral("Le serveur a répondu de façon inattendue. Réessaie.");
}

} // namespace velmorra
