/*
 * Merges reload requests into spaced runs. A request starts a run, arms a timer for the rest of
 * the gap, or marks one more run to follow the current one. When a run ends, drive notes the time
 * and goes back to startWhenDue if a request came meanwhile.
 */
#include "core/MergedReload.h"

#include <optional>

namespace velmorra {

struct MergedReload::State {
    Clock &clock;
    qint64 gapMs;
    Run run;
    bool running = false;
    // Set while a timer is armed or a rerun is owed; either way a further request is already
    // covered.
    bool waiting = false;
    std::optional<qint64> lastEnd;
    TimerHandle due;
};

MergedReload::MergedReload(Clock &clock, qint64 gapMs, Run run)
    : m_state(std::make_shared<State>(State{clock, gapMs, std::move(run)}))
{
}

MergedReload::~MergedReload()
{
    m_state->due.cancel();
}

void MergedReload::request()
{
    if (m_state->waiting)
        return;
    if (m_state->running)
        m_state->waiting = true;
    else
        startWhenDue(m_state);
}

void MergedReload::startWhenDue(const std::shared_ptr<State> &state)
{
    const qint64 now = state->clock.elapsed();
    // With a gap of 1000 and a run that ended at 5000, a request at 5400 is due at 6000 and waits
    // 600.
    const qint64 due = state->lastEnd ? *state->lastEnd + state->gapMs : now;
    if (due > now) {
        state->waiting = true;
        state->due = state->clock.after(due - now, [weak = std::weak_ptr(state)] {
            if (const auto alive = weak.lock()) {
                alive->waiting = false;
                drive(alive);
            }
        });
        return;
    }
    drive(state);
}

QCoro::Task<> MergedReload::drive(std::weak_ptr<State> weak)
{
    // The strong reference lives only inside this lambda, so a run in flight does not keep the
    // state alive; that is why it is locked again after the await.
    QCoro::Task<> run = [&] {
        const auto state = weak.lock();
        state->running = true;
        return state->run();
    }();
    co_await std::move(run);
    const auto state = weak.lock();
    if (!state)
        co_return;
    state->running = false;
    state->lastEnd = state->clock.elapsed();
    if (state->waiting) {
        state->waiting = false;
        startWhenDue(state);
    }
}

} // namespace velmorra
