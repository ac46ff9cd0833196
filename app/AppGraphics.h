#pragma once

class QQuickWindow;

namespace velmorra {

// How the app's window draws: its screens are flat, so the scene graph draws
// them without a depth buffer. Opaque items are then drawn in order with the
// translucent ones, by the same pipelines, where with a depth buffer each
// shader was built again for an opaque pass (each pipeline holds a compiled
// program, over a megabyte under software GL).
void setUpAppGraphics(QQuickWindow &window);

} // namespace velmorra
