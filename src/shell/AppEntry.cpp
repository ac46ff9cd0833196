/*
 * Tracks the start of the app as a few flags that announce themselves only on a real change. The
 * splash reports its fade and its end, the account reports signing in or out, and the hub's reveal
 * depends on both: at the fade when already signed in, after a delay on a later sign-in. Window
 * phases are passed on to the Live Activity, and the context and its services may be null, in
 * which case their step is skipped.
 */
#include "shell/AppEntry.h"

#include "core/Clock.h"
#include "shell/LiveActivityControl.h"
#include "shell/ShellContext.h"

namespace velmorra {

AppEntry::AppEntry(QObject *parent) : AppEntry(ShellContext::current(), parent) {}

AppEntry::AppEntry(ShellContext *context, QObject *parent) : QObject(parent), m_context(context) {}

void AppEntry::setSignedIn(bool signedIn)
{
    // The first call sets the starting state without touching the hub, and signals only if the
    // value differs from the initial false.
    if (!m_hasSignedIn) {
        m_hasSignedIn = true;
        if (m_signedIn != signedIn) {
            m_signedIn = signedIn;
            emit signedInChanged();
        }
        return;
    }
    if (m_signedIn == signedIn)
        return;
    m_signedIn = signedIn;
    emit signedInChanged();
    if (!signedIn)
        return;
    // The hub plays its entrance after every sign-in, also when the account
    // leaves again before the delay is over.
    setHubRevealed(false);
    // The hub was lowered just before because setHubRevealed drops equal values; otherwise raising
    // it 200 ms later would signal nothing.
    if (m_context && m_context->clock)
        m_context->clock->after(hubRevealDelayMs, [this] { setHubRevealed(true); }, this);
}

void AppEntry::splashFadeStarted()
{
    if (!m_revealed) {
        m_revealed = true;
        emit revealedChanged();
    }
    if (m_signedIn)
        setHubRevealed(true);
}

void AppEntry::splashFinished()
{
    if (m_splashGone)
        return;
    m_splashGone = true;
    emit splashGoneChanged();
    // The intro's video and blur are drawn nowhere else: their pipelines
    // and freed pages go with the splash.
    if (m_context && m_context->releaseMemory)
        m_context->releaseMemory();
}

void AppEntry::scenePhaseChanged(Phase phase)
{
    auto *live = m_context ? m_context->liveActivity : nullptr;
    if (!live)
        return;
    switch (phase) {
    case Phase::Background:
    case Phase::Inactive:
        // Signed out with the splash still up, leaving the foreground starts nothing. Passing
        // through inactive to background calls start twice.
        if (m_signedIn || m_splashGone)
            live->start();
        break;
    case Phase::Active:
        live->stop();
        break;
    }
}

void AppEntry::applicationStateChanged(int state)
{
    scenePhaseChanged(phaseFor(Qt::ApplicationState(state)));
}

AppEntry::Phase AppEntry::phaseFor(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return Phase::Active;
    case Qt::ApplicationInactive:
        return Phase::Inactive;
    // Hidden and suspended leave the switch and share the background result below.
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        break;
    }
    return Phase::Background;
}

void AppEntry::setHubRevealed(bool revealed)
{
    if (m_hubRevealed == revealed)
        return;
    m_hubRevealed = revealed;
    emit hubRevealedChanged();
}

} // namespace velmorra
