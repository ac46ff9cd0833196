#pragma once

#include "wire/PlayerProgress.h"

#include <QJsonObject>
#include <QJsonValue>

#include <optional>

// Transfer records of the account's games settings and progress. Each
// fromJson reads strictly and throws DecodeError.
namespace velmorra::Wire {

// A reply that is not read: any JSON value is accepted.
struct Ok {
    static Ok fromJson(const QJsonValue &) { return {}; }
};

// The privacy and notification switches; a request body (seven keys) and
// part of the me/settings replies, where "readReceipts" may be missing.
struct PrivacyBody {
    bool searchable = true;
    bool acceptRequests = true;
    bool showOnline = true;
    bool notifyInvites = true;
    bool notifyMessages = true;
    bool notifyFriends = true;
    std::optional<bool> readReceipts;

    static PrivacyBody fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const PrivacyBody &, const PrivacyBody &) = default;
};

// Reply of GET and PATCH me/settings.
struct PrivacyResponse {
    PrivacyBody settings;
    static PrivacyResponse fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const PrivacyResponse &, const PrivacyResponse &) = default;
};

// Reply of GET me and PATCH me/progress; other keys are ignored.
struct ProgressResponse {
    PlayerProgress progress;
    static ProgressResponse fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
    friend bool operator==(const ProgressResponse &, const ProgressResponse &) = default;
};

} // namespace velmorra::Wire
