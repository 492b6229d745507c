// Routines: C++20 coroutines stepped once per frame by the scheduler.
//
//   Routine Blink(Light& l) {
//       while (true) { l.Toggle(); co_await WaitSeconds{0.5f}; }
//   }
//   host.StartRoutine(Blink(light));
//
// A routine waits for the next frame (co_await NextFrame{}), for seconds of scaled game time
// (co_await WaitSeconds{s}), for seconds since a fixed start (co_await WaitSecondsSince{..}),
// for a routine started elsewhere to end (co_await handle), or runs another routine inline to
// its end (co_await OtherRoutine()).
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/loop/coroutine.h"

namespace engine {

struct RoutineTask;

struct NextFrame {};
// Resumes in a later frame once the seconds have passed since the wait began.
struct WaitSeconds {
    float seconds;
};
// Resumes once the seconds have passed since start (a Time::timeAsDouble() reading); goes on
// at once if they already have. Work on fixed times from one start waits with this, so
// rounding never accumulates and every time that falls due within a frame is met in it.
struct WaitSecondsSince {
    double start;
    double seconds;
};

// Names one started routine; a default handle names none.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

  private:
    uint64_t id_ = 0;
};

class Routine {
  public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct WaitAwaiter {
        RoutineTask* task;
        int kind;  // see RoutineTask::Wait
        double start;
        double seconds;
        uint64_t target;
        bool await_ready() const noexcept;
        void await_suspend(coro::coroutine_handle<>) const noexcept;
        void await_resume() const noexcept {}
    };

    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        coro::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitSeconds wait);
        WaitAwaiter await_transform(WaitSecondsSince wait);
        WaitAwaiter await_transform(RoutineHandle other);
        NestedAwaiter await_transform(Routine&& nested) { return {nested.handle_}; }
        NestedAwaiter await_transform(Routine& nested) { return {nested.handle_}; }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // The scheduler takes over the coroutine frame.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace engine
