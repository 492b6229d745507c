// The class registry's storage, made on first use so entries from any file's static
// initialisation find it ready.
#include "core/class_registry.h"

#include <algorithm>
#include <utility>

#include "core/generic_tools.h"

namespace glimmer {
namespace {

std::vector<std::pair<std::type_index, std::type_index>>& Entries() {
    static auto* entries = new std::vector<std::pair<std::type_index, std::type_index>>();
    return *entries;
}

}  // namespace

void ClassRegistry::Add(std::type_index cls, std::type_index directBase) {
    auto& entries = Entries();
    std::pair entry{cls, directBase};
    if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(entry);
}

std::vector<std::type_index> ClassRegistry::ChildrenOf(std::type_index parent) {
    std::vector<std::type_index> children;
    for (const auto& [cls, base] : Entries()) {
        if (base == parent) children.push_back(cls);
    }
    return children;
}

std::vector<std::type_index> GenericTools::GetChildClass(std::type_index parentClass) {
    return ClassRegistry::ChildrenOf(parentClass);
}

}  // namespace glimmer
