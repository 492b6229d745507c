#include "engine/platform/sdl/sdl_memory.h"

#include <SDL.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

// Size classes of 16 << k bytes; larger blocks go straight to the system heap.
constexpr int kClasses = 13;  // up to 64 KiB
constexpr size_t kSmallest = 16;
constexpr size_t kHeader = 16;  // keeps the block 16-byte aligned
constexpr size_t kSlabBytes = size_t{1} << 20;
constexpr int kMaxSlabs = 256;

struct FreeBlock {
    FreeBlock* next;
};

class KeptHeap {
  public:
    void* Allocate(size_t size) {
        int c = ClassOf(size);
        if (c < 0) return std::malloc(size);
        std::lock_guard<std::mutex> lock(mutex_);
        FreeBlock*& head = free_[c];
        if (!head && !Refill(c)) return std::malloc(size);
        FreeBlock* block = head;
        head = block->next;
        return block;
    }

    void Free(void* p) {
        if (!p) return;
        if (!Owns(p)) {
            std::free(p);
            return;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        int c = ClassAt(p);
        auto* block = static_cast<FreeBlock*>(p);
        block->next = free_[c];
        free_[c] = block;
    }

    void* Reallocate(void* p, size_t size) {
        if (!p) return Allocate(size);
        if (!Owns(p)) return std::realloc(p, size);
        size_t have = kSmallest << ClassAt(p);
        if (size <= have) return p;
        void* moved = Allocate(size);
        if (!moved) return nullptr;
        std::memcpy(moved, p, have);
        Free(p);
        return moved;
    }

    void* AllocateZeroed(size_t count, size_t size) {
        if (size && count > SIZE_MAX / size) return nullptr;
        void* p = Allocate(count * size);
        if (p) std::memset(p, 0, count * size);
        return p;
    }

  private:
    static int ClassOf(size_t size) {
        size_t s = kSmallest;
        for (int c = 0; c < kClasses; ++c, s <<= 1) {
            if (size <= s) return c;
        }
        return -1;
    }
    static int ClassAt(void* p) {
        return *reinterpret_cast<const int*>(static_cast<char*>(p) - kHeader);
    }

    bool Owns(void* p) const {
        auto at = reinterpret_cast<uintptr_t>(p);
        int slabs = slabCount_.load(std::memory_order_acquire);
        for (int i = 0; i < slabs; ++i) {
            if (at >= slabs_[i] && at < slabs_[i] + kSlabBytes) return true;
        }
        return false;
    }

    // Cuts a new slab into blocks of class c; false when no more slabs may be made.
    bool Refill(int c) {
        int n = slabCount_.load(std::memory_order_relaxed);
        if (n >= kMaxSlabs) return false;
        auto* slab = static_cast<char*>(std::malloc(kSlabBytes));
        if (!slab) return false;
        const size_t stride = kHeader + (kSmallest << c);
        for (size_t at = 0; at + stride <= kSlabBytes; at += stride) {
            *reinterpret_cast<int*>(slab + at) = c;
            auto* block = reinterpret_cast<FreeBlock*>(slab + at + kHeader);
            block->next = free_[c];
            free_[c] = block;
        }
        slabs_[n] = reinterpret_cast<uintptr_t>(slab);
        slabCount_.store(n + 1, std::memory_order_release);
        return true;
    }

    std::mutex mutex_;
    std::array<FreeBlock*, kClasses> free_{};
    std::array<uintptr_t, kMaxSlabs> slabs_{};
    std::atomic<int> slabCount_{0};
};

// Never destroyed: SDL may free blocks while the process ends.
KeptHeap& Heap() {
    static KeptHeap* heap = new KeptHeap;
    return *heap;
}

void* KeptMalloc(size_t size) {
    return Heap().Allocate(size);
}
void* KeptCalloc(size_t count, size_t size) {
    return Heap().AllocateZeroed(count, size);
}
void* KeptRealloc(void* p, size_t size) {
    return Heap().Reallocate(p, size);
}
void KeptFree(void* p) {
    Heap().Free(p);
}

}  // namespace

void UseKeptSdlMemory() {
    static const bool installed = [] {
        return SDL_SetMemoryFunctions(&KeptMalloc, &KeptCalloc, &KeptRealloc, &KeptFree) == 0;
    }();
    (void)installed;
}

}  // namespace engine
