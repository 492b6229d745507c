// Every heap allocation of the process, counted: the executable that links counting_new.cpp
// has its global operator new replaced by one that counts before it allocates.
#pragma once

#include <cstdint>

namespace bench_support {

// Allocations through any form of operator new since the process began.
uint64_t AllocationCount();

}  // namespace bench_support
