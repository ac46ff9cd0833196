#include "GlyphCaches.h"

#include <QQuickWindow>
#include <QtQuick/private/qquickwindow_p.h>
#include <QtQuick/private/qsgcontext_p.h>

namespace velmorra {

namespace {

// The caches are a protected member of the render context; a derived class
// may name it.
struct CachesOf : QSGRenderContext {
    static const auto &of(const QSGRenderContext &context) { return context.*(&CachesOf::m_glyphCaches); }
};

} // namespace

void dropUnusedGlyphCaches(QQuickWindow &window)
{
    // Deletes each cache no glyph node references any more.
    if (QSGRenderContext *context = QQuickWindowPrivate::get(&window)->context)
        context->invalidateGlyphCaches();
}

qsizetype glyphCacheCount(QQuickWindow &window)
{
    const QSGRenderContext *context = QQuickWindowPrivate::get(&window)->context;
    return context ? CachesOf::of(*context).size() : 0;
}

} // namespace velmorra
