#include "ScreenMemory.h"

#include "RecycledBatches.h"
#include "core/FreedMemory.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace velmorra {

ScreenMemory::ScreenMemory(QQuickWindow &window, QQmlEngine &engine, Clock &clock)
    : m_window(window), m_engine(engine), m_clock(clock)
{
}

void ScreenMemory::release()
{
    // Asked while the screen's objects are being deleted: the components
    // they were made from are unused only once all of them are gone.
    m_pending.cancel();
    m_pending = m_clock.after(0, [this] {
        // The collector deletes the objects only scripts held later, from
        // the event loop: their components are let go on the next turn.
        m_engine.collectGarbage();
        m_pending = m_clock.after(0, [this] {
            m_engine.trimComponentCache();
            // The files let go of leave their strings and lookups to the
            // collector, which would otherwise wait for the next allocations.
            m_engine.collectGarbage();
            m_window.releaseResources();
            dropRecycledBatches(m_window);
            m_pending = m_clock.after(trimAfterMs, releaseFreedMemory, this);
        }, this);
    }, this);
    m_rest.cancel();
    m_rest = m_clock.after(restTrimAfterMs, releaseFreedMemory, this);
}

} // namespace velmorra
