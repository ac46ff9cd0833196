/*
 * Lets a test play both the server and the device services around one GamesStore. Replies are
 * registered by route and fetched by the store through a real Api over HTTP, while socket frames
 * are handed in directly. What the store does in return lands in plain fields and in the server's
 * request list, which the test reads afterwards. The wire functions build the JSON for replies and
 * frames. A test usually constructs the harness, registers replies, signs in and then acts, since
 * a reply must be in place before its request arrives.
 */
#pragma once

#include "FixtureServer.h"
#include "core/Defaults.h"
#include "core/SecureStore.h"
#include "core/TestClock.h"
#include "games/GamesStore.h"
#include "net/Api.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>

#include <memory>

// A games store wired to a local HTTP fixture, a test clock, in-memory
// defaults and a recording double of the realtime, push and avatar services.
struct StoreHarness {
    // The order of the members is also their order of construction: secure must come before token,
    // which is built on it.
    FixtureServer server;
    velmorra::Defaults defaults;
    velmorra::MemorySecureStore secure;
    velmorra::SessionToken token{secure};
    velmorra::TestClock clock;
    // A pointer, because it can only be made in the constructor body, once the server's address is
    // in the defaults.
    std::unique_ptr<velmorra::Api> api;

    // What the store did with the services.
    QList<QJsonObject> frames;
    // Filled when the store registers its handlers. A test calls them to act as the service, for
    // instance to report a connection.
    velmorra::GamesServices::EventHandler onEvent;
    velmorra::GamesServices::ConnectHandler onConnect;
    velmorra::GamesServices::LiveHandler onLive;
    velmorra::GamesServices::TapHandler onTap;
    std::optional<velmorra::PushTap> pendingTap;
    QList<int> badges;
    int connects = 0;
    int pushRegistrations = 0;
    QStringList invalidatedAvatars;
    QList<QPair<QString, QString>> renamedAvatars;
    int avatarRechecks = 0;
    int memoryReleases = 0;

    // Replies by "METHOD path" (path without the leading "/", query included).
    QHash<QString, FixtureServer::Reply> routes;

    // Declared last so that it is destroyed first, while the objects and fields that its services
    // refer to still exist.
    std::unique_ptr<velmorra::GamesStore> store;

    // The server address goes into the defaults before the Api is made, and the token is saved
    // before the store is, so both are in place whatever the constructors read.
    StoreHarness()
    {
        defaults.setValue(velmorra::ServerConfig::overrideKey, server.baseUrl().toString());
        token.save(QStringLiteral("tok"));
        api = std::make_unique<velmorra::Api>(defaults);
        // This handler and the service callbacks capture this, so a harness must stay where it was
        // built and not be moved.
        server.setHandler([this](const FixtureServer::Request &request) {
            // The key drops the leading slash and adds the query only if there is one: /rooms with
            // a=1 becomes "GET rooms?a=1".
            QString key = request.method + QLatin1Char(' ') + request.path.mid(1);
            if (!request.query.isEmpty())
                key += QLatin1Char('?') + request.query;
            // Routes are looked up when a request arrives, so a reply can be added or replaced
            // between two calls. A route without a reply gets a 404 with an error body.
            return routes.value(key, FixtureServer::Reply{404, R"({"error":"notFound","message":"Introuvable."})", {}});
        });
        store = makeStore();
    }

    // Can be called again for a second store on the same defaults and token, as after a restart.
    // Handlers registered by that store replace those kept from the first.
    std::unique_ptr<velmorra::GamesStore> makeStore()
    {
        velmorra::GamesServices s;
        // Each send is recorded and reported as successful, so the store sees a working socket.
        s.send = [this](const QJsonObject &frame) {
            frames.append(frame);
            return true;
        };
        s.setEventHandler = [this](velmorra::GamesServices::EventHandler h) { onEvent = std::move(h); };
        s.setConnectHandler = [this](velmorra::GamesServices::ConnectHandler h) { onConnect = std::move(h); };
        s.setLiveHandler = [this](velmorra::GamesServices::LiveHandler h) { onLive = std::move(h); };
        // Only counts the call. Nothing connects until the test calls onConnect itself.
        s.connect = [this] { ++connects; };
        s.setTapHandler = [this](velmorra::GamesServices::TapHandler h) { onTap = std::move(h); };
        // exchange empties the field as it returns the tap, so a tap is delivered once.
        s.takePendingTap = [this] { return std::exchange(pendingTap, std::nullopt); };
        s.registerPush = [this] { ++pushRegistrations; };
        s.setBadge = [this](int n) { badges.append(n); };
        s.invalidateAvatar = [this](const QString &p) { invalidatedAvatars.append(p); };
        s.renameAvatar = [this](const QString &a, const QString &b) { renamedAvatars.append({a, b}); };
        s.recheckAvatars = [this] { ++avatarRechecks; };
        s.releaseMemory = [this] { ++memoryReleases; };
        return std::make_unique<velmorra::GamesStore>(*api, token, defaults, clock, s);
    }

