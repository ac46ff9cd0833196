/*
 * Decodes the social snapshot in one pass: friends, requests, suggestions, blocked players, feed
 * and conversations. Each list is built by the fromJson of its element's record, and an error in
 * any of them leaves through Social::fromJson, so no partial snapshot is returned.
 */
#include "games/WireSocial.h"

#include "games/Decoding.h"
#include "games/WireDecode.h"

namespace velmorra::Wire {

Conversation Conversation::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    // The last message is required, so a conversation without one does not decode.
    return {r.string(QStringLiteral("userId")), decoding::integer(r, QStringLiteral("unread")),
            Message::fromJson(r.object(QStringLiteral("last")))};
}

Social Social::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    Social s;
    s.friends = recordList<FriendDTO>(r, QStringLiteral("friends"));
    s.requests = recordList<PersonDTO>(r, QStringLiteral("requests"));
    s.requestCount = decoding::optInteger(r, QStringLiteral("requestCount"));
    s.sentRequests = r.stringList(QStringLiteral("sentRequests"));
    s.suggestions = recordList<PersonDTO>(r, QStringLiteral("suggestions"));
    s.blocked = r.stringList(QStringLiteral("blocked"));
    // Names of blocked players are optional, while the plain blocked list is required.
    s.blockedPeople = optRecordList<PersonDTO::Slim>(r, QStringLiteral("blockedPeople"));
    s.feed = recordList<Feed>(r, QStringLiteral("feed"));
    s.conversations = recordList<Conversation>(r, QStringLiteral("conversations"));
    return s;
}

} // namespace velmorra::Wire
