#pragma once

class QQuickWindow;

namespace velmorra {

// Mesa's software rasteriser (llvmpipe) bins each run of draws into a scene
// and keeps the scene, once drawn, with references to the textures it drew
// from and into and to the shaders it ran, until it takes that scene for new
// draws. It takes the first idle scene, so after a frame that kept several
// scenes busy at once (a screen with many layers) the others keep holding
// that screen's textures, their memory and the scenes' own, after the screen
// is gone. Queues a run of small scenes behind the frame being drawn, which
// makes the rasteriser take each idle scene in turn and let go of what it
// held. On `window`'s render thread, during a frame; a no-op on any other
// renderer.
void releaseIdleRasterScenes(QQuickWindow &window);

} // namespace velmorra
