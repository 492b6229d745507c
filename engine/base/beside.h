// How work that may run beside the program's thread is started: on a thread of its own where
// the platform has threads, else deferred until its result is asked for (a page built without
// threads, where a thread that cannot start would leave the wait hanging).
#pragma once

#include <future>

namespace engine {

inline constexpr std::launch kBesideTheProgram =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    std::launch::deferred;
#else
    std::launch::async;
#endif

}  // namespace engine
