// The memory lights on their own: lives handed over as paths, replayed from the spawn, dimmed
// at death, shrunk where a life ended, put away and reused when the level is left.
#include "hero/all_lights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/generic_msg.h"
#include "core/save_data.h"
#include "engine/render/point_light.h"
#include "engine/scene/game_object.h"
#include "hero/player.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/temp_save_folder.h"

using glimmer::AllLights;
using glimmer::GenericMsg;
using glimmer::GenericSign;
using glimmer::PathData;
using glimmer::PathRef;

namespace {

const engine::Vector3 kSpawn{2, -3, 0};
// Comfortably past one light tween (0.5 s at 60 frames per second).
constexpr int kTweenFrames = 40;

// A life that stood for its first step (as a spawned hero does), moved by step for n physics
// steps, then stood still.
PathRef Walked(engine::Vector2 step, int n) {
    auto path = std::make_shared<PathData>();
    for (int t = 1; t <= n; ++t) path->TryAddSpeed(t, {step.x, step.y, 0});
    path->TryAddSpeed(n + 1, {0, 0, 0});
    return path;
}

class AllLightsTest : public testing_support::EngineTest {
  protected:
    AllLightsTest() {
        engine::GameObject& tpl = scene().CreateTemplate("MemoryLight");
        tpl.AddComponent<engine::PointLight>().outerRadius = 0;
        auto& hero = scene().CreateObject("Player").AddComponent<glimmer::Player>();
        hero.originPos = kSpawn;
        holder = &scene().CreateObject("AllLights");
        lights = &holder->AddComponent<AllLights>();
        lights->lightTemplate = &tpl;
        lights->player = &hero;
        StepFrame();
    }
    ~AllLightsTest() override { ShutDownEngine(); }

    // As the hero's death does: the dimming at once, the hand-over when his fade has ended.
    void Die() { GenericMsg<>::Trigger(GenericSign::playerDie); }
    void HandOver(const PathRef& path) {
        GenericMsg<PathRef>::Trigger(GenericSign::playerDie, path);
    }

    engine::Vector3 At(size_t i) { return lights->LightAt(i)->transform().position(); }
    float Radius(size_t i) { return lights->LightAt(i)->outerRadius; }
    void ExpectAt(size_t i, engine::Vector3 expected) {
        EXPECT_NEAR(At(i).x, expected.x, 1e-4) << "light " << i;
        EXPECT_NEAR(At(i).y, expected.y, 1e-4) << "light " << i;
        EXPECT_EQ(At(i).z, expected.z) << "light " << i;
    }
    std::vector<engine::GameObject*> LightObjects() {
        std::vector<engine::GameObject*> out;
        for (size_t i = 0; i < lights->lightCount(); ++i)
            out.push_back(&lights->LightAt(i)->gameObject());
        return out;
    }

    testing_support::TempSaveFolder saveFolder;
    engine::GameObject* holder = nullptr;
    AllLights* lights = nullptr;
};

TEST_F(AllLightsTest, EveryHandOverRestartsEveryLightFromTheSpawn) {
    PathRef right = Walked({0.1f, 0}, 10);
    HandOver(right);
    ExpectAt(0, kSpawn);
    StepFrames(30);  // 25 steps: the walk is over
    ExpectAt(0, kSpawn + engine::Vector3(1, 0, 0));

    PathRef up = Walked({0, 0.2f}, 5);
    Die();
    StepFrames(5);  // the lights keep to their paths while they dim
    ExpectAt(0, kSpawn + engine::Vector3(1, 0, 0));
    HandOver(up);
    // Old and new alike stand at the spawn, their paths rewound.
    ASSERT_EQ(lights->lightCount(), 2u);
    ExpectAt(0, kSpawn);
    ExpectAt(1, kSpawn);
    EXPECT_EQ(right->pointer, 0);
    StepFrames(30);
    ExpectAt(0, kSpawn + engine::Vector3(1, 0, 0));
    ExpectAt(1, kSpawn + engine::Vector3(0, 1, 0));
}

TEST_F(AllLightsTest, OpenLightsTakeTheSavedSizeAndEndedOnesRestAsASmallGlow) {
    glimmer::SaveData::Data().remererLightSize = 2;  // open at 2 x 1.5
    HandOver(Walked({0, 0}, 0));                     // a life that stood still
    HandOver(Walked({0.01f, 0}, 100));
    StepFrames(kTweenFrames);
    EXPECT_FLOAT_EQ(Radius(0), 0.5f);  // ended at step 0: shrunk where it stood
    ExpectAt(0, kSpawn);
    EXPECT_FLOAT_EQ(Radius(1), 3.0f);  // still walking, open

    // The shrink starts from the open size, where the walk ended.
    driver().StepUntil([&] { return At(1).x >= kSpawn.x + 1 - 1e-4f; }, 150);
    StepFrames(3);
    EXPECT_GT(Radius(1), 2.5f);
    EXPECT_LT(Radius(1), 3.0f);
    StepFrames(kTweenFrames);
    EXPECT_FLOAT_EQ(Radius(1), 0.5f);
    ExpectAt(1, kSpawn + engine::Vector3(1, 0, 0));
}

TEST_F(AllLightsTest, WithoutAHeroTheReplayStartsAtTheHerosDefaultSpawn) {
    lights->player = nullptr;
    HandOver(Walked({0.1f, 0}, 3));
    ExpectAt(0, {-9.5f, 0, 0});
}

TEST_F(AllLightsTest, GoingAwayLetsGoOfTheSharedPathPool) {
    ShutDownEngine();  // the hero and the lights both unlink
    testing_support::LogCapture log;
    glimmer::PathPool::UnLinkSignPool(GenericSign::playerDie);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"no find sign pool"});
}

