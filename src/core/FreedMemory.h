#pragma once

namespace velmorra {

// Hands memory that the allocator keeps after it was freed back to the
// system. glibc keeps what short-lived threads freed in their own arenas
// (a media pipeline leaves tens of megabytes there); elsewhere it does nothing.
void releaseFreedMemory();

// glibc maps a block of at least this size on its own, unless the free end
// of a heap holds it, and gives it back as soon as it is freed: its own
// starting bound.
constexpr int largeBlockBytes = 128 * 1024;
// How much free memory the end of a heap keeps before glibc gives it back
// on its own (releaseFreedMemory() gives it all back).
constexpr int keptHeapEndBytes = 4 * 1024 * 1024;

// Keeps both bounds for the life of the process, called once at start. glibc
// otherwise raises the first to the largest mapped block freed so far (up to
// 32 MiB): once a screen's textures, layers and pictures have been freed,
// those of the next screens come from the heaps, between small blocks that
// outlive them and keep the pages in between from ever going back. Fixed at
// its starting 128 KiB, the second would have the render thread give back
// and ask again for the end of its heap on every frame (thousands of calls a
// second, frames twice as long).
void keepLargeBlocksApart();

} // namespace velmorra
