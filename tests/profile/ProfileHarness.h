/*
 * Gives the profile tests one ready set of services on top of the games store's harness. The
 * account is written to the defaults first and the account store is built afterwards, so a test
 * starts signed in with the account it passed. The other services share the same api, token and
 * clock where they need them, and requestsFor() reads back what reached the fixture server.
 */
#pragma once

#include "RecordingHapticsDriver.h"
#include "auth/AuthStore.h"
#include "core/Haptics.h"
#include "net/AvatarStore.h"
#include "net/Push.h"
#include "net/PushPlatform.h"
#include "tst_gamesstore.h"

#include <QJsonDocument>

// Push's system side: the prompt answers with `answer`.
class FakePushPlatform final : public velmorra::PushPlatform {
public:
    void setCallbacks(Callbacks c) override { callbacks = std::move(c); }
    velmorra::PushAuthorization authorizationStatus() override { return status; }
    QCoro::Task<> requestAuthorization() override
    {
        // The status changes before the coroutine finishes, so whoever awaits the prompt finds the
        // answer already in place.
        status = answer;
        co_return;
    }
    void registerForRemote() override {}
    void unregisterForRemote() override {}
    void setBadgeCount(int) override {}

    Callbacks callbacks;
    velmorra::PushAuthorization status = velmorra::PushAuthorization::notDetermined;
    velmorra::PushAuthorization answer = velmorra::PushAuthorization::authorized;
};

// The games store's harness plus the account, avatar, push and haptics
// services of the profile screens, all on one fixture server.
struct ProfileHarness : StoreHarness {
    // A pointer, unlike its neighbours, so that it can be built in the constructor body once the
    // defaults hold the account.
    std::unique_ptr<velmorra::AuthStore> auth;
    velmorra::AvatarStore avatars{*api, token, clock};
    // Declared before `push`, which takes it by reference: members are built in declaration order.
    // The haptics driver precedes `haptics` for the same reason.
    FakePushPlatform pushPlatform;
    velmorra::Push push{*api, token, defaults, pushPlatform};
    RecordingHapticsDriver hapticsDriver;
    velmorra::Haptics haptics{defaults, hapticsDriver};

    ProfileHarness() : ProfileHarness(accountJson()) {}
    explicit ProfileHarness(const QJsonObject &account)
    {
        defaults.setValue(velmorra::AuthStore::sessionKey, account);
        auth = std::make_unique<velmorra::AuthStore>(*api, token, defaults, clock);
    }

    static QJsonObject accountJson(const QString &pseudo = QStringLiteral("Zoé_Martin"))
    {
        return {{"id", "me"},           {"pseudo", pseudo},     {"email", "zoe@example.org"},
                {"birthDate", "2001-03-05"}, {"firstName", "Zoé"}, {"lastName", ""},
                {"phone", ""},          {"address", ""},        {"postalCode", ""},
                {"city", "Lyon"},       {"country", ""}};
    }

    static QByteArray accountReply(const QJsonObject &account)
    {
        return QJsonDocument(QJsonObject{{"account", account}}).toJson(QJsonDocument::Compact);
    }

    QList<FixtureServer::Request> requestsFor(const QString &method, const QString &pathStart) const
    {
        QList<FixtureServer::Request> out;
        for (const auto &r : server.requests) {
            // Recorded paths begin with a slash and pathStart does not, so "pseudo/available"
            // matches "/pseudo/available". It is a prefix match, so a shorter start also catches
            // longer paths.
            if (r.method == method && r.path.mid(1).startsWith(pathStart))
                out.append(r);
        }
        return out;
    }
};
