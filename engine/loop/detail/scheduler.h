// The frame scheduler: runs routines' first steps when they start and resumes the due ones
// once per frame, in the order they were started.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/loop/routine.h"

namespace engine {

class Clock;
class Scheduler;

struct RoutineTask {
    enum Wait { kNone, kNextFrame, kSeconds, kSecondsSince, kRoutine };

    Scheduler* scheduler = nullptr;
    uint64_t id = 0;
    const void* host = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;  // the innermost routine to resume
    int wait = kNone;
    uint64_t waitFrame = 0;
    double start = 0;  // of a wait for seconds, in game time
    double seconds = 0;
    uint64_t target = 0;
    bool done = false;
    bool stopped = false;
    bool running = false;
};

class Scheduler {
  public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine's first step now, up to its first wait.
    RoutineHandle Start(const void* host, Routine routine);
    // A stopped routine makes no further step; one that stops itself ends at its next wait.
    void Stop(RoutineHandle handle);
    void StopHost(const void* host);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    // The frame's routine step.
    void Step();

    const Clock& clock() const { return clock_; }

  private:
    bool IsDue(const RoutineTask& task) const;
    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task);
    void Compact();

    const Clock& clock_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
