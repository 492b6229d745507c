// Counts heap allocations made while a counter lives, through the sanitizer runtime's malloc
// hook; without a sanitizer build (or in WebAssembly) there is nothing to count with
// (counting() is false).
#pragma once

#include <dlfcn.h>

#include <atomic>
#include <cstddef>

namespace testing_support {

class AllocationCounter {
  public:
    AllocationCounter() {
        // The runtime keeps a hook for the whole process; it counts only while armed.
        static const bool installed = [] {
#ifdef __EMSCRIPTEN__
            return false;  // a page has no sanitizer, and looking one up aborts it
#else
            using Install =
                int (*)(void (*)(const volatile void*, size_t), void (*)(const volatile void*));
            void* found = dlsym(RTLD_DEFAULT, "__sanitizer_install_malloc_and_free_hooks");
            return found && reinterpret_cast<Install>(found)(&OnMalloc, &OnFree) != 0;
#endif
        }();
        available_ = installed;
        count() = 0;
        armed() = available_;
    }
    ~AllocationCounter() {
        armed() = false;
    }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    bool counting() const {
        return available_;
    }
    int allocations() const {
        return count();
    }

  private:
    static void OnMalloc(const volatile void*, size_t) {
        if (armed()) ++count();
    }
    static void OnFree(const volatile void*) {}  // the runtime takes both hooks or neither
    static std::atomic<int>& count() {
        static std::atomic<int> n{0};
        return n;
    }
    static std::atomic<bool>& armed() {
        static std::atomic<bool> on{false};
        return on;
    }

    bool available_ = false;
};

}  // namespace testing_support