    // Registering a route again replaces its earlier reply.
    void reply(const QString &route, const QByteArray &body, int status = 200)
    {
        routes.insert(route, FixtureServer::Reply{status, body, {}});
    }
    void reply(const QString &route, const QJsonObject &body, int status = 200)
    {
        reply(route, QJsonDocument(body).toJson(QJsonDocument::Compact), status);
    }

    // The requests received for "METHOD path".
    QList<FixtureServer::Request> requestsTo(const QString &method, const QString &path) const
    {
        QList<FixtureServer::Request> out;
        // Unlike the route keys, the path given here must leave out the query; check that on the
        // returned requests.
        for (const auto &r : server.requests) {
            if (r.method == method && r.path.mid(1) == path)
                out.append(r);
        }
        return out;
    }

    // Hands a frame to the store as the socket would.
    void frame(const QJsonObject &json)
    {
        // The type is passed both on its own and inside the body. A frame without one arrives with
        // an empty type.
        store->handle(json.value(QStringLiteral("type")).toString(), QJsonDocument(json).toJson(QJsonDocument::Compact));
    }

    // Types are in sending order. A frame without a type still gives an empty entry, so positions
    // match those in frames.
    QStringList frameTypes() const
    {
        QStringList out;
        for (const auto &f : frames)
            out.append(f.value(QStringLiteral("type")).toString());
        return out;
    }

    // The constructor saves a token but loads no account, so tests that need a signed-in player
    // must call this first.
    void signIn(const QString &id = QStringLiteral("me"))
    {
        velmorra::Account account;
        account.id = id;
        account.pseudo = QStringLiteral("Moi");
        store->load(account);
    }
};

// JSON builders of the server's records.
namespace wire {

// Converting to UTC first makes the text end in Z, with milliseconds, whatever zone the time came
// in.
inline QString iso(const QDateTime &t) { return t.toUTC().toString(Qt::ISODateWithMs); }

inline QJsonObject message(const QString &id, const QDateTime &date, bool fromMe = false,
                           const QString &text = QStringLiteral("salut"))
{
    return {{"id", id}, {"fromMe", fromMe}, {"kind", "text"}, {"text", text}, {"date", iso(date)}};
}

// An invite is a message of another kind: its text is empty and the game and room code carry the
// content.
inline QJsonObject invite(const QString &id, const QDateTime &date, const QString &code = QStringLiteral("4821"),
                          bool fromMe = false)
{
    return {{"id", id},         {"fromMe", fromMe}, {"kind", "invite"}, {"text", ""},
            {"gameId", "unorush"}, {"roomCode", code}, {"date", iso(date)}};
}

inline QJsonObject friendDto(const QString &id, const QString &name, int points = 0)
{
    return {{"id", id}, {"name", name}, {"status", QJsonObject{{"kind", "online"}}}, {"level", 3}, {"weeklyPoints", points}};
}

inline QJsonObject person(const QString &id, const QString &name)
{
    return {{"id", id}, {"name", name}, {"mutual", 2}};
}

inline QJsonObject player(const QString &userId, const QString &name, bool host = false)
{
    return {{"userId", userId}, {"name", name}, {"isHost", host}, {"isReady", false}, {"isBot", false}};
}

// The host is given by id and is not checked against the players, so the caller must keep hostId
// in line with the player marked as host.
inline QJsonObject room(const QString &code, const QString &hostId, const QJsonArray &players)
{
    return {{"code", code},
            {"gameId", "unorush"},
            {"hostId", hostId},
            {"hostName", "Hôte"},
            {"isPublic", true},
            {"maxPlayers", 4},
            {"settings", QJsonObject{{"rounds", 3}, {"seconds", 20}}},
            {"state", "waiting"},
            {"players", players}};
}

// Each of the seven lists starts empty, and an override replaces the list under its key, so a test
// names only what it needs. An unknown key is added, not refused.
inline QJsonObject social(const QJsonObject &overrides = {})
{
    QJsonObject s{{"friends", QJsonArray()},      {"requests", QJsonArray()}, {"sentRequests", QJsonArray()},
                  {"suggestions", QJsonArray()},  {"blocked", QJsonArray()},  {"feed", QJsonArray()},
                  {"conversations", QJsonArray()}};
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

} // namespace wire
