#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/loop/time.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

using testing::ElementsAre;
using testing_support::EngineTest;

namespace {

// Marks where in the frame routines run, relative to the hooks.
struct Host : engine::Behaviour {
    std::vector<std::string>* journal = nullptr;
    void Update() override {
        if (journal) journal->push_back("Update");
    }
    void LateUpdate() override {
        if (journal) journal->push_back("LateUpdate");
    }
};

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
    EXPECT_THAT(journal, ElementsAre("r.0", "Update", "r.1", "LateUpdate", "Update", "r.2",
                                     "LateUpdate", "Update", "LateUpdate"));
}

TEST_F(RoutineTest, SecondsOfScaledTimeResumeInTheFirstFrameTheyHavePassed) {
    host.StartRoutine(Sleep(journal, "half", 0.5f));
    int frames = 0;
    while (journal.empty() && frames < 100) {
        StepFrame();
        ++frames;
    }
    // 0.5 s at 1/60 s a frame: frame 30, give or take the rounding of the sum.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
    EXPECT_GE(engine::Time::time(), 0.5f - 1e-6f);

    journal.clear();
    engine::Time::set_timeScale(0.5f);
    host.StartRoutine(Sleep(journal, "slow", 0.5f));
    frames = 0;
    while (journal.empty() && frames < 200) {
        StepFrame();
        ++frames;
    }
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 61);
}

TEST_F(RoutineTest, EqualWaitsStartedInOneFrameFinishInStartOrder) {
    for (const char* name : {"a", "b", "c", "d"}) host.StartRoutine(Sleep(journal, name, 0.3f));
    StepFrames(30);
    EXPECT_THAT(journal, ElementsAre("a", "b", "c", "d"));
}

TEST_F(RoutineTest, AwaitingAnotherRoutinesEnd) {
    engine::RoutineHandle first = host.StartRoutine(Steps(journal, "first", 3));
    auto waiter = [&]() -> engine::Routine {
        co_await first;
        journal.push_back("after first");
    };
    host.StartRoutine(waiter());
    StepFrames(5);
    EXPECT_THAT(journal, ElementsAre("first.0", "first.1", "first.2", "first.3", "after first"));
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
    EXPECT_THAT(journal, ElementsAre("outer in", "inner.0", "inner.1", "inner.2", "outer out"));
}

TEST_F(RoutineTest, StoppingByHandleAndAll) {
    engine::RoutineHandle a = host.StartRoutine(Steps(journal, "a", 5));
    host.StartRoutine(Steps(journal, "b", 5));
    StepFrame();
    host.StopRoutine(a);
    EXPECT_FALSE(host.IsRunning(a));
    StepFrame();
    EXPECT_THAT(journal, ElementsAre("a.0", "b.0", "a.1", "b.1", "b.2"));
    host.StopAllRoutines();
    StepFrames(3);
    EXPECT_EQ(journal.back(), "b.2");
    EXPECT_EQ(engine().scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    engine::RoutineHandle self;
    auto stopper = [&]() -> engine::Routine {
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
    host.InvokeRepeating("Tick", [&] {
        ++calls;
        times.push_back(engine::Time::time());
    }, 0, 0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(host.IsInvoking("Tick"));
    StepFrames(60);  // one second: 0.25, 0.5, 0.75, 1.0
    EXPECT_EQ(calls, 5);
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_NEAR(times[i] - times[i - 1], 0.25f, 1.0f / 60 + 1e-4f);
    }
    host.CancelInvoke("Tick");
    EXPECT_FALSE(host.IsInvoking("Tick"));
    StepFrames(60);
    EXPECT_EQ(calls, 5);
}

}  // namespace
