#include "core/FreedMemory.h"

#include <QTest>

#include <cstdlib>
#include <vector>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

// The bounds are glibc's allocator's; a sanitizer brings an allocator of its own.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define GLIBC_ALLOCATOR 1
#endif

using namespace velmorra;

// Where the allocator puts large blocks, and what it keeps of a heap's end.
class FreedMemoryTests : public QObject {
    Q_OBJECT
private slots:
    void largeBlocksStayApartAfterALargerOneIsFreed()
    {
#ifndef GLIBC_ALLOCATOR
        QSKIP("glibc's allocator only");
#else
        keepLargeBlocksApart();
        // A freed 8 MiB block would have glibc serve every later block up to
        // 8 MiB from its heaps. Volatile: the pair is not optimised away.
        void *volatile larger = std::malloc(8 << 20);
        std::free(larger);
        const auto mappedBefore = mallinfo2().hblkhd;
        for (const std::size_t size : {std::size_t(1) << 20, std::size_t(4) << 20}) {
            void *volatile block = std::malloc(size);
            const auto mapped = mallinfo2().hblkhd - mappedBefore;
            std::free(block);
            QVERIFY2(mapped >= size, qPrintable(QStringLiteral("%1 bytes came from a heap").arg(size)));
        }
#endif
    }

    void aHeapKeepsItsFreeEndUpToItsBound()
    {
#ifndef GLIBC_ALLOCATOR
        QSKIP("glibc's allocator only");
#else
        keepLargeBlocksApart();
        releaseFreedMemory();
        // Blocks just under the mapping bound come from the heap's end;
        // freed, they make it larger than glibc's starting bound but smaller
        // than the kept one.
        std::vector<void *> blocks;
        blocks.reserve(24);
        for (int i = 0; i < 24; ++i)
            blocks.push_back(std::malloc(96 * 1024));
        for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
            std::free(*it);
        QVERIFY(mallinfo2().keepcost >= std::size_t(largeBlockBytes) * 8);
        releaseFreedMemory();
        QVERIFY(mallinfo2().keepcost < std::size_t(largeBlockBytes));
#endif
    }
};

QObject *makeFreedMemoryTests()
{
    return new FreedMemoryTests;
}

#include "tst_freedmemory.moc"
