// The start menu offers to quit only where the program can quit (a page is closed instead).
#include <gtest/gtest.h>

#include "app/game_scene.h"
#include "support/game_scene_fixture.h"

namespace {

class ExitButtonTest : public testing_support::GameSceneTest,
                       public testing::WithParamInterface<bool> {};

TEST_P(ExitButtonTest, TheMenuHasTheExitButtonOnlyWhenAsked) {
    const bool exitButton = GetParam();
    engine().LoadSceneNow(
        [exitButton](engine::Scene& s) { glimmer::BuildGameScene(s, {.exitButton = exitButton}); });
    StepFrames(130);
    ASSERT_NE(FindEvenInactive("StartButton"), nullptr);
    ASSERT_NE(FindEvenInactive("SettingsButton"), nullptr);
    EXPECT_EQ(FindEvenInactive("QuitButton") != nullptr, exitButton);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithout, ExitButtonTest, testing::Bool());

}  // namespace
