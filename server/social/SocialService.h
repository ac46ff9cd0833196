#pragma once

#include "base/KeptAnswers.h"
#include "base/RateLimiter.h"
#include "social/PrivacyStore.h"
#include "social/SocialStore.h"
#include "wire/WirePeople.h"
#include "wire/WireSocial.h"

#include <memory>
#include <optional>

namespace velmorra::server {

struct ServerContext;

// What the social endpoints share: the social and privacy stores, the
// per-user limits, the records they build for one viewer and the frames
// they send.
class SocialService {
public:
    static constexpr int SuggestionCount = 10;
    static constexpr int SearchResultCount = 20;
    static constexpr int RankingLength = 100;
    static constexpr int XpPerLevel = 500;

    explicit SocialService(ServerContext &context);

    ServerContext &ctx;
    SocialStore store;
    PrivacyStore privacy;
    RateLimiter requestLimit; // friend requests sent
    RateLimiter typingLimit;  // typing frames forwarded

    // A user or feed id as the app sends it: the decimal text of a positive number.
    static std::optional<qint64> parseId(const QString &text);
    std::optional<QString> nameOf(qint64 userId) const;

    // As the user's friends see it.
    Wire::Status statusOf(qint64 userId) const;

    Wire::Social snapshot(qint64 viewer) const;
    // The snapshot's JSON, kept until anything it shows may have changed.
    QByteArray snapshotAnswer(qint64 viewer);
    Wire::RequestsDTO requests(qint64 viewer) const;
    Wire::Search search(qint64 viewer, const QString &query) const;
    // None for an unknown player and for one blocked either way.
    std::optional<Wire::Profile> profile(qint64 viewer, qint64 userId) const;
    Wire::Ranking ranking(qint64 viewer) const;
    // The ranking's JSON, kept until anything stored changes.
    QByteArray rankingAnswer(qint64 viewer);

    // A "social" frame to each of them, once, when what changed is committed.
    void sendSocial(const QList<qint64> &userIds);

    // What kept answers may take: 90 snapshots of 360 friends, 600 rankings.
    static constexpr qsizetype KeptSnapshotBytes = 8 * 1024 * 1024;
    static constexpr qsizetype KeptRankingBytes = 4 * 1024 * 1024;

private:
    KeptAnswers m_snapshots;
    KeptAnswers m_rankings;

    std::optional<Wire::PersonDTO> person(qint64 viewer, qint64 other, std::optional<QDateTime> date) const;
};

// Parts of registerSocialEndpoints; their handlers keep the service alive.
void registerPeopleEndpoints(const std::shared_ptr<SocialService> &social);
void registerSettingsEndpoints(const std::shared_ptr<SocialService> &social);

} // namespace velmorra::server
