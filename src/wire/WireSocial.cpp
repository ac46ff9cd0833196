/*
 * Converts the social snapshot and its conversations between JSON and C++ records. Lists of
 * people, feed entries and conversations pass element by element through the element type's own
 * conversion, while the lists of user ids are plain string arrays.
 */
#include "wire/WireSocial.h"

#include "wire/Decoding.h"
#include "wire/WireDecode.h"

namespace velmorra::Wire {

Conversation Conversation::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    // Filled by position, in the order userId, unread, last. A conversation needs its last
    // message: without that object the decoding fails.
    return {r.string(QStringLiteral("userId")), decoding::integer(r, QStringLiteral("unread")),
            Message::fromJson(r.object(QStringLiteral("last")))};
}

QJsonObject Conversation::toJson() const
{
    return {{QStringLiteral("userId"), userId}, {QStringLiteral("unread"), unread}, {QStringLiteral("last"), last.toJson()}};
}

Social Social::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    Social s;
    s.friends = recordList<FriendDTO>(r, QStringLiteral("friends"));
    s.requests = recordList<PersonDTO>(r, QStringLiteral("requests"));
    // Read on its own and not derived from requests: when the key is missing the count stays
    // unset, which differs from a count of 0.
    s.requestCount = decoding::optInteger(r, QStringLiteral("requestCount"));
    s.sentRequests = r.stringList(QStringLiteral("sentRequests"));
    s.suggestions = recordList<PersonDTO>(r, QStringLiteral("suggestions"));
    s.blocked = r.stringList(QStringLiteral("blocked"));
    s.blockedPeople = optRecordList<PersonDTO::Slim>(r, QStringLiteral("blockedPeople"));
    s.feed = recordList<Feed>(r, QStringLiteral("feed"));
    s.conversations = recordList<Conversation>(r, QStringLiteral("conversations"));
    return s;
}

QJsonObject Social::toJson() const
{
    QJsonObject out{{QStringLiteral("friends"), encodeList(friends)},
                    {QStringLiteral("requests"), encodeList(requests)},
                    {QStringLiteral("sentRequests"), QJsonArray::fromStringList(sentRequests)},
                    {QStringLiteral("suggestions"), encodeList(suggestions)},
                    {QStringLiteral("blocked"), QJsonArray::fromStringList(blocked)},
                    {QStringLiteral("feed"), encodeList(feed)},
                    {QStringLiteral("conversations"), encodeList(conversations)}};
    insertIfSet(out, QStringLiteral("requestCount"), requestCount);
    insertIfSet(out, QStringLiteral("blockedPeople"), blockedPeople);
    return out;
}

} // namespace velmorra::Wire
