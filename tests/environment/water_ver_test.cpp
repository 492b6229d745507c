// A waterfall: its size and foot, finding the water at its foot a frame later, the rhythm of
// its pushes, and its own animation seed.
#include <gtest/gtest.h>

#include <set>

#include "water_fixture.h"

using glimmer::Water_ver;
using testing_support::RoomOf;

namespace {

class WaterVerTest : public testing_support::WaterTest {
  protected:
    WaterVerTest() {
        UseFrameTime(0.02);  // one physics step a frame
        manager = &MakeManager();
        // A floor and a ledge in row 5, columns 10..14: four falls, the first two onto the
        // floor's water (body 2), the last two off the room's bottom edge.
        manager->CreatWater(RoomOf(stone, {{0, 31, 0, 0}, {10, 14, 5, 5}}));
    }
    glimmer::WaterMgr* manager = nullptr;
};

TEST_F(WaterVerTest, TheFootIsOnTheLandingFloorLineAndFindsItsWaterAFrameLater) {
    ASSERT_EQ(manager->verWaterList.size(), 4u);
    Water_ver& fall = *manager->verWaterList[0];
    // Height 4.9 about a centre at y -5.55: the foot on the floor line of row 1.
    EXPECT_FLOAT_EQ(fall.transform().localScale().y, 4.9f);
    EXPECT_NEAR(fall.fallPos.x, -6, 1e-6);
    EXPECT_NEAR(fall.fallPos.y, -8, 1e-5);
    EXPECT_FALSE(fall.waterhor);  // not until the frame after the rebuild
    StepFrame();
    EXPECT_EQ(fall.waterhor.get(), manager->horWaterList[1].get());
    EXPECT_EQ(manager->verWaterList[1]->waterhor.get(), manager->horWaterList[1].get());
    // Off the room's edge there is no water to find.
    EXPECT_FALSE(manager->verWaterList[2]->waterhor);
    EXPECT_FALSE(manager->verWaterList[3]->waterhor);
}

TEST_F(WaterVerTest, TheFirstPushComesOnTheSecondStepAfterTheFootIsFound) {
    Water_ver& fall = *manager->verWaterList[0];
    glimmer::Water_hor& floor = *manager->horWaterList[1];
    driver().StepUntil([&] { return static_cast<bool>(fall.waterhor); }, 5);
    ASSERT_TRUE(fall.waterhor);
    const int k = static_cast<int>(std::lround((-6 - floor.leftLimit) / 0.05f)) + 2;
    EXPECT_EQ(floor.HeightAt(k), 0);
    EXPECT_EQ(fall.count, 2);
    StepFrame();
    EXPECT_EQ(floor.HeightAt(k), 0);
    EXPECT_EQ(fall.count, 1);
    StepFrame();
    // Pushed after the water's own step: the push's shape as it is.
    EXPECT_FLOAT_EQ(floor.HeightAt(k), -0.04f);
    EXPECT_FLOAT_EQ(floor.HeightAt(k - 3), 0.04f);
    EXPECT_FLOAT_EQ(floor.HeightAt(k + 3), 0.04f);
    EXPECT_GE(fall.count, 2);
    EXPECT_LE(fall.count, 5);
}

TEST_F(WaterVerTest, PushesFollowEveryTwoToFiveSteps) {
    Water_ver& fall = *manager->verWaterList[0];
    driver().StepUntil([&] { return static_cast<bool>(fall.waterhor); }, 5);
    std::set<int> gaps;
    int sinceLast = 0;
    int pushes = 0;
    for (int step = 0; step < 400; ++step) {
        const int before = fall.count;
        StepFrame();
        ++sinceLast;
        if (fall.count >= before) {  // it came to 0 and was drawn again: a push
            if (pushes > 0) gaps.insert(sinceLast);
            sinceLast = 0;
            ++pushes;
        }
    }
    EXPECT_EQ(gaps, (std::set<int>{2, 3, 4, 5}));
}

TEST_F(WaterVerTest, EveryFallHasASeedOfItsOwnAndItsSortingOrder) {
    StepFrame();
    std::set<float> seeds;
    for (const auto& fall : manager->verWaterList) {
        auto* renderer = fall->gameObject().GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        const float seed = renderer->material().GetFloat("_Seed");
        EXPECT_GE(seed, 0);
        EXPECT_LE(seed, 10000);
        seeds.insert(seed);
        EXPECT_EQ(renderer->sortingOrder, 20);
    }
    EXPECT_EQ(seeds.size(), manager->verWaterList.size());
}

}  // namespace
