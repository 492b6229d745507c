#include "engine/loop/scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/loop/detail/clock.h"
#include "engine/loop/detail/routine_task.h"

namespace engine {

// Routine plumbing lives here because it needs the task and the clock.
//
// A routine entering a nested one, or a nested one ending, suspends and names the routine to
// run next; Scheduler::Resume runs it in the same loop. Transferring straight from one
// coroutine to the other would need tail calls, which WebAssembly has only in recent browsers.

void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (!p.task) return;
    if (p.continuation) {
        p.task->current = p.continuation;
        p.task->handedOn = true;
    } else {
        p.task->done = true;
    }
}

bool Routine::WaitAwaiter::await_ready() const noexcept {
    if (!task) return false;  // caught in await_suspend
    switch (kind) {
        case RoutineTask::kRoutine:
            return !task->scheduler->IsRunning(RoutineHandle(target));
        case RoutineTask::kSecondsSince:
            // A routine that stopped itself must still reach a real wait to end there.
            return !task->stopped && task->scheduler->clock().HasPassed(start, seconds);
        default:
            return false;
    }
}

void Routine::WaitAwaiter::await_suspend(coro::coroutine_handle<>) const noexcept {
    assert(task && "a routine must be started on a host before it can wait");
    const Clock& clock = task->scheduler->clock();
    task->wait = kind;
    task->waitFrame = clock.frameCount();
    // A wait begun inside a physics step counts from that step's time.
    task->start = kind == RoutineTask::kSeconds ? clock.timeExact() : start;
    task->seconds = seconds;
    task->target = target;
}

bool Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    c.task = parent.promise().task;
    c.continuation = parent;
    // Only the scheduler resumes routines, so the parent runs as a started task's.
    assert(c.task && "a routine must be started on a host before it can nest another");
    c.task->current = child;
    c.task->handedOn = true;
    return true;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    return {task, RoutineTask::kNextFrame, 0, 0, 0};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds wait) {
    return {task, RoutineTask::kSeconds, 0, wait.seconds, 0};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitSecondsSince wait) {
    return {task, RoutineTask::kSecondsSince, wait.start, wait.seconds, 0};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(RoutineHandle other) {
    return {task, RoutineTask::kRoutine, 0, 0, other.id()};
}

Scheduler::Scheduler(const Clock& clock) : clock_(clock) {}

Scheduler::~Scheduler() {
    for (auto& task : tasks_) {
        if (task->root) task->root.destroy();
    }
}

RoutineHandle Scheduler::Start(const void* host, Routine routine) {
    if (!routine.valid()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->scheduler = this;
    task->id = nextId_++;
    task->host = host;
    task->root = routine.Release();
    task->root.promise().task = task.get();
    task->current = task->root;
    RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    Resume(ref);
    return RoutineHandle(ref.id);
}

void Scheduler::Resume(RoutineTask& task) {
    task.wait = RoutineTask::kNone;
    task.running = true;
    do {
        task.handedOn = false;
        task.current.resume();
    } while (task.handedOn);
    task.running = false;
    if (task.done || task.stopped) Finish(task);
}

void Scheduler::Finish(RoutineTask& task) {
    task.done = true;
    if (task.root && !task.running) {
        // Destroying the root also destroys any nested routine it was waiting on.
        Routine::Handle root = std::exchange(task.root, {});
        root.destroy();
    }
}

void Scheduler::Stop(RoutineHandle handle) {
    for (auto& task : tasks_) {
        if (task->id == handle.id() && !task->done) {
            task->stopped = true;
            Finish(*task);
            return;
        }
    }
}

void Scheduler::StopHost(const void* host) {
    for (auto& task : tasks_) {
        if (task->host == host && !task->done) {
            task->stopped = true;
            Finish(*task);
        }
    }
}

void Scheduler::StopAll() {
    for (auto& task : tasks_) {
        if (!task->done) {
            task->stopped = true;
            Finish(*task);
        }
    }
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& task : tasks_) {
        if (task->id == handle.id()) return !task->done;
    }
    return false;
}

size_t Scheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->done; }));
}

bool Scheduler::IsDue(const RoutineTask& task) const {
    if (task.done || task.running) return false;
    switch (task.wait) {
        case RoutineTask::kNextFrame:
            return clock_.frameCount() > task.waitFrame;
        case RoutineTask::kSeconds:
            return clock_.frameCount() > task.waitFrame &&
                   clock_.HasPassed(task.start, task.seconds);
        case RoutineTask::kSecondsSince:
            return clock_.HasPassed(task.start, task.seconds);
        case RoutineTask::kRoutine:
            return !IsRunning(RoutineHandle(task.target));
        default:
            return false;
    }
}

void Scheduler::Step() {
    // Routines started during this step already ran their first step; they wait for the next.
    size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (IsDue(task)) Resume(task);
    }
    Compact();
}

void Scheduler::Compact() {
    std::erase_if(tasks_, [](const auto& t) { return t->done && !t->running && !t->root; });
}

}  // namespace engine
