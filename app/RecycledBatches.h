#pragma once

#include <QtGlobal>

class QQuickWindow;

namespace velmorra {

// Qt 6.4's scene graph renderer keeps each batch it stops drawing, with its
// vertex, index and uniform buffers, in a pool it makes new batches from, for
// as long as the window lives: the batches of the busiest screen ever shown
// stay, and releaseResources() leaves them. Empties the pool of `window`'s
// renderer once its next frame is rendered, which no longer draws what was
// deleted before, with the glyph caches of the fonts that only what was
// deleted showed (GlyphCaches.h) and the software rasteriser's idle scenes
// (RasterScenes.h), and has one more frame rendered, which deletes what was
// let go of; later screens make their batches and glyphs again.
void dropRecycledBatches(QQuickWindow &window);

// How many batches the pool holds; read while the window does not render.
qsizetype recycledBatchCount(QQuickWindow &window);

} // namespace velmorra
