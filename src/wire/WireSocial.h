#pragma once

#include "wire/WireMessage.h"
#include "wire/WirePeople.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QStringList>

#include <optional>

// The social snapshot of GET social. fromJson reads strictly and throws
// DecodeError: one bad element anywhere fails the whole snapshot. toJson
// writes the form fromJson reads.
namespace velmorra::Wire {

struct Conversation {
    QString userId; // the other user
    int unread = 0;
    Message last;

    static Conversation fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const Conversation &, const Conversation &) = default;
};

struct Social {
    QList<FriendDTO> friends;
    QList<PersonDTO> requests; // received
    std::optional<int> requestCount;
    QStringList sentRequests; // user ids
    QList<PersonDTO> suggestions;
    QStringList blocked; // user ids
    std::optional<QList<PersonDTO::Slim>> blockedPeople;
    QList<Feed> feed;
    QList<Conversation> conversations;

    static Social fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const Social &, const Social &) = default;
};

} // namespace velmorra::Wire
