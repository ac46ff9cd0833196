/*
 * Builds the refusals of the social routes, each with an HTTP status, a fixed code for the client
 * and a French message for the player. Having them in one place lets different causes give exactly
 * the same reply where the difference must not show.
 */
#include "social/SocialErrors.h"

namespace velmorra::server::SocialErrors {

// A player who blocked the caller gets this one too: the block is not told.
ApiReply unknownPlayer()
{
    return ApiReply::error(404, QStringLiteral("playerNotFound"), QStringLiteral("Ce joueur est introuvable."));
}

ApiReply notYourself()
{
    return ApiReply::error(400, QStringLiteral("notYourself"), QStringLiteral("Tu ne peux pas faire ça avec toi-même."));
}

ApiReply alreadyFriends()
{
    return ApiReply::error(409, QStringLiteral("alreadyFriends"), QStringLiteral("Vous êtes déjà amis."));
}

ApiReply requestsClosed()
{
    return ApiReply::error(403, QStringLiteral("requestsClosed"),
                           QStringLiteral("Ce joueur n'accepte pas les demandes d'ami."));
}

// Used for the caller's own block only, so its code gives nothing away. A block by the other
// player is answered with unknownPlayer.
ApiReply unblockFirst()
{
    return ApiReply::error(409, QStringLiteral("blocked"),
                           QStringLiteral("Débloque ce joueur pour lui envoyer une demande."));
}

// The wait named in the message goes with the ten-minute request window in SocialService.cpp;
// change them together.
ApiReply tooManyRequests()
{
    return ApiReply::error(429, QStringLiteral("tooManyRequests"),
                           QStringLiteral("Tu as envoyé trop de demandes. Réessaie dans quelques minutes."));
}

// Also the answer when a request exists but is no longer pending.
ApiReply requestGone()
{
    return ApiReply::error(404, QStringLiteral("requestNotFound"), QStringLiteral("Cette demande n'existe plus."));
}

ApiReply feedEntryGone()
{
    return ApiReply::error(404, QStringLiteral("feedNotFound"), QStringLiteral("Cette activité n'existe plus."));
}

ApiReply queryTooLong()
{
    return ApiReply::error(400, QStringLiteral("queryTooLong"), QStringLiteral("Ta recherche est trop longue."));
}

} // namespace velmorra::server::SocialErrors
