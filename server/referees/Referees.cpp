/*
 * Starts refereed matches, routes players' frames to the right referee and closes matches down.
 * start announces the match, enters it in m_running and creates one of three referees, whose
 * callbacks send events and credit results through this class. A match ends either when its
 * referee emits finished or when it is deserted or abandoned; both ways go through forget and then
 * ended, which emits over. m_running and the three referee maps share the match id as key and must
 * be cleared together, as forget does.
 */
#include "referees/Referees.h"

#include "accounts/ProgressStore.h"
#include "base/Database.h"
#include "core/JsonReader.h"
#include "games/ProgressCredit.h"
#include "quiz/QuizBank.h"
#include "quiz/QuizDraw.h"
#include "realtime/RealtimeHub.h"
#include "referees/MatchStarts.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReferees, "velmorra.server.referees")

namespace velmorra::server {

namespace {

const QString quizGame = QStringLiteral("quizrush");
const QString unoGame = QStringLiteral("unorush");
const QString intruGame = QStringLiteral("intrurush");

// The app says nothing when its person quits a quiz outside a room.
bool quitsUnheard(const Wire::MatchEvent &match)
{
    return match.gameId == quizGame && match.mode != QLatin1String("room");
}

QJsonObject matchEventFrame(const QJsonObject &event)
{
    return {{QStringLiteral("type"), QStringLiteral("match")}, {QStringLiteral("event"), event}};
}

} // namespace

// The frame handlers are registered once and look up the match by its id on each frame, so they
// serve matches started later too.
Referees::Referees(RealtimeHub &realtime, Database &db, ProgressStore &progress, const SocialHooks &social,
                   Clock &clock, QObject *parent)
    : QObject(parent), m_realtime(realtime), m_db(db), m_progress(progress), m_social(social), m_clock(clock)
{
    m_realtime.onFrame(QStringLiteral("quiz_answer"),
                       [this](const Caller &caller, const QJsonObject &frame) { answer(caller.userId, frame); });
    m_realtime.onFrame(QStringLiteral("match_sync"),
                       [this](const Caller &caller, const QJsonObject &frame) { sync(caller.userId, frame); });
    // The last socket of a person closing may leave a match with nobody present.
    connect(&m_realtime, &RealtimeHub::wentOffline, this, [this] {
        // keys() gives a copy of the ids, needed because endIfDeserted may remove entries from
        // m_running during the loop.
        for (const auto &matchId : m_running.keys())
            endIfDeserted(matchId);
    });

    const auto cardId = QStringLiteral("cardId");
    const auto target = QStringLiteral("target");
    onUno(QStringLiteral("uno_play"),
          [cardId](UnoReferee &uno, const QString &user, const JsonReader &f) { uno.play(user, f.string(cardId)); });
    onUno(QStringLiteral("uno_draw"), [](UnoReferee &uno, const QString &user, const JsonReader &) { uno.draw(user); });
    onUno(QStringLiteral("uno_keep"), [](UnoReferee &uno, const QString &user, const JsonReader &) { uno.keep(user); });
    onUno(QStringLiteral("uno_color"), [](UnoReferee &uno, const QString &user, const JsonReader &f) {
        uno.chooseColor(user, f.integer(QStringLiteral("color")));
    });
    onUno(QStringLiteral("uno_call"),
          [](UnoReferee &uno, const QString &user, const JsonReader &) { uno.callLast(user); });
    onUno(QStringLiteral("uno_catch"),
          [](UnoReferee &uno, const QString &user, const JsonReader &) { uno.catchForgetter(user); });
    onUno(QStringLiteral("uno_leave"), [this](UnoReferee &uno, const QString &user, const JsonReader &f) {
        // Only a leave that the referee accepts is recorded here, so a refused frame does not mark
        // anybody as gone.
        if (uno.leave(user))
            left(f.string(QStringLiteral("matchId")), user);
    });
    onUno(QStringLiteral("uno_heist"), [target](UnoReferee &uno, const QString &user, const JsonReader &f) {
        uno.heist(user, f.integer(target));
    });
    onUno(QStringLiteral("uno_heist_answer"), [](UnoReferee &uno, const QString &user, const JsonReader &f) {
        uno.answerHeist(user, f.boolean(QStringLiteral("accept")));
    });
    onUno(QStringLiteral("uno_accuse"), [](UnoReferee &uno, const QString &user, const JsonReader &) { uno.accuse(user); });
    onUno(QStringLiteral("uno_breath"), [cardId, target](UnoReferee &uno, const QString &user, const JsonReader &f) {
        uno.breath(user, f.integer(target), f.string(cardId));
    });
    onUno(QStringLiteral("uno_react"), [](UnoReferee &uno, const QString &user, const JsonReader &f) {
        uno.react(user, f.string(QStringLiteral("reaction")), f.optInteger(QStringLiteral("to")));
    });
    // One handler serves the five types, since onIntru reads the type from the frame again. A new
    // type must be added in both places.
    for (const auto type : {"intru_clue", "intru_vote", "intru_guess", "intru_react", "intru_leave"})
        m_realtime.onFrame(QString::fromLatin1(type),
                           [this](const Caller &caller, const QJsonObject &frame) { onIntru(caller.userId, frame); });
}

bool Referees::referees(const QString &gameId)
{
    return gameId == quizGame || gameId == unoGame || gameId == intruGame;
}

void Referees::start(Wire::MatchEvent event)
{
    const bool online = referees(event.gameId.value_or(QString()));
    // Set before sending: sendToPlayers builds the frame from this event and uses online to choose
    // how the playing status ends.
    event.online = online;
    MatchStarts::sendToPlayers(m_realtime, event);
    if (!online)
        return;
    // The entry must exist before the referee runs, since left, credit and endIfDeserted look the
    // match up here. The empty second part is the set of those who left.
    m_running.insert(*event.matchId, {event, {}});
    if (event.gameId == quizGame)
        startQuiz(event);
    else if (event.gameId == unoGame)
        startUno(event);
    else if (event.gameId == intruGame)
        startIntru(event);
    // Comes last so that forget finds the referee in its map. If none of the people seated is
    // online at the start, the match ends here at once.
    endIfDeserted(*event.matchId);
}

void Referees::startQuiz(const Wire::MatchEvent &event)
{
    const auto settings = event.settings.value_or(Wire::Settings());
    QuizDraw draw(QuizBank::shipped(), m_recentQuestions, m_random);
    QuizReferee::Setup setup{*event.matchId, event.players.value_or(QList<MatchStarts::Seat>()),
                             double(settings.seconds),
                             draw.draw(settings.theme.value_or(QString()), settings.difficulty.value_or(QString()),
                                       settings.rounds)};
    // Copied first, as setup is moved from in the next statement.
    const auto matchId = setup.matchId;
    auto *referee = new QuizReferee(
        std::move(setup), m_clock, m_random,
        [this](const QString &userId, const QJsonObject &out) {
            m_realtime.sendTo(userId.toLongLong(), matchEventFrame(out));
        },
        [this, event](const QList<QuizReferee::Standing> &standings) {
            // The event is captured by value, because this runs long after startQuiz has returned.
            // It is called from the quiz's finish, before finished is emitted, so m_running still
            // knows who left.
            QList<Result> results;
            for (const auto &s : standings)
                results.append({s.userId, s.isBot, s.rank, int(s.score), s.correct});
            return credit(event, results);
        },
        this);
    m_quizzes.insert(matchId, referee);
    // The match is forgotten before ended emits over, so a listener that asks runningFor no longer
    // finds it.
    connect(referee, &QuizReferee::finished, this, [this, matchId, event] {
        forget(matchId);
        ended(event);
    });
    referee->start();
}

void Referees::startUno(const Wire::MatchEvent &event)
{
    const auto settings = event.settings.value_or(Wire::Settings());
    UnoReferee::Setup setup{*event.matchId, event.players.value_or(QList<MatchStarts::Seat>()), settings.rounds,
                            double(settings.seconds), settings.rules.value_or(QStringList())};
    const auto matchId = setup.matchId;
    auto *referee = new UnoReferee(
        std::move(setup), m_clock, m_random,
        [this](const QString &userId, const QJsonObject &out) {
            m_realtime.sendTo(userId.toLongLong(), matchEventFrame(out));
        },
        [this, event](const QList<UnoReferee::Standing> &standings) {
            QList<Result> results;
            for (const auto &s : standings)
                results.append({s.userId, s.isBot, s.rank, s.score, 0});
            return credit(event, results);
        },
        this);
    m_unos.insert(matchId, referee);
    connect(referee, &UnoReferee::finished, this, [this, matchId, event] {
        forget(matchId);
        ended(event);
    });
    referee->start();
}

// A refereed match is over for its players with its last event, in a room
// too: players who close the app on the result are not seen playing on.
void Referees::ended(const Wire::MatchEvent &event)
{
    for (const auto &seat : event.players.value_or(QList<MatchStarts::Seat>())) {
        if (!seat.isBot)
            m_realtime.presence().stoppedPlaying(seat.userId.toLongLong());
    }
    emit over(event);
}

void Referees::forget(const QString &matchId)
{
    m_running.remove(matchId);
    // take removes the entry and gives null when the id is not in that map, so the same code
    // serves all three games. deleteLater matters when this is reached from a referee's own
    // finished signal: deleting at once would destroy an object whose method is still running.
    if (const auto quiz = m_quizzes.take(matchId))
        quiz->deleteLater();
    if (const auto uno = m_unos.take(matchId))
        uno->deleteLater();
    if (const auto intru = m_intrus.take(matchId))
        intru->deleteLater();
}

void Referees::left(const QString &matchId, const QString &userId)
{
    const auto it = m_running.find(matchId);
    if (it == m_running.end())
        return;
    // The iterator is used before endIfDeserted, which may remove the entry it points to.
    it->left.insert(userId);
    endIfDeserted(matchId);
}

bool Referees::isPresent(const Running &match, const QString &userId) const
{
    // A lost connection counts only while it lasts, but a person in left is absent even when
    // online.
    return m_realtime.isOnline(userId.toLongLong()) && !match.left.contains(userId);
}

void Referees::endIfDeserted(const QString &matchId)
{
    const auto it = m_running.constFind(matchId);
    if (it == m_running.cend())
        return;
    const auto seats = it->start.players.value_or(QList<MatchStarts::Seat>());
    // Bots never keep a match going: with two bots and one person, that person's departure ends
    // it.
    const bool anyone = std::any_of(seats.cbegin(), seats.cend(), [&](const MatchStarts::Seat &s) {
        return !s.isBot && isPresent(*it, s.userId);
    });
    if (!anyone)
        desert(matchId);
}

void Referees::abandon(const QString &matchId)
{
    // Unlike endIfDeserted, this ends the match even with people present. An unknown id is
    // ignored, so no empty event reaches ended.
    if (m_running.contains(matchId))
        desert(matchId);
}

void Referees::leave(const QString &matchId, qint64 userId)
{
    const auto user = QString::number(userId);
    // The referee is told first; if that ends the match, left finds no entry and does nothing. A
    // quiz has no leave of its own, so there only the departure is recorded and the seat stays in
    // the match.
    if (const auto uno = m_unos.value(matchId))
        uno->leave(user);
    if (const auto intru = m_intrus.value(matchId))
        intru->leave(user);
    left(matchId, user);
}

std::optional<Wire::MatchEvent> Referees::runningFor(qint64 userId) const
{
    const auto id = QString::number(userId);
    for (const auto &match : m_running) {
        const auto seats = match.start.players.value_or(QList<MatchStarts::Seat>());
        const bool seated = std::any_of(seats.cbegin(), seats.cend(),
                                        [&](const MatchStarts::Seat &s) { return !s.isBot && s.userId == id; });
        // Someone who left is free for another match even while this one goes on, so the search
        // continues past it.
        if (seated && !match.left.contains(id))
            return match.start;
    }
    return std::nullopt;
}

std::optional<Wire::MatchEvent> Referees::holding(qint64 userId) const
{
    const auto running = runningFor(userId);
    // A quiz outside a room does not count as holding the person, because they may have quit it
    // without the server hearing. leaveQuitQuiz deals with those.
    return running && !quitsUnheard(*running) ? running : std::nullopt;
}

void Referees::leaveQuitQuiz(qint64 userId)
{
    if (const auto running = runningFor(userId); running && quitsUnheard(*running))
        leave(*running->matchId, userId);
}

void Referees::desert(const QString &matchId)
{
    // Copied before forget removes the entry that holds it. Nothing is credited on this path.
    const auto start = m_running.value(matchId).start;
    forget(matchId);
    ended(start);
}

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
            QList<Result> results;
            for (const auto &s : standings)
                results.append({s.userId, s.isBot, s.rank, int(s.score), 0});
            return credit(event, results);
        },
        this);
    // In the map before start is called, so that if the match ended during start, forget could
    // still find and release the referee.
    m_intrus.insert(matchId, referee);
    connect(referee, &IntruReferee::finished, this, [this, matchId, event] {
        forget(matchId);
        ended(event);
    });
    referee->start();
}

