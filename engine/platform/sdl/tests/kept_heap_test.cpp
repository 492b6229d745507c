// The kept heap hands out blocks that hold what is asked of them, takes freed ones back into
// their own class and grows each class's memory with what the class uses.
#include "engine/platform/sdl/kept_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using engine::KeptHeap;

struct Block {
    unsigned char* p;
    size_t size;
    unsigned char fill;
};

bool Holds(const Block& b) {
    for (size_t i = 0; i < b.size; ++i) {
        if (b.p[i] != b.fill) return false;
    }
    return true;
}

TEST(KeptHeapTest, BlocksOfEveryClassAreAlignedAndKeepTheirBytesApart) {
    KeptHeap heap;
    // Each class's full size, one byte over the class below, and blocks past the largest.
    const size_t sizes[] = {0,    1,    16,   17,    32,    33,    100,
                            1000, 4096, 4097, 40000, 65536, 65537, 200000};
    std::vector<Block> blocks;
    for (int round = 0; round < 3; ++round) {
        for (size_t size : sizes) {
            auto* p = static_cast<unsigned char*>(heap.Allocate(size));
            ASSERT_NE(p, nullptr) << size;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << size;
            const auto fill = static_cast<unsigned char>(blocks.size() + 1);
            std::memset(p, fill, size);
            blocks.push_back({p, size, fill});
        }
    }
    for (const Block& b : blocks) EXPECT_TRUE(Holds(b)) << b.size << " overwritten";
    for (const Block& b : blocks) heap.Free(b.p);
}

TEST(KeptHeapTest, AFreedBlockServesItsOwnClassAgainAndNoOther) {
    KeptHeap heap;
    void* small = heap.Allocate(24);  // the 32-byte class
    heap.Free(small);
    void* larger = heap.Allocate(48);
    EXPECT_NE(larger, small) << "a 32-byte block cannot hold 48";
    void* again = heap.Allocate(20);
    EXPECT_EQ(again, small) << "the freed block comes back for its own class";
    void* fresh = heap.Allocate(30);
    EXPECT_NE(fresh, small);
    heap.Free(larger);
    heap.Free(again);
    heap.Free(fresh);
}

TEST(KeptHeapTest, SteadyUseTakesNoMoreSlabs) {
    KeptHeap heap;
    std::vector<void*> live;
    for (int frame = 0; frame < 50; ++frame) {
        for (size_t size : {16, 40, 200, 3000, 50000}) live.push_back(heap.Allocate(size));
        for (void* p : live) heap.Free(p);
        live.clear();
    }
    const size_t settled = heap.slabBytes();
    for (int frame = 0; frame < 50; ++frame) {
        for (size_t size : {16, 40, 200, 3000, 50000}) live.push_back(heap.Allocate(size));
        for (void* p : live) heap.Free(p);
        live.clear();
    }
    EXPECT_EQ(heap.slabBytes(), settled);
}

TEST(KeptHeapTest, AClassGrowsWithItsUseFromAFewKilobytes) {
    KeptHeap heap;
    void* first = heap.Allocate(16);
    EXPECT_LE(heap.slabBytes(), 8u << 10) << "one small block takes a small slab";
    std::vector<void*> blocks{first};
    for (int i = 0; i < 20000; ++i) blocks.push_back(heap.Allocate(16));
    // 20 001 blocks of 32 bytes with their headers: 640 KB; doubling slabs stay within twice it.
    EXPECT_GE(heap.slabBytes(), 20001u * 32);
    EXPECT_LE(heap.slabBytes(), 2u * 20001 * 32 + (8u << 10));
    for (void* p : blocks) heap.Free(p);
}

TEST(KeptHeapTest, ReallocationKeepsTheBytesAndForeignBlocksGoBackToTheSystem) {
    KeptHeap heap;
    auto* p = static_cast<unsigned char*>(heap.Allocate(10));
    std::memset(p, 7, 10);
    EXPECT_EQ(heap.Reallocate(p, 16), p) << "still fits its class";
    auto* q = static_cast<unsigned char*>(heap.Reallocate(p, 5000));
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(Holds({q, 10, 7}));
    void* reused = heap.Allocate(12);
    EXPECT_EQ(reused, p) << "the block moved out of is free again";
    heap.Free(reused);
    auto* big = static_cast<unsigned char*>(heap.Reallocate(q, 100000));
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(Holds({big, 10, 7}));
    heap.Free(big);  // past the largest class: the system's

    // A block the system made before the heap was installed is freed by the system.
    auto* foreign = static_cast<unsigned char*>(std::malloc(64));
    std::memset(foreign, 3, 64);
    auto* grown = static_cast<unsigned char*>(heap.Reallocate(foreign, 128));
    ASSERT_NE(grown, nullptr);
    EXPECT_TRUE(Holds({grown, 64, 3}));
    heap.Free(grown);

    auto* zeroed = static_cast<unsigned char*>(heap.AllocateZeroed(8, 8));
    EXPECT_TRUE(Holds({zeroed, 64, 0}));
    heap.Free(zeroed);
    EXPECT_EQ(heap.AllocateZeroed(SIZE_MAX / 2, 4), nullptr) << "a count that overflows";
    heap.Free(nullptr);
}

}  // namespace
