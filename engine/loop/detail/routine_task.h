// One started routine as the scheduler keeps it: where it is, what it waits for, whether it
// is done or stopped.
#pragma once

#include <cstdint>

#include "engine/loop/routine.h"

namespace engine {

class Scheduler;

struct RoutineTask {
    enum Wait { kNone, kNextFrame, kSeconds, kSecondsSince, kRoutine };

    Scheduler* scheduler = nullptr;
    uint64_t id = 0;
    const void* host = nullptr;
    Routine::Handle root;
    coro::coroutine_handle<> current;  // the innermost routine to resume
    int wait = kNone;
    uint64_t waitFrame = 0;
    double start = 0;  // of a wait for seconds, in game time
    double seconds = 0;
    uint64_t target = 0;
    bool done = false;
    bool stopped = false;
    bool running = false;
    // Set when a routine hands the task on to a nested one or back to its caller.
    bool handedOn = false;
};

}  // namespace engine
