// A heap of blocks kept in lists by size class and handed out again once freed, for SDL's
// thousands of small blocks a frame (see sdl_memory.h). Each class takes its memory in slabs
// that start at a few KiB and double as the class needs more, and a slab's blocks are cut
// only as they are first asked for, so neither a class barely used nor a slab's untouched
// tail costs resident pages. Larger blocks go straight to the system heap.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace engine {

class KeptHeap {
  public:
    KeptHeap() = default;
    ~KeptHeap();
    KeptHeap(const KeptHeap&) = delete;
    KeptHeap& operator=(const KeptHeap&) = delete;

    void* Allocate(size_t size);
    void Free(void* p);
    void* Reallocate(void* p, size_t size);
    void* AllocateZeroed(size_t count, size_t size);

    // Bytes taken from the system for slabs so far.
    size_t slabBytes() const;

    static constexpr int kClasses = 13;  // 16 << k bytes, up to 64 KiB
    static constexpr size_t kSmallest = 16;
    static constexpr size_t kLargest = kSmallest << (kClasses - 1);

  private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Slab {
        uintptr_t begin, end;
    };
    struct Class {
        FreeBlock* free = nullptr;
        char* cursor = nullptr;  // the next block not yet cut in the newest slab
        char* end = nullptr;
        size_t nextSlab = 0;  // bytes of the slab it takes next
    };

    static int ClassOf(size_t size);
    static int ClassAt(void* p);
    bool Owns(void* p) const;
    bool Grow(int c);

    static constexpr int kMaxSlabs = 512;
    mutable std::mutex mutex_;
    std::array<Class, kClasses> classes_{};
    // Sorted by address, for telling our blocks from the system's.
    std::array<Slab, kMaxSlabs> slabs_{};
    int slabCount_ = 0;
    size_t slabBytes_ = 0;
};

}  // namespace engine
