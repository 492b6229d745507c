/*
 * Makes and shares the path pool; Player and AllLights each link it in Awake and unlink it in
 * OnDestroy.
 */
#include "hero/path_pool.h"

namespace glimmer {

PathPool CreatPathPool() {
    return PathPool([] { return std::make_shared<PathData>(); },
                    [](const PathRef& path) { path->Clear(); }, nullptr, 128);
}

std::shared_ptr<PathPool> LinkPathPool() {
    return PathPool::LinkSignPool(GenericSign::playerDie, &CreatPathPool);
}

void UnLinkPathPool() {
    PathPool::UnLinkSignPool(GenericSign::playerDie);
}

}  // namespace glimmer
