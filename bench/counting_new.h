// Every heap allocation of the process, counted: the executable that links counting_new.cpp
// has malloc and its kin replaced by ones that count (for every library in the process, SDL
// included), and operator new allocating through them.
#pragma once

#include <cstdint>

namespace bench_support {

// Allocations through malloc, calloc, realloc, the aligned forms or operator new since the
// process began.
uint64_t AllocationCount();

// Where they come from: with GLIMMER_ALLOC_BACKTRACES=N in the environment, the call stack of
// every Nth allocation made while watching is noted; KeepWatchedAllocations keeps or forgets
// those noted since it was last called, and PrintWatchedAllocations writes the kept stacks to
// stderr, the most frequent first (symbols need the executable linked -rdynamic). Without the
// variable they do nothing.
void WatchAllocations(bool on);
void KeepWatchedAllocations(bool keep);
void PrintWatchedAllocations();

}  // namespace bench_support
