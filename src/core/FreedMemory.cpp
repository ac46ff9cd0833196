/*
 * Trims glibc's heap on request and fixes two of its malloc bounds; without glibc both functions
 * do nothing.
 */
#include "core/FreedMemory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace velmorra {

void releaseFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void keepLargeBlocksApart()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
    mallopt(M_TRIM_THRESHOLD, keptHeapEndBytes);
#endif
}

} // namespace velmorra
