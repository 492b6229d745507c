// SDL's heap, kept: SDL makes and frees small blocks for every software blit (temporary
// surfaces, blit maps), thousands in a frame. Given to SDL before anything else of it runs,
// this allocator keeps freed blocks in lists by size and hands them out again, so a steady
// frame takes nothing new from the system heap.
#pragma once

namespace engine {

// Installs the allocator once; every entry into SDL of the platform calls it first. Blocks
// SDL took from the system before it are still freed where they came from.
void UseKeptSdlMemory();

}  // namespace engine
