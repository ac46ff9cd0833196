#include "RecycledBatches.h"

#include "GlyphCaches.h"
#include "RasterScenes.h"

#include <QQuickWindow>
#include <QtQuick/private/qquickwindow_p.h>
#include <QtQuick/private/qsgbatchrenderer_p.h>

#include <cstdlib>

namespace velmorra {

namespace {

using QSGBatchRenderer::Batch;

// The renderer's pool is a private member. An explicit instantiation may
// name it (access is not checked there), and hands out a pointer to it.
using PoolMember = QDataBuffer<Batch *> QSGBatchRenderer::Renderer::*;
PoolMember poolMember();
template <PoolMember member>
struct PoolMemberOf {
    friend PoolMember poolMember() { return member; }
};
template struct PoolMemberOf<&QSGBatchRenderer::Renderer::m_batchPool>;

// As the renderer frees its batches when it goes. A pooled batch's data
// pointers are null but where the renderer draws with its visualiser, which
// gives them memory of their own.
void wipe(QSGBatchRenderer::Buffer &buffer)
{
    delete buffer.buf;
    std::free(buffer.data);
}

// Another scene graph (Qt's software one) keeps no such pool.
QDataBuffer<Batch *> *poolOf(QQuickWindow &window)
{
    auto *renderer = dynamic_cast<QSGBatchRenderer::Renderer *>(QQuickWindowPrivate::get(&window)->renderer);
    return renderer ? &(renderer->*poolMember()) : nullptr;
}

void drop(QQuickWindow &window)
{
    QDataBuffer<Batch *> *found = poolOf(window);
    if (!found)
        return;
    QDataBuffer<Batch *> &pool = *found;
    for (qsizetype i = 0; i < pool.size(); ++i) {
        Batch *batch = pool.at(i);
        wipe(batch->vbo);
        wipe(batch->ibo);
        delete batch->ubuf;
        batch->stencilClipState.reset();
        delete batch;
    }
    pool.reset();
    dropUnusedGlyphCaches(window);
    releaseIdleRasterScenes(window);
    // The buffers, pipelines and glyph textures let go of here and by the
    // release before are deleted when the next frame starts; at rest none
    // would come, and they would stay allocated until the person next moves
    // something.
    QMetaObject::invokeMethod(&window, [&window] { window.update(); }, Qt::QueuedConnection);
}

} // namespace

void dropRecycledBatches(QQuickWindow &window)
{
    // On the thread that renders, the only one that touches the renderer.
    constexpr auto once = static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection);
    // A frame already under way may have been synchronised before the
    // screen went; the next one removes it, and its batches are in the
    // pool once that frame is rendered.
    QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window, [&window] {
        QObject::connect(&window, &QQuickWindow::afterRendering, &window, [&window] { drop(window); }, once);
    }, once);
    window.update();
}

qsizetype recycledBatchCount(QQuickWindow &window)
{
    const QDataBuffer<Batch *> *pool = poolOf(window);
    return pool ? pool->size() : 0;
}

} // namespace velmorra
