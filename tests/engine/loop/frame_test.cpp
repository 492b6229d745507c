/*
 * Steps the engine by chosen frame lengths and checks how game time and the fixed physics steps
 * follow, then checks that the random source is repeatable and keeps to its ranges. Time and
 * Random are reached through static calls, so the tests read or seed them directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/random.h"
#include "engine/loop/time.h"
#include "support/engine_fixture.h"

using testing_support::EngineTest;

namespace {

// Notes the time and delta as FixedUpdate sees them; the number of entries is the number of steps
// run.
struct StepProbe : engine::Behaviour {
    std::vector<float> stepTimes;
    std::vector<float> stepDeltas;
    void FixedUpdate() override {
        stepTimes.push_back(engine::Time::time());
        stepDeltas.push_back(engine::Time::deltaTime());
    }
};

using FrameTest = EngineTest;

TEST_F(FrameTest, FiftyPhysicsStepsASecondAtAnyFrameRate) {
    auto& probe = scene().CreateObject("p").AddComponent<StepProbe>();
    StepFrames(60);
    // Sixty frames of 1/60 s make one second, which holds 50 steps of 0.02 s.
    EXPECT_EQ(probe.stepTimes.size(), 50u);
    // Inside a step, game time is the step's own time and dt is the step length.
    for (size_t i = 0; i < probe.stepTimes.size(); ++i) {
        EXPECT_NEAR(probe.stepTimes[i], 0.02f * static_cast<float>(i + 1), 1e-5f);
        EXPECT_FLOAT_EQ(probe.stepDeltas[i], 0.02f);
    }
}

TEST_F(FrameTest, TimeScaleZeroFreezesTimeAndPhysics) {
    auto& probe = scene().CreateObject("p").AddComponent<StepProbe>();
    // Lets some time pass first, so the frozen values are compared with a running clock and not
    // with its start.
    StepFrames(6);
    size_t steps = probe.stepTimes.size();
    float t = engine::Time::time();
    engine::Time::set_timeScale(0);
    StepFrames(30);
    EXPECT_EQ(probe.stepTimes.size(), steps);
    EXPECT_FLOAT_EQ(engine::Time::time(), t);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0);
}

TEST_F(FrameTest, LongStallIsCutToAThirdOfASecond) {
    auto& probe = scene().CreateObject("p").AddComponent<StepProbe>();
    StepFrame();
    // The cut leaves 0.35 s in all, and 0.35 / 0.02 = 17.5 gives 17 whole steps.
    engine().RunFrame(5.0);
    // 1/60 + 1/3 s of game time: 17 steps, not 250.
    EXPECT_EQ(probe.stepTimes.size(), 17u);
}

TEST(RandomTest, SameSeedSameSequence) {
    auto draw = [](uint32_t seed) {
        // Seeding on each call makes a sequence independent of whatever was drawn before it.
        engine::Random::Seed(seed);
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(engine::Random::Range(0, 1000));
        return out;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

TEST(RandomTest, RangesStayInBounds) {
    engine::Random::Seed(3);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, so this gives -2 to 2; the float range
        // below may return either end.
        int v = engine::Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        sawLow |= v == -2;
        sawHigh |= v == 2;
        float f = engine::Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives back its lower bound.
    EXPECT_EQ(engine::Random::Range(4, 4), 4);
}

}  // namespace