void Referees::onIntru(qint64 userId, const QJsonObject &frame)
{
    const JsonReader reader(frame);
    const auto matchId = reader.string(QStringLiteral("matchId"));
    const auto intru = m_intrus.value(matchId);
    // The id of an ended or unknown match, or of another game, is dropped without a reply.
    if (!intru)
        return;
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
    else if (type == QLatin1String("intru_leave") && intru->leave(user))
        left(matchId, user);
}

// Saves the result of each human who stayed and returns the XP by user id. One transaction holds
// the whole match, so that either all of them are credited or none.
QHash<QString, qint64> Referees::credit(const Wire::MatchEvent &start, const QList<Result> &results)
{
    const auto now = m_clock.currentDateTime();
    const auto today = ProgressCredit::dayOf(now);
    // Those who left had their seat played by the server to the end.
    const auto leavers = m_running.value(start.matchId.value_or(QString())).left;
    QHash<QString, qint64> xp;
    QList<qint64> credited;
    try {
        m_db.transaction([&] {
            for (const auto &result : results) {
                if (result.isBot || leavers.contains(result.userId))
                    continue;
                const qint64 userId = result.userId.toLongLong();
                auto progress = m_progress.load(userId);
                // The size counts every seat, bots and leavers included, and ranks are not closed
                // up: in a match of four where the winner left, the runner-up is still credited as
                // second of four.
                const MatchCredit match{start.gameId.value_or(QString()), result.rank, int(results.size()),
                                        result.score, result.correct, start.mode == QLatin1String("daily")};
                xp.insert(result.userId, ProgressCredit::apply(progress, match, now, today));
                m_progress.save(userId, progress);
                credited.append(userId);
            }
        });
    } catch (const DatabaseError &e) {
        qCWarning(lcReferees) << "could not credit match" << start.matchId.value_or(QString()) << ":" << e.what();
        // Returns an empty hash rather than xp, which may already hold amounts from before the
        // failure that were not kept.
        return {};
    }
    // The note to friends is a courtesy: the credit stands without it.
    try {
        m_social.friendsSeeChanges(credited);
    } catch (const DatabaseError &e) {
        qCWarning(lcReferees) << "friends not told of match" << start.matchId.value_or(QString()) << ":" << e.what();
    }
    return xp;
}

