#pragma once

namespace velmorra {

// How the app's windows draw: its screens are flat, so the scene graph draws
// them without a depth buffer, neither the window's nor any layer's. Opaque
// items are then drawn in order with the translucent ones, by the same
// pipelines (each holds a compiled program, over a megabyte under software
// GL), and no window surface or layer keeps a depth buffer of its size.
// Layers keep no stencil either: a clip turned off the axes inside a layer
// would not cut. A picture's pixels are kept once, in its texture: Qt lets
// go of the decoded image once the texture is made from it (another window
// could not make its own texture from a picture cached for the first). The
// app's artwork and photos come through redecodingImageProvider(), which
// decodes a picture again when a scene graph made anew (a lost graphics
// device) asks for its texture once more; a picture read by file URL is not
// drawn again then. Qt reads this once, as the first window is made: call it
// before.
void setUpAppGraphics();

} // namespace velmorra
