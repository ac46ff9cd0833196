/*
 * Runs the matches that the server referees. `start` announces a match to its players and, for the
 * two games that have a referee, creates one and files it by match id in `m_quizzes` or
 * `m_intrus`. Frames from players are then routed to the referee by that id, and an id found in
 * neither map is ignored. A referee sends its events through the realtime hub and passes its
 * standings to `credit`, which saves progress and returns the XP per user. On `finished` it is
 * taken out of its map and deleted.
 */
#include "Referees.h"

#include "Database.h"
#include "MatchStarts.h"
#include "ProgressStore.h"
#include "RealtimeHub.h"
#include "core/JsonReader.h"
#include "games/ProgressCredit.h"
#include "quiz/QuizBank.h"
#include "quiz/QuizDraw.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReferees, "velmorra.server.referees")

namespace velmorra::server {

namespace {

const QString quizGame = QStringLiteral("quizrush");
const QString intruGame = QStringLiteral("intrurush");

// Wraps a referee's event in the envelope that goes to the players, with the type "match" outside
// and the event's own fields inside.
QJsonObject matchEventFrame(const QJsonObject &event)
{
    return {{QStringLiteral("type"), QStringLiteral("match")}, {QStringLiteral("event"), event}};
}

} // namespace

Referees::Referees(RealtimeHub &realtime, Database &db, ProgressStore &progress, Clock &clock, QObject *parent)
    : QObject(parent), m_realtime(realtime), m_db(db), m_progress(progress), m_clock(clock)
{
    // The callbacks hold `this`, so the hub must deliver no frame once this object is gone.
    m_realtime.onFrame(QStringLiteral("quiz_answer"),
                       [this](const Caller &caller, const QJsonObject &frame) { answer(caller.userId, frame); });
    m_realtime.onFrame(QStringLiteral("match_sync"),
                       [this](const Caller &caller, const QJsonObject &frame) { sync(caller.userId, frame); });
    // Five frame types share one handler, which reads the type again. A new type must be added
    // both here and to the chain in `onIntru`.
    for (const auto type : {"intru_clue", "intru_vote", "intru_guess", "intru_react", "intru_leave"})
        m_realtime.onFrame(QString::fromLatin1(type),
                           [this](const Caller &caller, const QJsonObject &frame) { onIntru(caller.userId, frame); });
}

// A game added here also needs its own branch in `start`, where any refereed game other than
// "intrurush" gets a quiz referee.
bool Referees::referees(const QString &gameId)
{
    return gameId == quizGame || gameId == intruGame;
}

void Referees::start(Wire::MatchEvent event)
{
    // A start without a game id counts as not refereed and stays offline.
    const bool online = referees(event.gameId.value_or(QString()));
    event.online = online;
    // Sent before the referee is created, so the players get the start ahead of the referee's
    // first event.
    MatchStarts::sendToPlayers(m_realtime, event);
    if (online && event.gameId == intruGame)
        startIntru(event);
    else if (online)
        startQuiz(event);
}

void Referees::startQuiz(const Wire::MatchEvent &event)
{
    const auto settings = event.settings.value_or(Wire::Settings());
    // The recent questions and the random source belong to this object, so successive quizzes
    // share them.
    QuizDraw draw(QuizBank::shipped(), m_recentQuestions, m_random);
    // The match id must be set, as it is dereferenced unchecked. Missing players, settings, theme
    // or difficulty fall back to empty or default values.
    QuizReferee::Setup setup{*event.matchId, event.players.value_or(QList<MatchStarts::Seat>()),
                             double(settings.seconds),
                             draw.draw(settings.theme.value_or(QString()), settings.difficulty.value_or(QString()),
                                       settings.rounds)};
    // Copied before `setup` is moved from, because the map and the `finished` handler still need
    // it.
    const auto matchId = setup.matchId;
    // The callbacks run after this function has returned, so they copy `event`. With `this` as
    // parent, a referee whose match never finishes is deleted with this object.
    auto *referee = new QuizReferee(
        std::move(setup), m_clock, m_random,
        [this](const QString &userId, const QJsonObject &out) {
            // Referees hold user ids as text, while the hub wants numbers.
            m_realtime.sendTo(userId.toLongLong(), matchEventFrame(out));
        },
        [this, event](const QList<QuizReferee::Standing> &standings) { return credit(event, standings); }, this);
    m_quizzes.insert(matchId, referee);
    connect(referee, &QuizReferee::finished, this, [this, matchId, referee, event] {
        m_quizzes.remove(matchId);
        // This runs inside the referee's own signal, so it must not be deleted before that call
        // returns.
        referee->deleteLater();
        // A room's match ends with the room's "back"; any other with its last event.
        if (event.mode != QLatin1String("room")) {
            // Undoes the playing state that `sendToPlayers` gave each person seated; bots had
            // none.
            for (const auto &seat : event.players.value_or(QList<MatchStarts::Seat>())) {
                if (!seat.isBot)
                    m_realtime.presence().stoppedPlaying(seat.userId.toLongLong());
            }
        }
    });
    // Comes last, so the map entry and the `finished` handler are in place even if the match ends
    // at once.
    referee->start();
}

// Follows the same steps as `startQuiz`: copy the id, create the referee, file it, connect
// `finished`, then start.
void Referees::startIntru(const Wire::MatchEvent &event)
{
    IntruReferee::Setup setup{*event.matchId, event.players.value_or(QList<MatchStarts::Seat>()),
                              event.settings.value_or(Wire::Settings())};
    const auto matchId = setup.matchId;
    auto *referee = new IntruReferee(
        std::move(setup), m_clock, m_random,
        [this](const QString &userId, const QJsonObject &out) {
            m_realtime.sendTo(userId.toLongLong(), matchEventFrame(out));
        },
        [this, event](const QList<IntruReferee::Standing> &standings) {
            // `credit` takes quiz standings, so these are converted; the 0 stands for correct
            // answers, which this game does not supply.
            QList<QuizReferee::Standing> credited;
            for (const auto &s : standings)
                credited.append({s.userId, s.isBot, s.score, 0, s.rank});
            return credit(event, credited);
        },
        this);
    m_intrus.insert(matchId, referee);
    connect(referee, &IntruReferee::finished, this, [this, matchId, referee, event] {
        m_intrus.remove(matchId);
        referee->deleteLater();
        // Players in a room stay marked as playing here too, until the room's "back".
        if (event.mode != QLatin1String("room")) {
            for (const auto &seat : event.players.value_or(QList<MatchStarts::Seat>())) {
                if (!seat.isBot)
                    m_realtime.presence().stoppedPlaying(seat.userId.toLongLong());
            }
        }
    });
    referee->start();
}

void Referees::onIntru(qint64 userId, const QJsonObject &frame)
{
    const JsonReader reader(frame);
    // The lookup gives null for an unknown id, so a frame that arrives after its match has ended
    // is dropped.
    const auto intru = m_intrus.value(reader.string(QStringLiteral("matchId")));
    if (!intru)
        return;
    // Back to text, the form in which seats and standings hold user ids.
    const auto user = QString::number(userId);
    const auto type = reader.string(QStringLiteral("type"));
    if (type == QLatin1String("intru_clue"))
        intru->clue(user, reader.string(QStringLiteral("text")));
    else if (type == QLatin1String("intru_vote"))
        intru->vote(user, reader.integer(QStringLiteral("target")));
    else if (type == QLatin1String("intru_guess"))
        intru->guess(user, reader.optString(QStringLiteral("text")).value_or(QString()));
    else if (type == QLatin1String("intru_react"))
        intru->react(user, reader.string(QStringLiteral("reaction")), reader.optInteger(QStringLiteral("to")));
    else if (type == QLatin1String("intru_leave"))
        intru->leave(user);
}

QHash<QString, qint64> Referees::credit(const Wire::MatchEvent &start,
                                        const QList<QuizReferee::Standing> &standings)
{
    // Read once, so all players of a match are credited for the same day even if midnight passes
    // during the loop.
    const auto now = m_clock.currentDateTime();
    const auto today = ProgressCredit::dayOf(now);
    QHash<QString, qint64> xp;
    try {
        // One transaction covers the whole match: either every person in it is credited or none
        // is.
        m_db.transaction([&] {
            for (const auto &standing : standings) {
                if (standing.isBot)
                    continue;
                const qint64 userId = standing.userId.toLongLong();
                auto progress = m_progress.load(userId);
                // Bots earn nothing but still count as opponents: two people and two bots give
                // each person a match of 4 players.
                const MatchCredit match{start.gameId.value_or(QString()), standing.rank, int(standings.size()),
                                        int(standing.score), standing.correct,
                                        start.mode == QLatin1String("daily")};
                // Must come before `save`, which stores the progress that `apply` has worked on.
                xp.insert(standing.userId, ProgressCredit::apply(progress, match, now, today));
                m_progress.save(userId, progress);
            }
        });
    } catch (const DatabaseError &e) {
        qCWarning(lcReferees) << "could not credit match" << start.matchId.value_or(QString()) << ":" << e.what();
        // Returns an empty map and not `xp`, which may already hold gains for players whose
        // changes were just rolled back.
        return {};
    }
    return xp;
}

void Referees::answer(qint64 userId, const QJsonObject &frame)
{
    const JsonReader reader(frame);
    // As in `onIntru`, an answer for a finished or unknown match is ignored.
    const auto quiz = m_quizzes.value(reader.string(QStringLiteral("matchId")));
    if (quiz)
        quiz->answer(QString::number(userId), reader.integer(QStringLiteral("index")),
                     reader.integer(QStringLiteral("choice")));
}

void Referees::sync(qint64 userId, const QJsonObject &frame)
{
    // The frame names only the match and not its game, so both maps are tried.
    const auto quiz = m_quizzes.value(JsonReader(frame).string(QStringLiteral("matchId")));
    if (quiz)
        quiz->sync(QString::number(userId));
    if (const auto intru = m_intrus.value(JsonReader(frame).string(QStringLiteral("matchId"))))
        intru->sync(QString::number(userId));
}

} // namespace velmorra::server