void Referees::answer(qint64 userId, const QJsonObject &frame)
{
    const JsonReader reader(frame);
    const auto quiz = m_quizzes.value(reader.string(QStringLiteral("matchId")));
    // The verdict of answer is dropped, so a refused choice brings no reply; an accepted one shows
    // in the "answered" event.
    if (quiz)
        quiz->answer(QString::number(userId), reader.integer(QStringLiteral("index")),
                     reader.integer(QStringLiteral("choice")));
}

void Referees::onUno(const QString &type, UnoIntent intent)
{
    // intent is copied into the handler, which outlives this call. It runs only when the id names
    // a running match of this game; other frames are dropped.
    m_realtime.onFrame(type, [this, intent](const Caller &caller, const QJsonObject &frame) {
        const JsonReader reader(frame);
        if (const auto uno = m_unos.value(reader.string(QStringLiteral("matchId"))))
            intent(*uno, QString::number(caller.userId), reader);
    });
}

void Referees::sync(qint64 userId, const QJsonObject &frame)
{
    const auto matchId = JsonReader(frame).string(QStringLiteral("matchId"));
    // start puts an id in at most one of the three maps, so at most one referee replies; the other
    // lookups give null.
    if (const auto quiz = m_quizzes.value(matchId))
        quiz->sync(QString::number(userId));
    if (const auto uno = m_unos.value(matchId))
        uno->sync(QString::number(userId));
    if (const auto intru = m_intrus.value(matchId))
        intru->sync(QString::number(userId));
}

} // namespace velmorra::server
