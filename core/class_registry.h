// ClassRegistry: the game's classes and their direct bases, entered by each class in its own
// .cpp with GLIMMER_REGISTER_CLASS(Class, Base), so GenericTools::GetChildClass can list them.
#pragma once

#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace glimmer {

class ClassRegistry {
  public:
    // Bases must be the direct ones; C++ cannot check that, only that they are bases.
    template <class Class, class Base, class... MoreBases>
    static bool Enter() {
        static_assert(
            std::is_base_of_v<Base, Class> && (std::is_base_of_v<MoreBases, Class> && ...),
            "a class can only be entered with its own bases");
        Add(typeid(Class), typeid(Base));
        (Add(typeid(Class), typeid(MoreBases)), ...);
        return true;
    }

    // Entering the same pair twice keeps one.
    static void Add(std::type_index cls, std::type_index directBase);
    // In the order they were entered.
    static std::vector<std::type_index> ChildrenOf(std::type_index parent);
};

}  // namespace glimmer

#define GLIMMER_CLASS_CONCAT_INNER(a, b) a##b
#define GLIMMER_CLASS_CONCAT(a, b) GLIMMER_CLASS_CONCAT_INNER(a, b)
// At namespace scope in the class's .cpp: runs before main, so the entry is there whenever
// the class is part of the program.
#define GLIMMER_REGISTER_CLASS(Class, ...)                                                \
    namespace {                                                                           \
    [[maybe_unused]] const bool GLIMMER_CLASS_CONCAT(glimmerClassEntered_, __COUNTER__) = \
        ::glimmer::ClassRegistry::Enter<Class, __VA_ARGS__>();                            \
    }
