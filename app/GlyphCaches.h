#pragma once

#include <QtGlobal>

class QQuickWindow;

namespace velmorra {

// Qt 6.4's scene graph keeps a distance-field glyph cache for each font face
// it has drawn text in (a texture, and on OpenGL a copy of it in memory) for
// as long as the window lives; Qt itself drops them only when the system's
// fonts change. Deletes those of faces no text shows any more: the fonts of a
// screen that is gone. On `window`'s render thread, between frames: the
// textures are deleted when the next frame starts.
void dropUnusedGlyphCaches(QQuickWindow &window);

// How many glyph caches `window`'s scene graph holds; read on its render
// thread or while it does not render.
qsizetype glyphCacheCount(QQuickWindow &window);

} // namespace velmorra
