// Every heap allocation of the process, counted: the executable that links counting_new.cpp
// has malloc and its kin replaced by ones that count (for every library in the process, SDL
// included), and operator new allocating through them.
#pragma once

#include <cstdint>

namespace bench_support {

// Allocations through malloc, calloc, realloc, the aligned forms or operator new since the
// process began.
uint64_t AllocationCount();

}  // namespace bench_support
