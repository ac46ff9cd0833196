#pragma once

namespace velmorra {

// Hands memory that the allocator keeps after it was freed back to the
// system. glibc keeps what short-lived threads freed in their own arenas
// (a media pipeline leaves tens of megabytes there); elsewhere it does nothing.
void releaseFreedMemory();

} // namespace velmorra
