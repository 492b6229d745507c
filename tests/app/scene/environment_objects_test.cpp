// The environment as built for play: water on the level's surfaces, rain from the level's
// start at the scene's rate, drops that never meet one another, and the end of the level.
#include <gtest/gtest.h>

#include <vector>

#include "app/scene/data/environment.h"
#include "app/scene/data/level.h"
#include "core/generic_msg.h"
#include "engine/physics/physics.h"
#include "environment/rain.h"
#include "environment/rain_drop.h"
#include "environment/water_hor.h"
#include "environment/water_mgr.h"
#include "support/game_scene_fixture.h"

namespace {

namespace data = glimmer::scene_data;

class EnvironmentObjectsTest : public testing_support::GameSceneTest {
  protected:
    // Runs before every test body, so level 1 is on disk by the time Launch(1) asks for it.
    EnvironmentObjectsTest() { WriteLevel(1, testing_support::FlatLevel()); }

    glimmer::Rain& rain() { return *FindEvenInactive("Rain")->GetComponent<glimmer::Rain>(); }
    // Reads each drop's own active flag, not that of its parents, so hiding the rain object alone
    // would not bring the count of the drops found to 0.
    int ActiveDrops() {
        std::vector<glimmer::RainDrop*> drops;
        rain().gameObject().GetComponentsInChildren(drops);
        int n = 0;
        for (auto* d : drops) n += d->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(EnvironmentObjectsTest, TheLevelIsWetAndItRainsUntilTheLevelEnds) {
    Launch(1);
    glimmer::WaterMgr* water = glimmer::WaterMgr::Instance();
    ASSERT_NE(water, nullptr);
    EXPECT_TRUE(water->gameObject().IsChildOf(*FindEvenInactive("Level")));
    // The floor's water, from wall to wall, and a fall down each wall's inner face.
    ASSERT_FALSE(water->horWaterList.empty());
    // The floor's sheet is the last in the list, and looking up the water at the hero's position
    // has to return that very object, as pointers are compared here.
    EXPECT_EQ(water->GetPosWater(player().transform().position()), water->horWaterList.back());
    const glimmer::Water_hor& floor = *water->horWaterList.back();
    EXPECT_EQ(floor.tag(), "Water_hov");
    EXPECT_EQ(floor.gameObject().layer(), data::kLayerWater);
    EXPECT_FLOAT_EQ(floor.spreadSp, data::water::kSpreadSpeed);
    EXPECT_FALSE(water->verWaterList.empty());

    // Compared with the scene's data, so changing the rate there needs no change here.
    EXPECT_FLOAT_EQ(rain().creatCountPerSecond, data::rain::kDropsPerSecond);
    StepFrames(30);
    EXPECT_GT(ActiveDrops(), 20);
    // Raised by hand instead of playing to the end. No frame is stepped before the next check, so
    // the drops have to be gone by the time Trigger returns.
    glimmer::GenericMsg<>::Trigger(glimmer::GenericSign::nextLevel);
    EXPECT_EQ(ActiveDrops(), 0);
    // The repeating call has to be cancelled too, or new drops would appear after the old ones
    // were cleared.
    EXPECT_FALSE(rain().IsInvoking("CreatRainDrop"));
}

TEST_F(EnvironmentObjectsTest, RainMeetsStoneWaterAndTheHeroButNeverItself) {
    Launch(1);
    const engine::PhysicsWorld& physics = engine().physics();
    // A pair of layers that does not collide is skipped by the physics, so drops pass through one
    // another and through the beloved.
    EXPECT_FALSE(physics.LayersCollide(data::kLayerRain, data::kLayerRain));
    EXPECT_FALSE(physics.LayersCollide(data::kLayerRain, data::kLayerBeloved));
    for (int layer : {data::kLayerGround, data::kLayerTrap, data::kLayerWater, data::kLayerHero}) {
        EXPECT_TRUE(physics.LayersCollide(data::kLayerRain, layer)) << layer;
    }
    // Water takes part in collisions with rain but lets the hero and the stone through, so he can
    // walk in it and it can lie against the ground.
    EXPECT_FALSE(physics.LayersCollide(data::kLayerWater, data::kLayerHero));
    EXPECT_FALSE(physics.LayersCollide(data::kLayerWater, data::kLayerGround));
}

}  // namespace
