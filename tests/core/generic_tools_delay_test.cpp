/*
 * Tests the delayed calls of GenericTools, by seconds and by frames, together with its easing
 * curves. The fixture records every progress value and a shared list of events, then steps the
 * headless engine frame by frame, at 60 frames a second, to see when each call reports and ends.
 * The tests also cover stopping, a stopped clock, and what happens when the starting object, the
 * scene or the hidden host object goes away. The easing tests need no engine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/generic_tools.h"
#include "engine/loop/time.h"
#include "support/engine_fixture.h"

using glimmer::GenericTools;
using testing::ElementsAre;
using testing_support::EngineTest;

namespace {

class DelayFunTest : public EngineTest {
  protected:
    // The recorded callbacks capture this and use the two vectors below. Shutting down here drops
    // routines that are still waiting while those members exist; by the time the base destructor
    // runs, they are already destroyed.
    ~DelayFunTest() override { ShutDownEngine(); }

    std::vector<float> progress;
    std::vector<std::string> events;
    // Each report also goes into events as "p", so its order relative to "done" can be checked.
    GenericTools::ProgressFunction Record() {
        return [this](float t) {
            progress.push_back(t);
            events.push_back("p");
        };
    }
    GenericTools::Callback Done() {
        return [this] { events.push_back("done"); };
    }
};

TEST_F(DelayFunTest, HalfSecondAtSixtyFpsReportsEveryFrameThenOneThenCallback) {
    GenericTools::DelayFun(0.5f, Record(), Done());
    ASSERT_THAT(progress, ElementsAre(0.0f));  // inside the call

    // The time run so far is the clock's own sum of frame times, replayed here.
    double clock = 0;
    std::vector<float> expected{0.0f};
    int framesToEnd = 0;
    // Repeats the clock's arithmetic step by step, a double sum cut to float, so the values can be
    // compared exactly instead of within a tolerance.
    while (true) {
        ++framesToEnd;
        clock += 1.0 / 60.0;
        auto timer = static_cast<float>(clock);
        if (!(timer < 0.5f)) break;
        expected.push_back(timer / 0.5f);
    }
    EXPECT_EQ(framesToEnd, 30);
    expected.push_back(1.0f);

    StepFrames(framesToEnd - 1);
    EXPECT_EQ(events.back(), "p");
    // After 29 frames there are 30 values, the 0 from inside the call and one per frame. The full
    // list has 31, the last being the 1.
    EXPECT_EQ(progress.size(), expected.size() - 1);
    StepFrame();
    ASSERT_EQ(progress, expected);
    EXPECT_NEAR(progress[1], 1.0f / 30, 1e-6);
    EXPECT_NEAR(progress[2], 2.0f / 30, 1e-6);
    // Leaves out the first value and the last: everything between must rise strictly and stay
    // below 1, so 1 is reported only once, at the end.
    for (size_t i = 1; i + 1 < progress.size(); ++i) {
        EXPECT_LT(progress[i], 1.0f);
        EXPECT_GT(progress[i], progress[i - 1]);
    }
    EXPECT_EQ(events.back(), "done");
    EXPECT_EQ(events[events.size() - 2], "p");  // 1 comes right before the callback
    StepFrames(5);
    EXPECT_EQ(std::count(events.begin(), events.end(), "done"), 1);
}

TEST_F(DelayFunTest, NonPositiveDurationsFinishInsideTheCall) {
    // Every comparison with NaN is false, so a plain test for duration <= 0 would let it through
    // to a wait that has no sensible end. It has to finish at once, like zero.
    for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        progress.clear();
        events.clear();
        GenericTools::DelayFun(duration, Record(), Done());
        EXPECT_THAT(progress, ElementsAre(1.0f)) << duration;
        EXPECT_THAT(events, ElementsAre("p", "done")) << duration;
        events.clear();
        GenericTools::DelayFun(duration, nullptr, Done());
        EXPECT_THAT(events, ElementsAre("done")) << duration << " without progress";
    }
}

TEST_F(DelayFunTest, WithoutProgressItWaitsTheSecondsThenCalls) {
    GenericTools::DelayFun(2.0f, nullptr, Done());
    // 119 frames are about 1.98 s, just short of the delay.
    StepFrames(119);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(driver().StepUntil([&] { return !events.empty(); }, 2));
    EXPECT_GE(engine::Time::time(), 2.0f - 1e-5f);
    EXPECT_THAT(events, ElementsAre("done"));
}

// With two arguments the delay counts frames, not seconds. Zero and negative counts call back
// inside the call itself, and a count of n calls back in the nth frame after it.
TEST_F(DelayFunTest, FrameDelays) {
    GenericTools::DelayFun(0, Done());
    EXPECT_THAT(events, ElementsAre("done"));
    GenericTools::DelayFun(-3, Done());
    EXPECT_EQ(events.size(), 2u);

    events.clear();
    GenericTools::DelayFun(1, Done());
    EXPECT_TRUE(events.empty());
    StepFrame();
    EXPECT_THAT(events, ElementsAre("done"));

    events.clear();
    GenericTools::DelayFun(3, Done());
    StepFrames(2);
    EXPECT_TRUE(events.empty());
    StepFrame();
    EXPECT_THAT(events, ElementsAre("done"));
}

TEST_F(DelayFunTest, StoppedHalfwayKeepsTheLastValueAndNeverCallsBack) {
    engine::RoutineHandle handle = GenericTools::DelayFun(1.0f, Record(), Done());
    // 30 frames are half of the 1 s delay, so the last value lies near 0.5. The 90 frames after
    // the stop would carry it well past its end if it were still running.
    StepFrames(30);
    float last = progress.back();
    EXPECT_GT(last, 0.4f);
    EXPECT_LT(last, 0.6f);
    GenericTools::StopRoutine(handle);
    StepFrames(90);
    EXPECT_EQ(progress.back(), last);
    EXPECT_EQ(std::count(events.begin(), events.end(), "done"), 0);
}

TEST_F(DelayFunTest, NullHandleStopsEveryDelayedCallWithoutCallbacks) {
    GenericTools::DelayFun(1.0f, Record(), Done());
    GenericTools::DelayFun(2.0f, nullptr, Done());
    GenericTools::DelayFun(10, Done());
    StepFrame();
    // A default handle names no routine and means all of them, whichever form of DelayFun started
    // them.
    GenericTools::StopRoutine(engine::RoutineHandle());
    // 150 frames are 2.5 s, longer than the longest delay here, so a surviving call would have
    // shown itself.
    StepFrames(150);
    EXPECT_EQ(std::count(events.begin(), events.end(), "done"), 0);
    EXPECT_EQ(engine().scheduler().RunningCount(), 0u);
}

TEST_F(DelayFunTest, TimeScaleZeroNeverEnds) {
    engine::Time::set_timeScale(0);
    GenericTools::DelayFun(0.1f, Record(), Done());
    StepFrames(300);
    EXPECT_EQ(std::count(events.begin(), events.end(), "done"), 0);
    // One report inside the call and one in each of the 300 frames. All are 0, because scaled time
    // does not advance.
    EXPECT_EQ(progress.size(), 301u);
    EXPECT_TRUE(std::all_of(progress.begin(), progress.end(), [](float t) { return t == 0; }));
}

// Waits with and without a progress function, started in one frame, alternating: every pair
// of equal length ends together in the first frame the length has passed, in start order.
TEST_F(DelayFunTest, EqualDelaysWithAndWithoutProgressFinishTogetherInStartOrder) {
    for (float length : {0.02f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.4f, 0.5f, 0.75f, 1.0f,
                         1.5f, 2.0f, 2.5f, 3.0f}) {
        std::vector<int> order;
        std::vector<uint64_t> frames;
        auto finish = [&](int i) {
            return [&order, &frames, i] {
                order.push_back(i);
                frames.push_back(engine::Time::frameCount());
            };
        };
        uint64_t start = engine::Time::frameCount();
        for (int i = 0; i < 6; ++i) {
            // Even numbers wait without progress and odd ones with it, so the order 0 to 5 holds
            // only if both forms end in the same frame.
            if (i % 2 == 0) {
                GenericTools::DelayFun(length, nullptr, finish(i));
            } else {
                GenericTools::DelayFun(
                    length, [](float) {}, finish(i));
            }
        }
        // 200 frames are 3.33 s, enough for the longest length of 3 s.
        StepFrames(200);
        EXPECT_THAT(order, ElementsAre(0, 1, 2, 3, 4, 5)) << length;
        // The frame in which the length has first passed: 0.02 s is 1.2 frames and gives 2, while
        // 0.5 s gives 30. The small subtraction keeps a product rounded just above a whole number
        // from adding a frame.
        auto firstFrame = static_cast<uint64_t>(std::ceil(length * 60 - 1e-4));
        EXPECT_THAT(frames, testing::Each(start + firstFrame)) << length;
    }
}

TEST_F(DelayFunTest, CallsOutliveTheObjectThatStartedThem) {
    struct Starter : engine::Behaviour {
        std::vector<std::string>* events = nullptr;
        void Start() override {
            // Copies the pointer to the list instead of capturing this, since the component is
            // destroyed before the 0.2 s are over.
            GenericTools::DelayFun(0.2f, nullptr, [e = events] { e->push_back("done"); });
        }
    };
    engine::GameObject& go = scene().CreateObject("starter");
    // Set before the next frame, because that is when Start runs and copies the pointer.
    go.AddComponent<Starter>().events = &events;
    StepFrame();
    scene().Destroy(go);
    StepFrames(20);
    EXPECT_THAT(events, ElementsAre("done"));
}

TEST_F(DelayFunTest, HostIsMadeOnFirstUseSurvivesLoadsAndComesBackIfDestroyed) {
    EXPECT_EQ(scene().Find("delaygo"), nullptr);
    GenericTools::DelayFun(5.0f, nullptr, Done());
    engine::GameObject* host = scene().Find("delaygo");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->parent(), nullptr);
    EXPECT_TRUE(scene().SurvivesLoad(*host));

    // Loads an empty scene. The host must come through as the same object, so that a waiting call
    // can go on.
    engine().LoadScene([](engine::Scene&) {});
    StepFrame();
    EXPECT_EQ(scene().Find("delaygo"), host);

    scene().Destroy(*host);
    StepFrame();
    // Even a delay of zero, which finishes inside the call, makes the host again.
    GenericTools::DelayFun(0, Done());
    EXPECT_NE(scene().Find("delaygo"), nullptr);
    EXPECT_THAT(events, ElementsAre("done"));
}

TEST_F(DelayFunTest, CoroutineFormRunsOnTheCallersOwnHost) {
    struct Owner : engine::Behaviour {};
    engine::GameObject& go = scene().CreateObject("owner");
    auto& owner = go.AddComponent<Owner>();
    owner.StartRoutine(GenericTools::DelayFun_Cor(1.0f, Record(), Done()));
    StepFrames(10);
    go.SetActive(false);  // ends with its host, unlike DelayFun
    // 70 frames have run in all, more than the 60 the delay needs, so only the inactive host can
    // explain the missing callback.
    StepFrames(60);
    EXPECT_EQ(std::count(events.begin(), events.end(), "done"), 0);
}

TEST(EasingTest, Values) {
    struct Case {
        float f, side, expected;
    };
    // With side 0.2 the values fit f * f / (2 * side * (1 - side)) near the start: 0.01 / 0.32 =
    // 0.03125 for 0.1. The end mirrors it, so 0.9 gives 1 - 0.03125 = 0.96875.
    for (const Case& c :
         {Case{0.5f, 0.2f, 0.5f}, Case{0.1f, 0.2f, 0.03125f}, Case{0.0f, 0.2f, 0.0f},
          Case{1.0f, 0.2f, 1.0f}, Case{0.9f, 0.2f, 0.96875f}}) {
        EXPECT_NEAR(GenericTools::TrapezoidF(c.f, c.side), c.expected, 1e-6) << c.f;
    }
    // The pieces meet at side and at 1 - side.
    for (float side : {0.1f, 0.25f, 0.4f}) {
        // Compares points just before and just after the joint; a jump between the pieces would
        // exceed the tolerance.
        EXPECT_NEAR(GenericTools::TrapezoidF(side - 1e-4f, side),
                    GenericTools::TrapezoidF(side + 1e-4f, side), 1e-3);
        EXPECT_NEAR(GenericTools::TrapezoidF(1 - side - 1e-4f, side),
                    GenericTools::TrapezoidF(1 - side + 1e-4f, side), 1e-3);
    }
    // Agrees with 3 * f^2 - 2 * f^3: for 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(GenericTools::SShapeF(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(GenericTools::SShapeF(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(GenericTools::SShapeF(0), 0);
    EXPECT_FLOAT_EQ(GenericTools::SShapeF(1), 1);
}

}  // namespace
