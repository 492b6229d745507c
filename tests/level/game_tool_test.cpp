/*
 * Checks the light tweens frame by frame: OpenLight raises a point light's outer radius from zero
 * to a target, CloseLight lowers it from a start value to zero, and each calls back once when
 * finished. The start value is written during the call itself, before a frame passes.
 */
#include <gtest/gtest.h>

#include "engine/render/point_light.h"
#include "level/game_tool.h"
#include "support/engine_fixture.h"

using glimmer::GameTool;

namespace {

class GameToolTest : public testing_support::EngineTest {
  protected:
    ~GameToolTest() override { ShutDownEngine(); }
    engine::PointLight& light = scene().CreateObject("l").AddComponent<engine::PointLight>();
    int calls = 0;
};

TEST_F(GameToolTest, OpenEndsAtExactlyTheRadiusAndTouchesNothingElse) {
    light.innerRadius = 0.3f;
    light.intensity = 2;
    GameTool::OpenLight(light, 1.5f, [&] { ++calls; });
    EXPECT_EQ(light.outerRadius, 0.0f);  // in the calling frame
    StepFrame();
    EXPECT_GT(light.outerRadius, 0.0f);
    EXPECT_LT(light.outerRadius, 1.5f);
    // Half of LightTime is 15 frames, so a tween needs about 30; 1 + 31 leaves two to spare.
    StepFrames(31);
    EXPECT_EQ(light.outerRadius, 1.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(light.innerRadius, 0.3f);
    EXPECT_EQ(light.intensity, 2.0f);
}

TEST_F(GameToolTest, CloseEndsAtExactlyZeroThenCallsBackOnce) {
    GameTool::CloseLight(light, 2, [&] { ++calls; });
    EXPECT_EQ(light.outerRadius, 2.0f);
    StepFrames(15);  // half of LightTime
    EXPECT_NEAR(light.outerRadius, 1.0f, 1e-5f);
    StepFrames(25);
    EXPECT_EQ(light.outerRadius, 0.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(GameToolTest, OpeningToZeroStaysDarkForTheWholeTween) {
    GameTool::OpenLight(light, 0, [&] { ++calls; });
    // One frame short of the full time: the radius is at its target from the start, yet the
    // callback must still wait.
    for (int i = 0; i < 29; ++i) {
        StepFrame();
        EXPECT_EQ(light.outerRadius, 0.0f);
        EXPECT_EQ(calls, 0);
    }
    StepFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(GameToolTest, TheLaterTweenWinsWhileBothRun) {
    GameTool::OpenLight(light, 1, nullptr);
    StepFrames(5);
    GameTool::CloseLight(light, 1, nullptr);
    // Both tweens write every frame and the later one writes last, so the radius only falls,
    // even in the frame where the opening ends on its full radius.
    float last = light.outerRadius;
    // The opening has a lead of 5 frames, so it ends around frame 25 of the close, inside this
    // loop.
    for (int frame = 1; frame < 30; ++frame) {
        StepFrame();
        EXPECT_LT(light.outerRadius, last) << "frame " << frame << " of the close";
        last = light.outerRadius;
    }
    StepFrame();
    EXPECT_EQ(light.outerRadius, 0.0f);
}

}  // namespace
