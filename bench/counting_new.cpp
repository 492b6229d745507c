// Every heap allocation of the process, counted where it is made: malloc and its kin are
// replaced in the executable (the dynamic linker hands them to SDL and every other library
// too), and every global operator new allocates through that malloc.
#include "counting_new.h"

#include <execinfo.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// glibc's own allocator, under the names it keeps for this.
extern "C" {
// The replacements below call these names because calling malloc from inside malloc would recurse
// without end.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace bench_support {
namespace {

// Constant-initialized, so it is ready for allocations made before main or by other static
// constructors.
std::atomic<uint64_t> g_allocations{0};

// The watched stacks, in fixed storage: recording one must not allocate.
constexpr int kDepth = 24;
// Once the table is full, stacks already in it go on being counted and new ones only raise
// g_dropped.
constexpr int kMostStacks = 4096;
struct Stack {
    void* frames[kDepth];
    int depth = 0;
    // Samples confirmed by KeepWatchedAllocations(true); the report sorts and prints by this
    // alone.
    uint64_t seen = 0;
    uint64_t pending = 0;  // since the last KeepWatchedAllocations
};
Stack g_stacks[kMostStacks];
int g_stackCount = 0;
uint64_t g_dropped = 0;
std::atomic<bool> g_watching{false};
// Also the divisor in Record: g_watching is stored only after this is nonzero, so the modulo there
// never divides by zero.
uint64_t g_every = 0;  // 0: not asked for
uint64_t g_watched = 0;
thread_local bool t_inBacktrace = false;
std::atomic_flag g_recording = ATOMIC_FLAG_INIT;  // one thread at a time; others pass by

// Takes g_recording without waiting: a thread that finds it held leaves its allocation out of the
// sampling, though Count has already added it to the total. t_inBacktrace turns back an allocation
// that backtrace itself makes on this thread.
void Record() {
    if (t_inBacktrace || g_recording.test_and_set(std::memory_order_acquire)) return;
    // With g_every at 3, the first and second calls release the flag here and the third goes on to
    // take a stack.
    if (++g_watched % g_every != 0) return g_recording.clear(std::memory_order_release);
    t_inBacktrace = true;
    void* frames[kDepth];
    // Keeps at most the 24 innermost frames, so stacks that differ only further out are counted as
    // one.
    const int depth = backtrace(frames, kDepth);
    Stack* found = nullptr;
    for (int i = 0; i < g_stackCount && !found; ++i) {
        Stack& s = g_stacks[i];
        if (s.depth == depth && std::equal(frames, frames + depth, s.frames)) found = &s;
    }
    if (!found && g_stackCount < kMostStacks) {
        found = &g_stacks[g_stackCount++];
        std::copy(frames, frames + depth, found->frames);
        found->depth = depth;
    }
    if (found) {
        ++found->pending;
    } else {
        ++g_dropped;
    }
    t_inBacktrace = false;
    g_recording.clear(std::memory_order_release);
}

// Runs before the allocation is tried, so a request that fails is counted too. Relaxed order is
// enough, as no other data is published through the counter.
void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_watching.load(std::memory_order_relaxed)) Record();
}

void* OrThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}

// Goes through the aligned_alloc defined below, which does the counting. An alignment smaller than
// a pointer is raised to pointer size, so 4 becomes 8 on a 64-bit build, and a size of 0 asks for
// 1 byte.
void* Aligned(std::size_t size, std::align_val_t alignment) {
    auto align = static_cast<std::size_t>(alignment);
    return aligned_alloc(align < sizeof(void*) ? sizeof(void*) : align, size ? size : 1);
}

}  // namespace

// A running total that is never reset; callers subtract two readings to measure a stretch.
uint64_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

// The first call that finds a positive number in the environment fixes g_every for the rest of the
// process. Until then each call returns early and watching stays off.
void WatchAllocations(bool on) {
    if (g_every == 0) {
        const char* every = std::getenv("GLIMMER_ALLOC_BACKTRACES");
        if (!every || std::atoi(every) <= 0) return;
        g_every = static_cast<uint64_t>(std::atoi(every));
        // The first backtrace loads the unwinder, which allocates: done here, unwatched.
        void* frames[kDepth];
        backtrace(frames, kDepth);
    }
    g_watching.store(on, std::memory_order_relaxed);
}

// Walks the table without taking g_recording, so call it while watching is off. With seen at 10
// and pending at 5, keeping gives 15 and forgetting leaves 10; pending returns to 0 either way.
void KeepWatchedAllocations(bool keep) {
    for (int i = 0; i < g_stackCount; ++i) {
        if (keep) g_stacks[i].seen += g_stacks[i].pending;
        g_stacks[i].pending = 0;
    }
}

void PrintWatchedAllocations() {
    if (g_every == 0) return;
    // Off before the sort and the printing, whose own allocations could otherwise change the table
    // while it is read.
    g_watching.store(false, std::memory_order_relaxed);
    std::sort(g_stacks, g_stacks + g_stackCount,
              [](const Stack& a, const Stack& b) { return a.seen > b.seen; });
    std::fprintf(stderr, "every %llu-th watched allocation's stack (%llu not kept):\n",
                 static_cast<unsigned long long>(g_every),
                 static_cast<unsigned long long>(g_dropped));
    // The sort put the largest counts first, so the first zero ends the kept stacks.
    for (int i = 0; i < g_stackCount && g_stacks[i].seen > 0; ++i) {
        std::fprintf(stderr, "\n%llu x\n", static_cast<unsigned long long>(g_stacks[i].seen));
        // backtrace_symbols_fd writes straight to the descriptor, past stdio, so the heading has
        // to be out first.
        std::fflush(stderr);
        // Past the counting functions themselves.
        const int skip = std::min(2, g_stacks[i].depth);
        backtrace_symbols_fd(g_stacks[i].frames + skip, g_stacks[i].depth - skip, STDERR_FILENO);
    }
}

}  // namespace bench_support

using bench_support::Count;

extern "C" {

void* malloc(size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    Count();
    return __libc_calloc(count, size);
}
// A new block only when it grows from nothing or moves; counted either way, as SDL's growing
// buffers would be.
void* realloc(void* p, size_t size) {
    Count();
    return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
// Reports failure through the return value and leaves *out untouched then.
int posix_memalign(void** out, size_t alignment, size_t size) {
    Count();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
// Replaced together with the allocating functions so that each block goes back to the allocator it
// came from.
void free(void* p) {
    __libc_free(p);
}

}  // extern "C"

using bench_support::Aligned;
using bench_support::OrThrow;

// Has no Count of its own, since malloc already counts the call. A size of 0 becomes 1 because
// malloc(0) may return null, which OrThrow would take for failure.
void* operator new(std::size_t size) {
    return OrThrow(malloc(size ? size : 1));
}
void* operator new[](std::size_t size) {
    return OrThrow(malloc(size ? size : 1));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return OrThrow(Aligned(size, a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return OrThrow(Aligned(size, a));
}
// Skips OrThrow, so failure reaches the caller as null.
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Aligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Aligned(size, a);
}

// Plain and aligned blocks alike come from glibc's allocator, so every form of delete can end in
// the same free and ignore the size or alignment it is given.
void operator delete(void* p) noexcept {
    free(p);
}
void operator delete[](void* p) noexcept {
    free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    free(p);
}
// The nothrow forms are called by the language itself, when a constructor throws after the
// matching nothrow new.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    free(p);
}
