/*
 * Sets up the whole games page for a test, with a local server behind the API and a clock moved by
 * hand. The constructor stores the server's address and a token, installs a handler that answers
 * from routes, then fills and publishes the contexts. A test adds answers with reply(), calls
 * load(), and reads the outcome through store(), frames and the server's request log. The contexts
 * point at members of the rig, so it must outlive their use.
 */
#pragma once

#include "FixtureServer.h"
#include "RecordingClipboard.h"
#include "RecordingHapticsDriver.h"
#include "ScreenTest.h"
#include "SignedInAuth.h"

#include "core/Defaults.h"
#include "core/Haptics.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "friends/FriendsQml.h"
#include "games/GamesStore.h"
#include "hub/HubContext.h"
#include "hub/HubQml.h"
#include "intru/IntruPartyContext.h"
#include "intru/IntruQml.h"
#include "messages/MessagesQml.h"
#include "net/Api.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"
#include "profile/ProfileQml.h"
#include "quiz/QuizContext.h"
#include "quiz/QuizQml.h"
#include "shell/OrientationVeil.h"
#include "shell/ShellContext.h"
#include "shell/ShellQml.h"
#include "uno/UnoQml.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <memory>

// The games universe (GamesView) on the real store, on the virtual clock:
// its requests answered by a scripted server by "METHOD path" routes, its
// realtime frames recorded, and every screen it can open registered with the
// services the app gives it.
struct HubScreenRig {
    FixtureServer server;
    velmorra::Defaults defaults;
    velmorra::MemorySecureStore secure;
    velmorra::SessionToken token{secure};
    velmorra::TestClock clock;
    // Made in the constructor body, once the server's address is in defaults, which a plain member
    // could not wait for.
    std::unique_ptr<velmorra::Api> api;
    RecordingHapticsDriver driver;
    velmorra::Haptics haptics{defaults, driver};
    RecordingClipboard clipboard;
    velmorra::OrientationVeil veil;
    velmorra::ShellContext shell;
    velmorra::HubContext hub;
    SignedInAuth auth;
    QList<QJsonObject> frames;
    QHash<QString, FixtureServer::Reply> routes;
    QRandomGenerator partyRandom{1};
    velmorra::IntruPartyContext party{&defaults, &haptics, &clock, &partyRandom};
    QRandomGenerator quizRandom{7};
    // Quiz and hub frames land in the same list, in sending order. The lambda writes to frames, so
    // frames is declared first.
    velmorra::QuizContext quiz{clock, haptics, velmorra::QuizContext::appDraw(), quizRandom,
                               [this](const QJsonObject &frame) {
                                   frames.append(frame);
                                   return true;
                               }};
    // Declared last, so it is destroyed first, while the contexts and services its QML uses still
    // exist.
    ScreenTest screen;

    HubScreenRig()
    {
        using namespace velmorra;
        defaults.setValue(ServerConfig::overrideKey, server.baseUrl().toString());
        token.save(QStringLiteral("tok"));
        api = std::make_unique<Api>(defaults);
        server.setHandler([this](const FixtureServer::Request &request) {
            // mid(1) drops the leading slash: a GET on /social looks up "GET social". The lookup
            // runs at each request, so a changed route applies from the next one on.
            return routes.value(request.method + QLatin1Char(' ') + request.path.mid(1),
                                FixtureServer::Reply{404, R"({"error":"notFound","message":"Introuvable."})", {}});
        });
        shell.clock = &clock;
        shell.defaults = &defaults;
        shell.haptics = &haptics;
        shell.veil = &veil;
        registerShellQml();
        ShellContext::setCurrent(&shell);
        registerUnoQml();
        registerQuizQml(quiz);
        registerFriendsQml();
        registerMessagesQml();
        registerProfileQml();
        registerIntruQml(&clock, &haptics);
        IntruPartyContext::setCurrent(&party);
        hub.api = api.get();
        hub.token = &token;
        hub.defaults = &defaults;
        hub.clock = &clock;
        hub.clipboard = &clipboard;
        hub.services.send = [this](const QJsonObject &frame) {
            frames.append(frame);
            return true;
        };
        registerHubQml();
        HubContext::setCurrent(&hub);
    }

    void reply(const QString &route, const QJsonObject &body, int status = 200)
    {
        routes.insert(route, FixtureServer::Reply{status, QJsonDocument(body).toJson(QJsonDocument::Compact), {}});
    }
    bool load()
    {
        // The cast makes the variant hold a plain QObject pointer instead of a SignedInAuth
        // pointer.
        return screen.load(QStringLiteral("games/GamesView.qml"),
                           {{QStringLiteral("auth"), QVariant::fromValue(static_cast<QObject *>(&auth))}});
    }
    velmorra::GamesStore *store() const
    {
        // Needs a successful load() first, since it reads the root item. The result is null if the
        // property holds no GamesStore.
        return qobject_cast<velmorra::GamesStore *>(screen.root()->property("store").value<QObject *>());
    }
    QStringList frameTypes() const
    {
        QStringList out;
        for (const auto &f : frames)
            out.append(f.value(QStringLiteral("type")).toString());
        return out;
    }
    int requests(const QString &method, const QString &path) const
    {
        int n = 0;
        // Each comparison adds 0 or 1. The path is given without its leading slash, as in routes.
        for (const auto &r : server.requests)
            n += r.method == method && r.path.mid(1) == path;
        return n;
    }
};
