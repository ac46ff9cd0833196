#pragma once

#include "core/Clock.h"

#include <QObject>

class QQmlEngine;
class QQuickWindow;

namespace velmorra {

// Gives back what a screen that is gone leaves behind: what only the script
// engine still holds of it (its contexts, kept by its functions, and the
// objects its scripts made), the scene graph's cached pipelines and textures
// (made again for what is still drawn), the batches that drew the screen,
// the glyph caches of fonts only it showed and what the software
// rasteriser's idle scenes still hold of it, the engine's components that no
// object uses any more and what their scripts leave to the collector, then
// the pages the allocator keeps free once all of that is deleted.
class ScreenMemory : public QObject {
public:
    ScreenMemory(QQuickWindow &window, QQmlEngine &engine, Clock &clock);

    // When a screen goes; the release follows once its objects are deleted.
    void release();

    // The render thread drops its resources between frames: the freed pages
    // are asked back once it has.
    static constexpr qint64 trimAfterMs = 500;
    // Qt goes on freeing what a gone screen used on timers of its own (its
    // font cache lets go of unused fonts every ten seconds): after an evening
    // of games, pages came free up to 36 s after the universe was left, none
    // later. Asked back again once no screen has gone for this long.
    static constexpr qint64 restTrimAfterMs = 45'000;

private:
    QQuickWindow &m_window;
    QQmlEngine &m_engine;
    Clock &m_clock;
    TimerHandle m_pending;
    TimerHandle m_rest;
};

} // namespace velmorra
