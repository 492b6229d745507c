// The pool of recorded paths that the hero and the memory lights share under playerDie.
#pragma once

#include "core/generic_pool.h"
#include "core/signal_payloads.h"
#include "hero/path_data.h"

namespace glimmer {

using PathPool = GenericPool<PathRef>;

// The pool both owners offer as the maker: 128 idle paths, cleared on return.
PathPool CreatPathPool();
// Links the shared pool under playerDie (made by whichever owner links first).
std::shared_ptr<PathPool> LinkPathPool();
void UnLinkPathPool();

}  // namespace glimmer
