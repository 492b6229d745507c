// GenericTools' keyed object cache.
#include <map>
#include <utility>

#include "core/generic_tools.h"

namespace glimmer {
namespace {

// Keeps objects of mixed types under string keys in one process-wide map, made on first use and
// never destroyed, so code running late at exit can still reach it.
std::map<std::string, std::any>& cacheSth() {
    static auto* cache = new std::map<std::string, std::any>();
    return *cache;
}

}  // namespace

void GenericTools::CacheSth(const std::string& key, std::any sth) {
    cacheSth()[key] = std::move(sth);
}

// Hands out a copy, so the entry stays cached.
std::any GenericTools::GetCache(const std::string& key) {
    auto found = cacheSth().find(key);
    return found != cacheSth().end() ? found->second : std::any();
}

std::any GenericTools::PopCache(const std::string& key) {
    auto found = cacheSth().find(key);
    if (found == cacheSth().end()) return {};
    // Moved out first, because erase destroys the entry.
    std::any sth = std::move(found->second);
    cacheSth().erase(found);
    return sth;
}

void GenericTools::ClearCache() {
    cacheSth().clear();
}

}  // namespace glimmer
