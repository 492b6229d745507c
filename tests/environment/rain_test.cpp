// Rain: the spawn rate rule, drops falling and growing with their speed, fading on contact,
// pushing the water they hit, the time limit, and the end of the rain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "core/generic_msg.h"
#include "environment/rain.h"
#include "environment/rain_drop.h"
#include "water_fixture.h"

using glimmer::GenericMsg;
using glimmer::GenericSign;
using glimmer::Rain;
using glimmer::RainDrop;

namespace {

class RainTest : public testing_support::WaterTest {
  protected:
    static constexpr int kRainLayer = 13;
    Rain& MakeRain(float perSecond, float speedMin = 5, float speedMax = 5) {
        engine::GameObject& go = scene().CreateObject("Rain");
        go.SetActive(false);
        auto& rain = go.AddComponent<Rain>();
        engine::GameObject& drop = scene().CreateTemplate("Drop");
        // Drops never meet one another, as in the game.
        drop.set_layer(kRainLayer);
        engine().physics().SetLayerCollision(kRainLayer, kRainLayer, false);
        drop.transform().set_localScale({0.5f, 0.5f, 1});
        drop.AddComponent<engine::SpriteRenderer>().color = {0.8f, 0.9f, 1, 1};
        auto& box = drop.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {0.04f, 0.1f};
        drop.AddComponent<RainDrop>();
        rain.rainDrop = &drop;
        rain.creatCountPerSecond = perSecond;
        rain.dropSpeedMin = speedMin;
        rain.dropSpeedMax = speedMax;
        go.SetActive(true);
        return rain;
    }
    static std::vector<RainDrop*> Drops(const Rain& rain) {
        std::vector<RainDrop*> drops;
        rain.gameObject().GetComponentsInChildren(drops);
        return drops;
    }
    static int ActiveDrops(const Rain& rain) {
        int n = 0;
        for (RainDrop* d : Drops(rain)) n += d->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    // A launched drop placed by hand.
    static RainDrop& DropAt(Rain& rain, float speed, engine::Vector2 at) {
        RainDrop& drop = *rain.rainPool->GetT();
        drop.Init(speed, at);
        return drop;
    }
};

TEST_F(RainTest, SpawnCallsAreNeverCloserThanAFiftiethOfASecond) {
    struct Case {
        float perSecond;
        int perCall;
        float inter;
    };
    for (const Case& c :
         std::vector<Case>{{10, 1, 0.1f}, {50, 1, 0.02f}, {100, 3, 0.03f}, {120, 3, 0.025f}}) {
        Rain& rain = MakeRain(c.perSecond);
        EXPECT_EQ(rain.creatCountPerOnce, c.perCall) << c.perSecond;
        EXPECT_NEAR(rain.inter, c.inter, 1e-6) << c.perSecond;
    }
}

TEST_F(RainTest, FastRainLaunchesEveryDropDueEvenAtThirtyFramesASecond) {
    UseFrameTime(1.0 / 30);
    Rain& rain = MakeRain(120);  // three drops every 0.025 s: more calls than frames
    GenericMsg<>::Trigger(GenericSign::startLevel);
    EXPECT_EQ(ActiveDrops(rain), 3);  // the first call at once
    const double start = engine::Time::timeAsDouble();
    StepFrames(30);
    const double elapsed = engine::Time::timeAsDouble() - start;
    const int calls = static_cast<int>(std::floor(elapsed / 0.025 + 1e-6)) + 1;
    EXPECT_EQ(ActiveDrops(rain), 3 * calls);  // nothing to touch: every drop still falls
    EXPECT_GE(ActiveDrops(rain), 120);
    GenericMsg<>::Trigger(GenericSign::backMenu);
}

TEST_F(RainTest, DropsFallFromTheTopAtTheirSpeedDrawnLargerWhenFaster) {
    UseFrameTime(0.02);
    Rain& rain = MakeRain(10);
    for (auto [speed, scale] : std::vector<std::pair<float, float>>{{4, 1.0f}, {10, 1.6f}}) {
        RainDrop& drop = DropAt(rain, speed, {2, 9});
        EXPECT_NEAR(drop.transform().localScale().x, 0.5f * scale, 1e-6);
        EXPECT_NEAR(drop.dropStep.y, -0.02f * speed, 1e-6);
        const float y = drop.transform().position().y;
        StepFrames(10);
        EXPECT_NEAR(drop.transform().position().y, y - 0.2f * speed, 1e-4);
    }
    // Launched from the top edge across the whole room.
    GenericMsg<>::Trigger(GenericSign::startLevel);
    StepFrames(100);
    for (RainDrop* drop : Drops(rain)) {
        EXPECT_GE(drop->transform().position().x, -16);
        EXPECT_LE(drop->transform().position().x, 16);
        EXPECT_LE(drop->transform().position().y, 9);
    }
    GenericMsg<>::Trigger(GenericSign::backMenu);
}

TEST_F(RainTest, ADropOnWaterPushesItOnceThenFadesAndGoesBack) {
    UseFrameTime(0.02);
    auto pool = CountingPool();
    Rain& rain = MakeRain(10);
    // Two bodies 0.3 apart: the drop sinks into the lower one while it fades.
    glimmer::Water_hor& upper = MakeBody(-2, 2, 0, pool, {0, 0, 0});
    glimmer::Water_hor& lower = MakeBody(-2, 2, 0, pool, {0, -0.3f, 0});
    RainDrop& drop = DropAt(rain, 5, {0.3f, 1});
    driver().StepUntil([&] { return drop.fading; }, 100);
    ASSERT_TRUE(drop.fading);
    EXPECT_EQ(splashesMade, 1);  // one push, in the middle of the upper body
    EXPECT_EQ(upper.splashesOut(), 1u);
    EXPECT_NEAR(drop.dropStep.y, -0.1f / 5, 1e-6);  // a fifth of its speed
    auto* box = drop.gameObject().GetComponent<engine::BoxCollider>();
    EXPECT_FALSE(box->enabled);  // it meets nothing more while it fades
    const float alphaAtStart = drop.self_sp->color.a;
    EXPECT_NEAR(alphaAtStart, 1, 0.1);
    StepFrames(12);
    EXPECT_NEAR(drop.self_sp->color.a, 0, 0.05f);  // gone by half its fade
    EXPECT_TRUE(drop.gameObject().activeSelf());
    StepFrames(14);
    EXPECT_FALSE(drop.gameObject().activeSelf());
    EXPECT_FALSE(drop.fading);
    // It sank through the lower body while fading: ignored.
    EXPECT_EQ(splashesMade, 1);
    EXPECT_EQ(lower.splashesOut(), 0u);
    EXPECT_EQ(rain.rainPool->GetT(), &drop);  // back in the pool, launched again
    EXPECT_EQ(drop.self_sp->color.a, 1);
    EXPECT_TRUE(box->enabled);
}

TEST_F(RainTest, ADropTouchingStoneFadesWithoutPushing) {
    UseFrameTime(0.02);
    Rain& rain = MakeRain(10);
    engine::GameObject& ground = scene().CreateObject("ground");
    ground.AddComponent<engine::BoxCollider>().size = {4, 1};
    RainDrop& drop = DropAt(rain, 5, {0, 2});
    driver().StepUntil([&] { return drop.fading; }, 100);
    EXPECT_TRUE(drop.fading);
    EXPECT_EQ(splashesMade, 0);
}

TEST_F(RainTest, ADropFallingFiveSecondsIsHiddenForGood) {
    UseFrameTime(0.02);
    Rain& rain = MakeRain(10);
    // Launched at once and three seconds into the level: five seconds of its own either way.
    for (int framesBefore : {0, 150}) {
        SCOPED_TRACE(framesBefore);
        StepFrames(framesBefore);
        RainDrop& drop = DropAt(rain, 1, {0, 9});
        StepFrames(249);
        EXPECT_TRUE(drop.gameObject().activeSelf());
        StepFrames(3);
        EXPECT_FALSE(drop.gameObject().activeSelf());
        EXPECT_NE(rain.rainPool->GetT(), &drop);  // not in the pool: a new one is made
    }
}

TEST_F(RainTest, TheEndOfTheRainHidesFallingAndFadingDropsAndPoolsEachOnce) {
    UseFrameTime(0.02);
    Rain& rain = MakeRain(50);
    engine::GameObject& ground = scene().CreateObject("ground");
    ground.transform().set_position({0, -9, 0});
    ground.AddComponent<engine::BoxCollider>().size = {40, 2};
    GenericMsg<>::Trigger(GenericSign::startLevel);
    RainDrop& fading = DropAt(rain, 5, {0, -7.8f});
    driver().StepUntil([&] { return fading.fading; }, 20);
    ASSERT_TRUE(fading.fading);
    StepFrames(5);
    // A restart does not clear the drops already falling.
    const int falling = ActiveDrops(rain);
    GenericMsg<>::Trigger(GenericSign::startLevel);
    EXPECT_GE(ActiveDrops(rain), falling);
    ASSERT_GT(ActiveDrops(rain), 3);

    GenericMsg<>::Trigger(GenericSign::nextLevel);
    EXPECT_EQ(ActiveDrops(rain), 0);
    EXPECT_FALSE(fading.gameObject().activeSelf());
    const size_t made = Drops(rain).size();
    StepFrames(60);  // past the fade's end, and no more spawning
    EXPECT_EQ(ActiveDrops(rain), 0);
    EXPECT_EQ(Drops(rain).size(), made);
    // Every drop is in the pool once: taking them all gives each one once.
    std::set<RainDrop*> taken;
    for (size_t i = 0; i < made; ++i) taken.insert(rain.rainPool->GetT());
    EXPECT_EQ(taken.size(), made);
    EXPECT_FALSE(fading.fading);          // relaunched as a falling drop, not one still fading
    EXPECT_EQ(Drops(rain).size(), made);  // none needed making
    // Launched again, the drop that was fading falls like the others: its old fade is over
    // and does not take it back out of the air.
    StepFrames(5);
    EXPECT_EQ(ActiveDrops(rain), static_cast<int>(made));
    EXPECT_TRUE(fading.gameObject().activeSelf());
    EXPECT_FALSE(fading.fading);
}

// The rain makes its drops when it starts, at least the pool's worth: a steady rain over a
// floor then makes none while it falls, nor does the next rain after the end of this one.
TEST_F(RainTest, DropsAreMadeWhenTheRainStartsAndNoneWhileItFalls) {
    UseFrameTime(0.02);
    for (float perSecond : {10.0f, 100.0f}) {
        Rain& rain = MakeRain(perSecond, 4, 9);
        EXPECT_TRUE(Drops(rain).empty());
        engine::GameObject& ground = scene().CreateObject("ground");
        ground.transform().set_position({0, -9, 0});
        ground.AddComponent<engine::BoxCollider>().size = {40, 2};
        GenericMsg<>::Trigger(GenericSign::startLevel);
        const size_t made = Drops(rain).size();
        EXPECT_GE(made, static_cast<size_t>(Rain::kPoolSize)) << perSecond;
        EXPECT_EQ(ActiveDrops(rain), rain.creatCountPerOnce) << perSecond;  // the first call
        int most = 0;
        for (int i = 0; i < 500; ++i) {
            StepFrame();
            most = std::max(most, ActiveDrops(rain));
        }
        EXPECT_GT(most, perSecond) << perSecond;  // more than a second's worth out at once
        EXPECT_EQ(Drops(rain).size(), made) << perSecond;
        GenericMsg<>::Trigger(GenericSign::nextLevel);
        EXPECT_EQ(ActiveDrops(rain), 0);
        GenericMsg<>::Trigger(GenericSign::startLevel);
        StepFrames(300);
        EXPECT_EQ(Drops(rain).size(), made) << perSecond;
        GenericMsg<>::Trigger(GenericSign::backMenu);
        scene().Destroy(rain.gameObject());
        scene().Destroy(ground);
        StepFrame();
    }
}

// Its fade began just before its five seconds were up: it still goes back to the pool.
TEST_F(RainTest, ADropWhoseTimeRunsOutWhileItFadesGoesBackToThePool) {
    UseFrameTime(0.02);
    Rain& rain = MakeRain(10);
    engine::GameObject& ground = scene().CreateObject("ground");
    ground.transform().set_position({0, -9, 0});
    ground.AddComponent<engine::BoxCollider>().size = {40, 2};
    // At speed 3.6 from y = 9 it meets the ground's top (-8) at about 4.72 s.
    RainDrop& drop = DropAt(rain, 3.6f, {0, 9});
    driver().StepUntil([&] { return drop.fading; }, 260);
    ASSERT_TRUE(drop.fading);
    ASSERT_LT(engine::Time::time() - drop.startTime, RainDrop::lifeTime);
    ASSERT_GT(engine::Time::time() - drop.startTime, RainDrop::lifeTime - RainDrop::fadeTime);
    driver().StepUntil([&] { return !drop.gameObject().activeSelf(); }, 30);
    EXPECT_FALSE(drop.gameObject().activeSelf());
    EXPECT_FALSE(drop.fading);
    EXPECT_EQ(rain.rainPool->GetT(), &drop);
}

// Launches spread over the whole band and the whole range of speeds, not one place or speed.
TEST_F(RainTest, DropsStartAllAcrossTheTopAtSpeedsAcrossTheirRange) {
    UseFrameTime(0.02);
    Rain& rain = MakeRain(100, 4, 9);
    GenericMsg<>::Trigger(GenericSign::startLevel);
    float left = 0, right = 0, slow = 9, fast = 4;
    for (int frame = 0; frame < 50; ++frame) {
        for (RainDrop* drop : Drops(rain)) {
            if (!drop->gameObject().activeSelf()) continue;
            left = std::min(left, drop->transform().position().x);
            right = std::max(right, drop->transform().position().x);
            slow = std::min(slow, drop->dropSpeed);
            fast = std::max(fast, drop->dropSpeed);
        }
        StepFrame();
    }
    EXPECT_LT(left, -12);
    EXPECT_GT(right, 12);
    EXPECT_LT(slow, 5);
    EXPECT_GT(fast, 8);
    GenericMsg<>::Trigger(GenericSign::nextLevel);
}

// Back to the menu ends the rain as the end of a level does.
TEST_F(RainTest, GoingBackToTheMenuStopsTheRainAndHidesEveryDrop) {
    UseFrameTime(0.02);
    Rain& rain = MakeRain(100);
    GenericMsg<>::Trigger(GenericSign::startLevel);
    StepFrames(20);
    ASSERT_GT(ActiveDrops(rain), 20);
    GenericMsg<>::Trigger(GenericSign::backMenu);
    EXPECT_EQ(ActiveDrops(rain), 0);
    EXPECT_FALSE(rain.IsInvoking("CreatRainDrop"));
    StepFrames(20);
    EXPECT_EQ(ActiveDrops(rain), 0);
}

// No rain at a rate of nothing: no drop is made or launched, however long the level.
TEST_F(RainTest, ARateOfNothingMakesNoRain) {
    UseFrameTime(0.02);
    Rain& rain = MakeRain(0);
    GenericMsg<>::Trigger(GenericSign::startLevel);
    StepFrames(100);
    EXPECT_TRUE(Drops(rain).empty());
    EXPECT_FALSE(rain.IsInvoking("CreatRainDrop"));
}

// What is made ahead covers the most drops out at once over a floor, without making many more.
TEST_F(RainTest, TheDropsMadeAheadAreAboutTheMostOutAtOnce) {
    UseFrameTime(0.02);
    Rain& rain = MakeRain(100, 4, 9);
    engine::GameObject& ground = scene().CreateObject("ground");
    ground.transform().set_position({0, -9, 0});
    ground.AddComponent<engine::BoxCollider>().size = {40, 2};
    GenericMsg<>::Trigger(GenericSign::startLevel);
    const size_t made = Drops(rain).size();
    int most = 0;
    for (int i = 0; i < 600; ++i) {
        StepFrame();
        most = std::max(most, ActiveDrops(rain));
    }
    EXPECT_EQ(Drops(rain).size(), made);
    EXPECT_LE(static_cast<double>(made), 1.3 * most) << most;
    GenericMsg<>::Trigger(GenericSign::nextLevel);
}

}  // namespace
