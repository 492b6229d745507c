/*
 * Steps three frames with one bare object and checks that it remains the scene's sole root.
 */
#include "support/engine_fixture.h"

using testing_support::EngineTest;

TEST_F(EngineTest, EmptySceneSteps) {
    scene().CreateObject("a");
    StepFrames(3);
    EXPECT_EQ(scene().rootCount(), 1u);
}
