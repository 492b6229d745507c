/*
 * Serves a small request from its class's free list, else by cutting the next block from the
 * class's newest slab, else from a new slab, and falls back on malloc. Each cut block carries its
 * class in a header just before it, which Free and Reallocate read back once Owns has found the
 * address in a slab. One mutex guards the lists, the slab table and the byte count, and Owns and
 * Grow expect the caller to hold it. Slabs return to the system only in the destructor.
 */
#include "engine/platform/sdl/kept_heap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

constexpr size_t kHeader = 16;  // holds the block's class and keeps the block 16-byte aligned
constexpr size_t kFirstSlab = size_t{4} << 10;
constexpr size_t kLargestSlab = size_t{1} << 20;
constexpr size_t kBlocksAtLeast = 4;  // a slab of the large classes still holds a few

size_t Stride(int c) {
    return kHeader + (KeptHeap::kSmallest << c);
}

}  // namespace

KeptHeap::~KeptHeap() {
    for (int i = 0; i < slabCount_; ++i) std::free(reinterpret_cast<void*>(slabs_[i].begin));
}

int KeptHeap::ClassOf(size_t size) {
    size_t s = kSmallest;
    for (int c = 0; c < kClasses; ++c, s <<= 1) {
        if (size <= s) return c;
    }
    return -1;
}

int KeptHeap::ClassAt(void* p) {
    int c;
    std::memcpy(&c, static_cast<char*>(p) - kHeader, sizeof c);
    return c;
}

bool KeptHeap::Owns(void* p) const {
    const auto at = reinterpret_cast<uintptr_t>(p);
    const Slab* first = slabs_.data();
    const Slab* last = first + slabCount_;
    const Slab* after =
        std::upper_bound(first, last, at, [](uintptr_t a, const Slab& s) { return a < s.begin; });
    return after != first && at < (after - 1)->end;
}

// A new slab for class c, twice the class's last one; false when no more may be made.
bool KeptHeap::Grow(int c) {
    if (slabCount_ >= kMaxSlabs) return false;
    Class& k = classes_[c];
    const size_t stride = Stride(c);
    size_t bytes = std::max(k.nextSlab, kFirstSlab);
    // Whole blocks only. Class 0 has a stride of 32, so its first slab is 4096 / 32 = 128 blocks;
    // class 12 has 65552, which 4096 cannot hold, so it gets 4 blocks, 262208 bytes.
    bytes = std::max(bytes / stride, kBlocksAtLeast) * stride;
    auto* slab = static_cast<char*>(std::malloc(bytes));
    if (!slab) return false;
    const Slab range{reinterpret_cast<uintptr_t>(slab), reinterpret_cast<uintptr_t>(slab) + bytes};
    Slab* first = slabs_.data();
    Slab* at = std::upper_bound(first, first + slabCount_, range.begin,
                                [](uintptr_t a, const Slab& s) { return a < s.begin; });
    std::move_backward(at, first + slabCount_, first + slabCount_ + 1);
    *at = range;
    ++slabCount_;
    slabBytes_ += bytes;
    k.cursor = slab;
    k.end = slab + bytes;
    k.nextSlab = std::min(bytes * 2, kLargestSlab);
    return true;
}

void* KeptHeap::Allocate(size_t size) {
    const int c = ClassOf(size);
    if (c < 0) return std::malloc(size);
    std::lock_guard<std::mutex> lock(mutex_);
    Class& k = classes_[c];
    if (FreeBlock* block = k.free) {
        k.free = block->next;
        return block;
    }
    const size_t stride = Stride(c);
    if (static_cast<size_t>(k.end - k.cursor) < stride && !Grow(c)) return std::malloc(size);
    char* header = k.cursor;
    k.cursor += stride;
    // Written once, when the block is cut: the free-list link lies in the block itself and leaves
    // the header intact.
    std::memcpy(header, &c, sizeof c);
    return header + kHeader;
}

void KeptHeap::Free(void* p) {
    if (!p) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!Owns(p)) {
        std::free(p);
        return;
    }
    Class& k = classes_[ClassAt(p)];
    auto* block = static_cast<FreeBlock*>(p);
    block->next = k.free;
    k.free = block;
}

void* KeptHeap::Reallocate(void* p, size_t size) {
    if (!p) return Allocate(size);
    size_t have;
    {
        // The lock ends with this scope because Allocate and Free take it again, and std::mutex is
        // not recursive.
        std::lock_guard<std::mutex> lock(mutex_);
        if (!Owns(p)) return std::realloc(p, size);
        have = kSmallest << ClassAt(p);
    }
    if (size <= have) return p;
    void* moved = Allocate(size);
    if (!moved) return nullptr;
    // The size first asked for is not stored, so the whole class size is copied; it fits, as size
    // is larger.
    std::memcpy(moved, p, have);
    Free(p);
    return moved;
}

void* KeptHeap::AllocateZeroed(size_t count, size_t size) {
    if (size && count > SIZE_MAX / size) return nullptr;
    void* p = Allocate(count * size);
    if (p) std::memset(p, 0, count * size);
    return p;
}

size_t KeptHeap::slabBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return slabBytes_;
}

}  // namespace engine
