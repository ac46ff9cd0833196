/*
 * Converts the account's settings and progress between JSON and typed structs. A fromJson reads
 * through a JsonReader, and the two reply types pass the object under their one key to the nested
 * record's fromJson. An exception from that nested read leaves through the outer call, so the
 * caller gets a full record or none. The toJson methods rebuild the same nesting.
 */
#include "wire/WireAccount.h"

#include "core/JsonReader.h"

namespace velmorra::Wire {

PrivacyBody PrivacyBody::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    PrivacyBody b;
    b.searchable = r.boolean(QStringLiteral("searchable"));
    b.acceptRequests = r.boolean(QStringLiteral("acceptRequests"));
    b.showOnline = r.boolean(QStringLiteral("showOnline"));
    b.notifyInvites = r.boolean(QStringLiteral("notifyInvites"));
    b.notifyMessages = r.boolean(QStringLiteral("notifyMessages"));
    b.notifyFriends = r.boolean(QStringLiteral("notifyFriends"));
    // Read as optional because a settings reply may lack the key; the six switches above are
    // required.
    b.readReceipts = r.optBoolean(QStringLiteral("readReceipts"));
    return b;
}

QJsonObject PrivacyBody::toJson() const
{
    QJsonObject out{
        {QStringLiteral("searchable"), searchable},
        {QStringLiteral("acceptRequests"), acceptRequests},
        {QStringLiteral("showOnline"), showOnline},
        {QStringLiteral("notifyInvites"), notifyInvites},
        {QStringLiteral("notifyMessages"), notifyMessages},
        {QStringLiteral("notifyFriends"), notifyFriends},
    };
    // Tests presence, not value: a stored false is written as false, and an unset switch leaves
    // the key out.
    if (readReceipts)
        out.insert(QStringLiteral("readReceipts"), *readReceipts);
    return out;
}

PrivacyResponse PrivacyResponse::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    return {PrivacyBody::fromJson(r.object(QStringLiteral("settings")))};
}

QJsonObject PrivacyResponse::toJson() const
{
    return {{QStringLiteral("settings"), settings.toJson()}};
}

ProgressResponse ProgressResponse::fromJson(const QJsonValue &value)
{
    const JsonReader r(value);
    // Must name the same date encoding as toJson, or a written record would not read back.
    return {PlayerProgress::fromJson(r.object(QStringLiteral("progress")), DateEncoding::iso8601)};
}

QJsonObject ProgressResponse::toJson() const
{
    return {{QStringLiteral("progress"), progress.toJson(DateEncoding::iso8601)}};
}

} // namespace velmorra::Wire
