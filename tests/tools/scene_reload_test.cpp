// The reload key: F5 builds the scene anew from its builder; other keys do nothing.
#include "tools/scene_reload.h"

#include <gtest/gtest.h>

#include "engine/input/input_event.h"
#include "support/engine_fixture.h"

namespace {

class SceneReloadTest : public testing_support::EngineTest {
  protected:
    // The builder outlives this constructor: the engine runs it again on a reload, so it may
    // capture this but no constructor locals.
    SceneReloadTest() {
        engine().LoadSceneNow([this](engine::Scene& s) {
            ++builds;
            s.CreateObject("Thing");
            s.CreateObject("Keys").AddComponent<glimmer::SceneReload>();
        });
    }
    int builds = 0;
};

TEST_F(SceneReloadTest, F5BuildsTheSceneAnew) {
    scene().Find("Thing")->set_name("Changed");
    // One tap takes builds from the constructor's 1 to 2. The lookups are repeated afterwards
    // because the renamed object belongs to the scene that was dropped.
    Tap(engine::Key::F5, 2);
    EXPECT_EQ(builds, 2);
    EXPECT_NE(scene().Find("Thing"), nullptr);
    EXPECT_EQ(scene().FindEvenInactive("Changed"), nullptr);
    // Two roots, not four: the rebuilt objects replace the old ones.
    EXPECT_EQ(scene().rootCount(), 2u);
}

TEST_F(SceneReloadTest, OtherKeysLeaveItAlone) {
    Tap(engine::Key::C, 2);
    Tap(engine::Key::Space, 2);
    EXPECT_EQ(builds, 1);
}

}  // namespace
