/*
 * Plays the splash as one coroutine: wait for the intro to start, show it, wait out its play time,
 * fade, then stop it. Time comes from the context's clock, and the view follows through properties
 * and signals. With no playable video, both end signals fire at once, so a listener waiting for
 * the end is still released.
 */
#include "shell/SplashTimeline.h"

#include "core/Clock.h"
#include "core/Defaults.h"
#include "core/SettingKey.h"
#include "shell/ShellContext.h"

#include <QPointer>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace velmorra {

// A 450 by 1000 view at 16/9 gives video 800 and band 100, so top is 0.1, inner (160 + 100) / 1000
// = 0.26 and half 0.08. A height of zero or less keeps the zero mask and avoids the division.
SplashMask SplashMask::compute(double width, double height, double aspect)
{
    SplashMask mask;
    if (height <= 0)
        return mask;
    const double video = std::min(width * aspect, height);
    const double band = std::max((height - video) / 2, 0.0);
    mask.top = band / height;
    mask.inner = (video * 0.2 + band) / height;
    mask.half = (mask.inner - mask.top) / 2;
    return mask;
}

SplashTimeline::SplashTimeline(QObject *parent)
    : SplashTimeline(ShellContext::current(), ShellContext::current() ? ShellContext::current()->intro : nullptr,
                     parent)
{
}

SplashTimeline::SplashTimeline(ShellContext *context, IntroSource *intro, QObject *parent)
    : QObject(parent), m_context(context), m_intro(intro)
{
}

double SplashTimeline::aspect() const
{
    return m_intro ? m_intro->aspect() : 16.0 / 9.0;
}

QVariantList SplashTimeline::maskStops(double width, double height) const
{
    const auto m = SplashMask::compute(width, height, aspect());
    const auto stop = [](double position, double alpha) {
        return QVariantMap{{QStringLiteral("position"), position}, {QStringLiteral("alpha"), alpha}};
    };
    return {stop(0, 0),
            stop(m.top, 0),
            stop(m.top + m.half, 0.5),
            stop(m.inner, 1),
            stop(1 - m.inner, 1),
            stop(1 - m.top - m.half, 0.5),
            stop(1 - m.top, 0),
            stop(1, 0)};
}

QCoro::Task<> SplashTimeline::run()
{
    QPointer<SplashTimeline> self(this);
    std::optional<double> playTime;
    if (m_intro)
        playTime = co_await m_intro->start();
    // The object may be destroyed while the coroutine is suspended, so each wait is followed by
    // this check before members are touched.
    if (!self)
        co_return;
    if (!playTime) {
        if (m_intro)
            m_intro->stop();
        emit fadeStarted();
        emit finished();
        co_return;
    }
    Clock &clock = *m_context->clock;
    if (m_context->sound) {
        QPointer<ShellContext> context(m_context);
        // The sound setting is read when the delay ends, not when it is scheduled.
        clock.after(soundDelayMs, [context] {
            if (context && context->sound
                && (!context->defaults || SettingKey::isOn(*context->defaults, SettingKey::sounds)))
                context->sound->play(soundOffset);
        });
    }
    m_videoVisible = true;
    emit videoVisibleChanged();
    // A 5 s video waits 5000 + 200 = 5200 ms.
    co_await clock.sleep(std::max<qint64>(0, std::llround(*playTime * 1000) + tailMs));
    if (!self)
        co_return;
    emit fadeStarted();
    m_exiting = true;
    emit exitingChanged();
    co_await clock.sleep(fadeMs);
    if (!self)
        co_return;
    m_intro->stop();
    emit finished();
}

} // namespace velmorra
