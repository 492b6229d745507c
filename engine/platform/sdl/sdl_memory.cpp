/*
 * Routes SDL's allocation hooks to one process-wide heap, built when the first call reaches it.
 */
#include "engine/platform/sdl/sdl_memory.h"

#include <SDL.h>

#include "engine/platform/sdl/kept_heap.h"

namespace engine {
namespace {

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
    // Initialising a static makes repeat calls do nothing and holds a second thread back until the
    // first has finished installing.
    static const bool installed = [] {
        return SDL_SetMemoryFunctions(&KeptMalloc, &KeptCalloc, &KeptRealloc, &KeptFree) == 0;
    }();
    (void)installed;
}

}  // namespace engine
