// The beloved coming into view with the level and leaving with it.
#include "level/you.h"

#include <gtest/gtest.h>

#include "core/generic_msg.h"
#include "engine/render/point_light.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

using glimmer::GenericMsg;
using glimmer::GenericSign;

namespace {

// Comfortably past one light tween (0.5 s at 60 frames per second).
constexpr int kTweenFrames = 40;

// The light is a child of the beloved, so hiding the beloved hides it too. It starts closed, at
// radius 0, and is handed to You before the first frame runs.
class YouTest : public testing_support::EngineTest {
  protected:
    YouTest() {
        beloved = &scene().CreateObject("You");
        light = &scene().CreateObject("light", beloved).AddComponent<engine::PointLight>();
        light->outerRadius = 0;
        beloved->AddComponent<glimmer::You>().pointLight = light;
        StepFrame();
    }
    ~YouTest() override { ShutDownEngine(); }

    engine::GameObject* beloved = nullptr;
    engine::PointLight* light = nullptr;
};

TEST_F(YouTest, LeavingTheLevelClosesTheLightThenHides) {
    for (GenericSign leave :
         {GenericSign::nextLevel, GenericSign::backMenu, GenericSign::playerDie}) {
        SCOPED_TRACE(static_cast<int>(leave));
        // From the second pass on the beloved starts out hidden, so startLevel also has to bring
        // it back.
        GenericMsg<>::Trigger(GenericSign::startLevel);
        StepFrames(kTweenFrames);
        ASSERT_TRUE(beloved->activeSelf());
        EXPECT_FLOAT_EQ(light->outerRadius, 1);

        GenericMsg<>::Trigger(leave);
        // 10 frames are about 0.17 s of the 0.5 s tween, so the light is only partly closed.
        StepFrames(10);
        EXPECT_TRUE(beloved->activeSelf());  // still there while the light closes
        EXPECT_LT(light->outerRadius, 1);
        StepFrames(kTweenFrames);
        EXPECT_FALSE(beloved->activeSelf());
        EXPECT_FLOAT_EQ(light->outerRadius, 0);
    }
}

TEST_F(YouTest, LeavingWhileHiddenStartsNothingThatCouldHideTheNextLevelsBeloved) {
    beloved->SetActive(false);
    // A closing tween begun here would have about 20 of its 30 frames left when startLevel comes,
    // and would hide the beloved within the 40 frames stepped after it.
    GenericMsg<>::Trigger(GenericSign::playerDie);
    StepFrames(10);
    EXPECT_FLOAT_EQ(light->outerRadius, 0);
    GenericMsg<>::Trigger(GenericSign::startLevel);
    StepFrames(kTweenFrames);
    EXPECT_TRUE(beloved->activeSelf());
    EXPECT_FLOAT_EQ(light->outerRadius, 1);
}

}  // namespace
