/*
 * Checks when routines and repeated invokes run in the frame loop, by stepping a headless engine
 * frame by frame and comparing what was recorded. The coroutines Steps and Sleep append to a
 * journal that the fixture owns, and Host can add its hook names to the same journal, so a single
 * list shows the order of everything. Routines take their first step inside StartRoutine, and
 * later steps need StepFrame. Timing tests work out the expected frame from the frame rate and
 * compare it with the frame in which the callback ran.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/loop/time.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

using testing::ElementsAre;
using testing_support::EngineTest;

namespace {

// Marks where in the frame routines run, relative to the hooks.
struct Host : engine::Behaviour {
    // While this is null the hooks write nothing, so tests that use Host just to start routines
    // see routine entries alone.
    std::vector<std::string>* journal = nullptr;
    void Update() override {
        if (journal) journal->push_back("Update");
    }
    void LateUpdate() override {
        if (journal) journal->push_back("LateUpdate");
    }
};

// Calling this runs none of the body; the start does. The name is taken by value so that the
// coroutine keeps its own copy across its waits, while journal is a reference and must outlive the
// routine.
engine::Routine Steps(std::vector<std::string>& journal, std::string name, int frames) {
    journal.push_back(name + ".0");
    for (int i = 1; i <= frames; ++i) {
        co_await engine::NextFrame{};
        journal.push_back(name + "." + std::to_string(i));
    }
}

engine::Routine Sleep(std::vector<std::string>& journal, std::string name, float seconds) {
    co_await engine::WaitSeconds{seconds};
    journal.push_back(name);
}

class RoutineTest : public EngineTest {
  protected:
    RoutineTest() : host(scene().CreateObject("host").AddComponent<Host>()) {}
    // This body runs before journal is destroyed, whereas the base class destructor runs after it.
    // Suspended routines and the host's pointer still refer to journal, so the engine has to shut
    // down here.
    ~RoutineTest() override { ShutDownEngine(); }
    Host& host;
    std::vector<std::string> journal;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOncePerFrameAfterUpdate) {
    StepFrame();  // host has started
    host.journal = &journal;
    host.StartRoutine(Steps(journal, "r", 2));
    EXPECT_THAT(journal, ElementsAre("r.0"));
    StepFrame();
    StepFrame();
    StepFrame();
    // Two waits use the routine up, so the third frame holds the hooks alone.
    EXPECT_THAT(journal, ElementsAre("r.0", "Update", "r.1", "LateUpdate", "Update", "r.2",
                                     "LateUpdate", "Update", "LateUpdate"));
}

// The frame, at fps frames per second, in which s seconds have first passed; the lengths are
// meant as decimals (0.1f is a hair over 0.1 and still ends at 0.1 s).
int FirstFrameAfter(double seconds, double fps) {
    // 0.1f * 60 is about 6.00000009, which would round up to 7 without the small subtraction; with
    // it the result is 6. A wait of 0.02 s gives 1.2 and so frame 2.
    return static_cast<int>(std::ceil(seconds * fps - 1e-4));
}

TEST_F(RoutineTest, SecondsOfScaledTimeResumeInTheFirstFrameTheyHavePassed) {
    for (float scale : {1.0f, 0.5f}) {
        engine::Time::set_timeScale(scale);
        for (float seconds : {0.02f, 0.1f, 0.15f, 0.2f, 0.3f, 0.4f, 0.5f, 1.0f, 3.0f}) {
            // The loop below takes an empty journal to mean that the wait is still on, so the
            // previous case's entry has to go first.
            journal.clear();
            host.StartRoutine(Sleep(journal, "s", seconds));
            int frames = 0;
            // The longest case, 3 s at half speed, takes 360 frames, so the limit matters just for
            // a wait that fails to end.
            while (journal.empty() && frames < 1000) {
                StepFrame();
                ++frames;
            }
            EXPECT_EQ(frames, FirstFrameAfter(seconds / scale, 60))
                << seconds << " s at time scale " << scale;
        }
    }
}

// Starts one wait in its first physics step: game time 0.02, inside frame 2 at 60 fps.
struct StepStarter : engine::Behaviour {
    float seconds = 0;
    uint64_t startFrame = 0;
    float startTime = 0;
    uint64_t endFrame = 0;
    static engine::Routine Wait(StepStarter& self) {
        co_await engine::WaitSeconds{self.seconds};
        self.endFrame = engine::Time::frameCount();
    }
    void FixedUpdate() override {
        // Later physics steps come through here too; a nonzero start frame keeps them from
        // starting another wait.
        if (startFrame != 0) return;
        startFrame = engine::Time::frameCount();
        startTime = engine::Time::time();
        StartRoutine(Wait(*this));
    }
};

TEST(RoutineStepTest, WaitStartedInAPhysicsStepCountsFromTheStepsTime) {
    struct Case {
        float seconds;
        uint64_t endFrame;  // first frame at or after 0.02 + seconds, never frame 2 itself
    };
    // At 60 fps, 0.02 + 0.11 = 0.13 s is 7.8 frames, so the wait ends in frame 8. Counting from
    // the end of frame 2 instead would give 2 + 6.6 and so frame 9, which makes this the case that
    // tells the two apart. The 0.01 s wait is over by 0.03 s, still within frame 2, yet has to
    // resume in frame 3.
    for (Case c : {Case{0.01f, 3}, Case{0.1f, 8}, Case{0.11f, 8}, Case{0.5f, 32}}) {
        engine::HeadlessDriver driver;  // 60 fps, a fresh clock per case
        auto& starter = driver.scene().CreateObject("s").AddComponent<StepStarter>();
        starter.seconds = c.seconds;
        driver.StepFrames(40);
        ASSERT_EQ(starter.startFrame, 2u);
        ASSERT_FLOAT_EQ(starter.startTime, 0.02f);
        EXPECT_EQ(starter.endFrame, c.endFrame) << c.seconds;
    }
}

TEST_F(RoutineTest, EqualWaitsStartedInOneFrameFinishInStartOrder) {
    // The four waits fall due together, after 18 frames, so the order of starting is all that can
    // separate them.
    for (const char* name : {"a", "b", "c", "d"}) host.StartRoutine(Sleep(journal, name, 0.3f));
    StepFrames(30);
    EXPECT_THAT(journal, ElementsAre("a", "b", "c", "d"));
}

TEST_F(RoutineTest, AwaitingAnotherRoutinesEnd) {
    engine::RoutineHandle first = host.StartRoutine(Steps(journal, "first", 3));
    // A coroutine lambda reaches its captures through the lambda object, so that object must stay
    // in scope while the routine can still resume.
    auto waiter = [&]() -> engine::Routine {
        co_await first;
        journal.push_back("after first");
    };
    host.StartRoutine(waiter());
    StepFrames(5);
    EXPECT_THAT(journal, ElementsAre("first.0", "first.1", "first.2", "first.3", "after first"));

    // Long after its end the handle still names a routine that is not running.
    EXPECT_FALSE(host.IsRunning(first));
    host.StartRoutine(waiter());
    // The last entry was already this one before the second start; the count below, six against
    // five, is what shows the new entry.
    EXPECT_EQ(journal.back(), "after first");
    EXPECT_EQ(journal.size(), 6u);  // went on inside the start
}

TEST_F(RoutineTest, NestedRoutineRunsInlineToItsEnd) {
    auto outer = [&]() -> engine::Routine {
        journal.push_back("outer in");
        co_await Steps(journal, "inner", 2);
        journal.push_back("outer out");
    };
    host.StartRoutine(outer());
    EXPECT_THAT(journal, ElementsAre("outer in", "inner.0"));
    StepFrames(2);
    // The outer routine has to go on in the same frame in which the inner one ends, since no third
    // frame is stepped.
    EXPECT_THAT(journal, ElementsAre("outer in", "inner.0", "inner.1", "inner.2", "outer out"));
}

TEST_F(RoutineTest, StoppingByHandleAndAll) {
    host.StartRoutine(Steps(journal, "a", 5));
    engine::RoutineHandle b = host.StartRoutine(Steps(journal, "b", 5));
    StepFrame();
    host.StopRoutine(b);  // only b: a, started before it, runs on
    EXPECT_FALSE(host.IsRunning(b));
    StepFrame();
    EXPECT_THAT(journal, ElementsAre("a.0", "b.0", "a.1", "b.1", "a.2"));
    host.StopAllRoutines();
    // Left running, a would write a.3 to a.5 in these frames.
    StepFrames(3);
    EXPECT_EQ(journal.back(), "a.2");
    EXPECT_EQ(engine().scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    engine::RoutineHandle self;
    auto stopper = [&]() -> engine::Routine {
        // The first step runs inside StartRoutine, before its result is assigned to self, so the
        // handle is usable only after a wait.
        co_await engine::NextFrame{};
        host.StopRoutine(self);
        journal.push_back("still in the step");
        co_await engine::NextFrame{};
        journal.push_back("never");
    };
    self = host.StartRoutine(stopper());
    StepFrames(3);
    EXPECT_THAT(journal, ElementsAre("still in the step"));
}

TEST_F(RoutineTest, HostDeactivationOrDestructionStopsItsRoutines) {
    host.StartRoutine(Steps(journal, "r", 10));
    StepFrame();
    host.gameObject().SetActive(false);
    StepFrames(2);
    // Switching the object back on does not revive the routine: r.2 stays absent.
    host.gameObject().SetActive(true);
    StepFrames(2);
    EXPECT_THAT(journal, ElementsAre("r.0", "r.1"));

    host.StartRoutine(Steps(journal, "s", 10));
    scene().Destroy(host.gameObject());
    StepFrames(3);
    // Its first step ran inside the start call; from Destroy on it is never resumed.
    EXPECT_THAT(journal, ElementsAre("r.0", "r.1", "s.0"));
}

TEST_F(RoutineTest, InactiveHostCannotStartRoutines) {
    testing_support::LogCapture log;
    host.gameObject().SetActive(false);
    engine::RoutineHandle handle = host.StartRoutine(Steps(journal, "r", 1));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(RoutineTest, InvokeRepeatingCallsNowThenEveryPeriodUntilCancelled) {
    int calls = 0;
    std::vector<float> times;
    host.InvokeRepeating(
        "Tick",
        [&] {
            ++calls;
            times.push_back(engine::Time::time());
        },
        0, 0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(host.IsInvoking("Tick"));
    StepFrames(60);  // one second: 0.25, 0.5, 0.75, 1.0
    EXPECT_EQ(calls, 5);
    for (size_t i = 1; i < times.size(); ++i) {
        // Calls happen in frames, so a gap may differ from the period by up to one frame; the rest
        // allows for float rounding.
        EXPECT_NEAR(times[i] - times[i - 1], 0.25f, 1.0f / 60 + 1e-4f);
    }
    host.CancelInvoke("Tick");
    EXPECT_FALSE(host.IsInvoking("Tick"));
    StepFrames(60);
    EXPECT_EQ(calls, 5);
}

// Call n is due first + n * rate seconds after the start; a frame runs every call due by its
// time, so the count after each frame follows the fixed times at any frame rate.
TEST(InvokeRepeatingTest, EveryCallDueInAFrameRunsInThatFrameOnItsFixedTime) {
    struct Case {
        double fps;
        float first, rate;
    };
    for (Case c : {Case{30, 0, 0.02f}, Case{60, 0, 0.25f}, Case{30, 0.05f, 0.02f},
                   Case{144, 0.1f, 0.003f}, Case{60, 0, 0.1f}}) {
        engine::HeadlessDriver driver(1.0 / c.fps);
        auto& host = driver.scene().CreateObject("host").AddComponent<Host>();
        std::vector<uint64_t> callFrames;
        host.InvokeRepeating(
            "Tick", [&] { callFrames.push_back(engine::Time::frameCount()); }, c.first, c.rate);
        for (int frame = 0; frame <= 2 * c.fps; ++frame) {
            // Frame 0 is the state right after InvokeRepeating: one call if first is 0, otherwise
            // none.
            if (frame > 0) driver.StepFrame();
            double now = frame / c.fps;
            // Before first the quotient is negative and could not be converted to size_t, hence
            // the separate zero. At 30 fps and rate 0.02, frame 1 gives floor(1.67) + 1 = 2 calls.
            // The 1e-4 covers quotients a hair under a whole number, such as 0.1 / 0.1f in frame 6
            // at 60 fps, where two calls are due.
            size_t due = now + 1e-6 < c.first
                             ? 0
                             : static_cast<size_t>(std::floor((now - c.first) / c.rate + 1e-4)) + 1;
            ASSERT_EQ(callFrames.size(), due)
                << "frame " << frame << " at " << c.fps << " fps, rate " << c.rate;
        }
        EXPECT_TRUE(std::is_sorted(callFrames.begin(), callFrames.end()));
    }
}

TEST_F(RoutineTest, InvokeCancelledFromItsOwnCallMakesNoMoreCallsThatFrame) {
    int calls = 0;
    host.InvokeRepeating(
        "Tick",
        [&] {
            // The cancel has to take effect between calls of one frame; running the whole batch
            // first would push the count well past 3.
            if (++calls == 3) host.CancelInvoke("Tick");
        },
        0.1f, 0.001f);  // about 16 calls fall due in the first frame after 0.1 s
    StepFrames(30);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(host.IsInvoking("Tick"));
}

}  // namespace