TEST_F(AllLightsTest, DeathDimsEveryLight) {
    HandOver(Walked({0, 0}, 0));
    HandOver(Walked({0.01f, 0}, 200));
    StepFrames(kTweenFrames);
    ASSERT_GT(Radius(1), 1.0f);
    Die();
    StepFrames(kTweenFrames);
    EXPECT_FLOAT_EQ(Radius(0), 0);
    EXPECT_FLOAT_EQ(Radius(1), 0);
}

TEST_F(AllLightsTest, RandomColoursHaveSaturation06AndKeepTheirHue) {
    glimmer::SaveData::Data().remererLightRandColor = true;
    for (int i = 0; i < 3; ++i) HandOver(Walked({0.1f, 0}, 3));
    std::vector<engine::Color> colours;
    for (size_t i = 0; i < 3; ++i) {
        engine::Color c = lights->LightAt(i)->color;
        float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
        EXPECT_FLOAT_EQ(high, 1.0f) << i;  // value 1
        EXPECT_NEAR((high - low) / high, 0.6f, 1e-5) << i;
        EXPECT_FLOAT_EQ(c.a, 1.0f) << i;
        colours.push_back(c);
    }
    EXPECT_FALSE(colours[0] == colours[1] && colours[1] == colours[2]);

    HandOver(Walked({0.1f, 0}, 3));  // a restart keeps every older light's colour
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(lights->LightAt(i)->color, colours[i]) << i;
}

TEST_F(AllLightsTest, LeavingTheLevelClosesHidesAndLaterReusesTheLights) {
    for (GenericSign leave : {GenericSign::nextLevel, GenericSign::backMenu}) {
        SCOPED_TRACE(static_cast<int>(leave));
        // Lives of one level, handed over one after another; then the level is left.
        auto playLevel = [&](int lives) {
            for (int i = 0; i < lives; ++i) HandOver(Walked({0.1f, 0}, 3));
            StepFrames(kTweenFrames);
            std::vector<engine::GameObject*> shown = LightObjects();
            GenericMsg<>::Trigger(leave);
            StepFrames(kTweenFrames);
            return shown;
        };

        std::vector<PathRef> paths = {Walked({0.1f, 0}, 3), Walked({0, 0.1f}, 3)};
        for (const PathRef& p : paths) HandOver(p);
        StepFrames(kTweenFrames);
        std::vector<engine::GameObject*> first = LightObjects();
        GenericMsg<>::Trigger(leave);
        EXPECT_EQ(lights->lightCount(), 0u);
        for (const PathRef& p : paths) EXPECT_EQ(p->speed_add.size(), 1u);  // cleared by the pool
        StepFrames(kTweenFrames);
        for (engine::GameObject* go : first) {
            EXPECT_FALSE(go->activeSelf());
            EXPECT_FLOAT_EQ(go->GetComponent<engine::PointLight>()->outerRadius, 0);
        }

        // The next levels take the put-away lights in order, shown again; none is made.
        size_t made = holder->childCount();
        EXPECT_EQ(playLevel(2), first);
        // Only the lights of the level just left wait for reuse, not older ones.
        EXPECT_EQ(playLevel(1), std::vector<engine::GameObject*>{first[0]});
        EXPECT_EQ(playLevel(1), std::vector<engine::GameObject*>{first[0]});
        EXPECT_EQ(holder->childCount(), made);
        HandOver(Walked({0.1f, 0}, 3));
        EXPECT_TRUE(lights->LightAt(0)->gameObject().activeSelf());
        GenericMsg<>::Trigger(leave);
        StepFrames(kTweenFrames);
    }
}

}  // namespace
