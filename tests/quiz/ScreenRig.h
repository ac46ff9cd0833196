/*
 * Extends the engine rig with what a quiz screen needs to play an online match: an HTTP fixture, a
 * session, a games store and a recorder for outgoing frames. Requests are answered from the routes
 * table, incoming match events are passed to the store by deliver, and what the screen sends
 * collects in sent. The helpers in the frames namespace build the event bodies that deliver wraps.
 */
#pragma once

#include "FixtureServer.h"
#include "QuizRig.h"
#include "core/SecureStore.h"
#include "games/GamesStore.h"
#include "net/Api.h"
#include "net/ServerConfig.h"
#include "net/SessionToken.h"
#include "quiz/QuizContext.h"
#include "quiz/QuizScreen.h"

#include <QJsonArray>
#include <QJsonDocument>

// A quiz screen model on test doubles: the engine's rig (virtual time,
// recorded haptics, seeded draw), a games store whose requests a local
// fixture answers, and the frames the screen sent.
struct ScreenRig : QuizRig {
    explicit ScreenRig(int bankSize = 30) : QuizRig(bankEntries(QStringLiteral("art"), 1, bankSize))
    {
        // The server address is put in the defaults before Api is built on them, so requests go to
        // the local fixture.
        defaults.setValue(velmorra::ServerConfig::overrideKey, server.baseUrl().toString());
        token.save(QStringLiteral("tok"));
        api = std::make_unique<velmorra::Api>(defaults);
        // Routes are looked up when a request arrives, so a test can fill the table after
        // construction. The key is the method, a space and the path without its leading slash; a
        // request with no entry gets the 404.
        server.setHandler([this](const FixtureServer::Request &request) {
            return routes.value(request.method + QLatin1Char(' ') + request.path.mid(1),
                                FixtureServer::Reply{404, R"({"error":"notFound","message":"Introuvable."})", {}});
        });
        store = std::make_unique<velmorra::GamesStore>(*api, token, defaults, clock);
        velmorra::Account account;
        account.id = QStringLiteral("u1");
        account.pseudo = QStringLiteral("Moi");
        store->load(account);
        context = std::make_unique<velmorra::QuizContext>(
            clock, haptics, draw, random, [this](const QJsonObject &frame) {
                // Returning true reports the frame as sent, so the screen behaves as if connected.
                sent.append(frame);
                return true;
            });
    }

    // Store and configuration are in place before appear runs. Opening again replaces the previous
    // screen, and references to it become invalid.
    velmorra::QuizScreen &open(const velmorra::MatchConfig &config)
    {
        screen = std::make_unique<velmorra::QuizScreen>(context.get());
        screen->setStore(store.get());
        screen->setConfig(config);
        screen->appear();
        return *screen;
    }

    // Hands a match frame to the store as the socket would.
    void deliver(const QJsonObject &event)
    {
        // The event is copied so that the match id can be added. The id is the "m1" that
        // quizConfig sets, which ties the frame to the open match.
        QJsonObject withMatch = event;
        withMatch.insert(QStringLiteral("matchId"), QStringLiteral("m1"));
        const QJsonObject frame{{QStringLiteral("type"), QStringLiteral("match")},
                                {QStringLiteral("event"), withMatch}};
        store->handle(QStringLiteral("match"), QJsonDocument(frame).toJson(QJsonDocument::Compact));
    }

    int requests(const QString &method, const QString &path) const
    {
        int n = 0;
        for (const auto &r : server.requests)
            n += r.method == method && r.path.mid(1) == path;
        return n;
    }

    int feedbacks(velmorra::Feedback kind) const { return int(driver.feedbacks.count(kind)); }

    // Steps the virtual clock until the match is over (or `limitMs` passed).
    void playToEnd(const velmorra::QuizEngine &engine, qint64 limitMs = 600000)
    {
        for (qint64 t = 0; t < limitMs && engine.phase() != velmorra::QuizEngine::Phase::finished; t += 50)
            clock.advance(50);
    }

    // Declaration order matters: the store is built on the api and token, and the screen on the
    // context and store, so destruction in reverse takes each user down before what it relies on.
    FixtureServer server;
    velmorra::MemorySecureStore secure;
    velmorra::SessionToken token{secure};
    std::unique_ptr<velmorra::Api> api;
    QHash<QString, FixtureServer::Reply> routes;
    std::unique_ptr<velmorra::GamesStore> store;
    std::unique_ptr<velmorra::QuizContext> context;
    std::unique_ptr<velmorra::QuizScreen> screen;
    QList<QJsonObject> sent;
};

namespace frames {

// The index appears in the text too, so question(1) reads "Question 1 ?" and a test can tell which
// frame is on screen. The match id is left out because deliver adds it.
inline QJsonObject question(int index, int total = 2)
{
    return {{QStringLiteral("kind"), QStringLiteral("question")},
            {QStringLiteral("index"), index},
            {QStringLiteral("total"), total},
            {QStringLiteral("category"), QStringLiteral("Sport")},
            {QStringLiteral("text"), QStringLiteral("Question %1 ?").arg(index)},
            {QStringLiteral("choices"), QJsonArray{"Un", "Deux", "Trois", "Quatre"}},
            {QStringLiteral("seconds"), 12}};
}

inline QJsonObject result(const QString &userId, bool correct, int gain, int score)
{
    return {{QStringLiteral("userId"), userId},
            {QStringLiteral("correct"), correct},
            {QStringLiteral("gain"), gain},
            {QStringLiteral("score"), score}};
}

// The results array is meant to be filled with objects from result, one per player, and answer is
// a position in the question's four choices.
inline QJsonObject reveal(int answer, const QJsonArray &results)
{
    return {{QStringLiteral("kind"), QStringLiteral("reveal")},
            {QStringLiteral("answer"), answer},
            {QStringLiteral("results"), results}};
}

inline QJsonObject answered(const QString &userId)
{
    return {{QStringLiteral("kind"), QStringLiteral("answered")}, {QStringLiteral("userId"), userId}};
}

inline QJsonObject finished(const QJsonArray &ranking, const QJsonObject &xp)
{
    return {{QStringLiteral("kind"), QStringLiteral("finished")},
            {QStringLiteral("ranking"), ranking},
            {QStringLiteral("xp"), xp}};
}

inline QJsonObject rank(const QString &userId, int score)
{
    return {{QStringLiteral("userId"), userId}, {QStringLiteral("score"), score}};
}

} // namespace frames
