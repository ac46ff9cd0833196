/*
 * Keeps the player's progress, the daily match and the choice of games and player counts. Changes
 * to m_progress pass through setProgress(), which signals and stores them: record() credits a
 * match locally, syncProgress() takes the server's version, and setStakeWaitlist() shows a choice
 * before the server confirms it.
 */
#include "games/GamesStore.h"

#include "core/Defaults.h"
#include "games/ProgressCredit.h"
#include "games/WireBodies.h"
#include "games/WireValues.h"
#include "net/Api.h"

#include <QPointer>

#include <algorithm>

namespace velmorra {

// Gregorian, ASCII digits, the device's time zone: the day a daily bonus
// belongs to.
QString GamesStore::today() const
{
    return ProgressCredit::dayOf(m_clock.currentDateTime());
}

void GamesStore::setProgress(const PlayerProgress &progress)
{
    m_progress = progress;
    emit progressChanged();
    emit friendsRankingChanged();
    // Without a key the progress lives in memory only.
    if (m_progressKey)
        m_defaults.setValue(*m_progressKey, progress.toJson(DateEncoding::secondsSince2001));
}

// Credits a finished match on a copy, so the change is signalled and saved once, as a whole, and
// returns the gain computed by ProgressCredit::apply().
int GamesStore::record(const MatchOutcome &outcome)
{
    PlayerProgress p = m_progress;
    const MatchCredit credit{outcome.game.id, outcome.rank, outcome.players, outcome.score, outcome.correct,
                             outcome.kind == MatchConfig::Kind::daily};
    const int gain = ProgressCredit::apply(p, credit, m_clock.currentDateTime(), today());
    setProgress(p);
    return gain;
}

QCoro::Task<> GamesStore::syncProgress()
{
    QPointer self(this);
    std::optional<Wire::ProgressResponse> reply;
    try {
        reply = co_await m_api.sendDecodedOrNull(QStringLiteral("GET"), QStringLiteral("me"), std::nullopt, token(),
                                                 &Wire::ProgressResponse::fromJson);
    } catch (...) {
        co_return;
    }
    // A failed or empty answer leaves the local progress untouched.
    if (self && reply)
        setProgress(reply->progress);
}

void GamesStore::setStakeWaitlist(bool on)
{
    // Kept so that a refused request can put the earlier choice back.
    const bool before = m_progress.stakeWaitlist;
    PlayerProgress p = m_progress;
    p.stakeWaitlist = on;
    setProgress(p);
    // Only the latest tap's outcome counts: an older reply landing late
    // would show a choice the user has since changed.
    const quint64 tap = ++m_waitlistGeneration;
    // Each tap carries its own number. After on (tap 1) and off (tap 2), the outcome of tap 1 no
    // longer matches the counter and is dropped, be it a reply or an error.
    [](QPointer<GamesStore> self, bool on, bool before, quint64 tap) -> QCoro::Task<> {
        std::optional<Wire::ProgressResponse> reply;
        try {
            reply = co_await self->m_api.sendDecodedOrNull(QStringLiteral("PATCH"), QStringLiteral("me/progress"),
                                                           Wire::stakeWaitlistBody(on), self->token(),
                                                           &Wire::ProgressResponse::fromJson);
        } catch (...) {
            if (self && tap == self->m_waitlistGeneration) {
                // Starts from the progress as it is now and undoes this one field, so a match
                // recorded during the request keeps its credit.
                PlayerProgress p = self->m_progress;
                p.stakeWaitlist = before;
                self->setProgress(p);
                self->showError(std::current_exception());
            }
            co_return;
        }
        if (self && reply && tap == self->m_waitlistGeneration)
            self->setProgress(reply->progress);
    }(this, on, before, tap);
}

void GamesStore::startDaily()
{
    // One daily match per tap burst: repeated taps while the start is on
    // its way would present the quiz twice.
    if (m_dailyStarting)
        return;
    m_dailyStarting = true;
    [](QPointer<GamesStore> self) -> QCoro::Task<> {
        try {
            co_await self->m_api.send(QStringLiteral("POST"), QStringLiteral("daily/start"), QJsonObject(),
                                      self->token());
        } catch (...) {
            if (self) {
                // Cleared on failure as well as on success; left set, it would block every later
                // tap.
                self->m_dailyStarting = false;
                self->showError(std::current_exception());
            }
            co_return;
        }
        if (self)
            self->m_dailyStarting = false;
    }(this);
}

bool GamesStore::isDailyDone() const
{
    return ProgressCredit::isDailyDone(m_progress, today());
}

QList<GameMode> GamesStore::recentGames() const
{
    QList<GameMode> out;
    for (const auto &id : m_progress.recentGames)
        out.append(GameMode::named(id));
    return out;
}

GameMode GamesStore::featuredGame() const
{
    // With no recent game to go by, a fixed one is featured.
    return GameMode::named(m_progress.recentGames.isEmpty() ? QStringLiteral("quizrush")
                                                            : m_progress.recentGames.first());
}

// The saved count holds only while the game still offers it: a saved 6 with choices of 2 and 4
// falls back to defaultPlayers().
int GamesStore::players(const GameMode &game) const
{
    const auto it = m_preferredPlayers.constFind(game.id);
    if (it != m_preferredPlayers.constEnd() && game.playerChoices().contains(*it))
        return *it;
    return game.defaultPlayers();
}

} // namespace velmorra
