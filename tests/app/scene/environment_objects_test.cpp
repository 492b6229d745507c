// The environment as built for play: water on the level's surfaces, rain from the level's
// start at the scene's rate, drops that never meet one another, and the end of the level.
#include <gtest/gtest.h>

#include <iterator>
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

// The whole game's matrix, as the level, the environment and the interlude leave it built
// together: each thing on its own layer, so that the rain never meets what flies at the pledge.
TEST_F(EnvironmentObjectsTest, EveryLayerMeetsOnlyWhatItShould) {
    Launch(1);
    const int layers[] = {data::kLayerGround,  data::kLayerTrap,  data::kLayerHero,
                          data::kLayerBeloved, data::kLayerWater, data::kLayerRain,
                          data::kLayerEmotion, data::kLayerPledge};
    for (size_t i = 0; i < std::size(layers); ++i) {
        for (size_t j = i + 1; j < std::size(layers); ++j) EXPECT_NE(layers[i], layers[j]);
    }
    struct Pair {
        int a, b;
        bool meet;
    };
    const Pair pairs[] = {
        {data::kLayerRain, data::kLayerGround, true},
        {data::kLayerRain, data::kLayerTrap, true},
        {data::kLayerRain, data::kLayerWater, true},
        {data::kLayerRain, data::kLayerHero, true},
        {data::kLayerRain, data::kLayerRain, false},
        {data::kLayerRain, data::kLayerBeloved, false},
        {data::kLayerRain, data::kLayerEmotion, false},
        {data::kLayerRain, data::kLayerPledge, false},
        {data::kLayerWater, data::kLayerHero, false},
        {data::kLayerWater, data::kLayerGround, false},
        {data::kLayerWater, data::kLayerEmotion, false},
        {data::kLayerWater, data::kLayerPledge, false},
        {data::kLayerEmotion, data::kLayerPledge, true},
        {data::kLayerEmotion, data::kLayerEmotion, false},
        {data::kLayerEmotion, data::kLayerHero, false},
        {data::kLayerPledge, data::kLayerGround, false},
        {data::kLayerPledge, data::kLayerHero, false},
        {data::kLayerHero, data::kLayerTrap, true},
        {data::kLayerHero, data::kLayerBeloved, true},
    };
    const engine::PhysicsWorld& physics = engine().physics();
    for (const Pair& p : pairs) {
        EXPECT_EQ(physics.LayersCollide(p.a, p.b), p.meet) << p.a << " and " << p.b;
        EXPECT_EQ(physics.LayersCollide(p.b, p.a), p.meet) << p.b << " and " << p.a;
    }
}

}  // namespace
