// The frame scheduler: runs routines' first steps when they start and resumes the due ones
// once per frame, in the order they were started. The engine steps it; the scene starts and
// stops its behaviours' routines on it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/loop/routine.h"

namespace engine {

class Clock;
struct RoutineTask;

class Scheduler {
  public:
    explicit Scheduler(const Clock& clock);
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
