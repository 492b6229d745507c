/*
 * Checks how an emotion is launched, flies, strikes the pledge and breaks into shards. LaunchFor
 * and SpeedFor are static and are tested with plain numbers. The other tests run in the interlude
 * fixture, where EmotionAt takes an emotion from the driver's pool and places it. Switching an
 * emotion off and on again draws a new launch, so a test that needs a known flight sets dir, and
 * where it matters moveSpeed, after EmotionAt. A contact or leaving the bounds ends a flight and
 * puts the object back in the pool, inactive; tests that cut a flight short call BackPool
 * themselves.
 */
#include "pledge/level_swear_emotion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <set>

#include <cmath>

#include "app/scene/scene_art.h"
#include "interlude_fixture.h"
#include "pledge/emotion_kinds.h"

namespace {

using engine::Vector2;
using glimmer::Level_Swear_Emotion;

// The draw b alone settles side and tilt. Up to 30 the tilt and the heading are both b; above 30
// the tilt is b - 60 and the heading is turned half round, so 45 gives a tilt of -15 and a heading
// of 165. That keeps the tilt within 30 degrees either way, whichever side the emotion comes from.
TEST(LevelSwearEmotion, LaunchFromTheDrawAndTheAimPoint) {
    struct Case {
        int b;
        Vector2 aim;
        float tilt, heading;
        Vector2 start;
    };
    const float kY45 = 17 * std::tan(15 * 3.14159265f / 180);  // 4.555
    for (const Case& c : {
             Case{0, {0, 0}, 0, 0, {17, 0}},
             Case{45, {0, 0}, -15, 165, {-17, kY45}},
             Case{30, {0, 7}, 30, 30, {0.8660254f * 3 / 0.5f, 10}},  // the top edge
             Case{-30, {0, 0}, -30, -30, {17, -17 * std::tan(30 * 3.14159265f / 180)}},
             // Past the corner: the line meets the bottom edge first.
             Case{89, {2, -3}, 29, 209, {2 - 7 / std::tan(29 * 3.14159265f / 180), -10}},
             Case{31, {0, 0}, -29, 151, {-17, 17 * std::tan(29 * 3.14159265f / 180)}},
             Case{60, {0, 9}, 0, 180, {-17, 9}},
         }) {
        const auto launch = Level_Swear_Emotion::LaunchFor(c.b, c.aim);
        EXPECT_FLOAT_EQ(launch.tilt, c.tilt) << c.b;
        const float r = c.heading * 3.14159265f / 180;
        EXPECT_NEAR(launch.heading.x, std::cos(r), 1e-5) << c.b;
        EXPECT_NEAR(launch.heading.y, std::sin(r), 1e-5) << c.b;
        // The start is where the ray from the aim point along the heading first meets x = 17 or
        // -17, or y = 10 or -10. With b = 30 and the aim at (0, 7) the top edge is 3 up, reached
        // after 3 / tan 30 = 5.196 to the right, long before x = 17.
        EXPECT_NEAR(launch.position.x, c.start.x, 1e-3) << c.b;
        EXPECT_NEAR(launch.position.y, c.start.y, 1e-3) << c.b;
    }
    // b = 45 flies right and slightly down.
    const auto launch = Level_Swear_Emotion::LaunchFor(45, {0, 0});
    // The heading points from the aim point out to the start, so the flight itself goes against
    // it; hence the minus signs.
    EXPECT_GT(-launch.heading.x, 0.9f);
    EXPECT_LT(-launch.heading.y, 0);
}

// The speed is 1 + speedAcce * level / 100, and kind 0 adds 1 to speedAcce. At level 100 with 2
// that makes 3 for the others and 1 + 3 = 4 for kind 0; with 0 at level 122, kind 0 still gets 1 +
// 1.22 = 2.22.
TEST(LevelSwearEmotion, SpeedGrowsWithTheLevelAndMoreForAnger) {
    struct Case {
        float speedAcce;
        int level, kind;
        float speed;
    };
    // Kinds past the table fly at the common speed.
    for (const Case& c : {Case{2, 100, 1, 3}, Case{2, 100, 0, 4}, Case{2, 100, 3, 3},
                          Case{2, 0, 0, 1}, Case{1.5f, 50, 2, 1.75f}, Case{0, 122, 0, 2.22f},
                          Case{2, 100, 4, 3}, Case{2, 100, -1, 3}}) {
        EXPECT_FLOAT_EQ(Level_Swear_Emotion::SpeedFor(c.speedAcce, c.level, c.kind), c.speed)
            << c.level << " " << c.kind;
    }
}

using EmotionTest = testing_support::InterludeTest;

// selfIndex picks from sprites, so a row out of order would show one kind and charge for another.
TEST_F(EmotionTest, CarriesOneSpritePerKindInTheTablesOrder) {
    const glimmer::SceneArt art = glimmer::LoadSceneArt();
    const auto& emo = EmotionAt(0, {0, 0});
    ASSERT_EQ(emo.sprites.size(), glimmer::kEmotionKinds.size());
    for (size_t kind = 0; kind < emo.sprites.size(); ++kind) {
        const engine::Sprite want = glimmer::SpriteOf(art, glimmer::EmotionSpriteName(kind));
        EXPECT_TRUE(want.valid()) << kind;
        EXPECT_TRUE(emo.sprites[kind].valid()) << kind;
        EXPECT_EQ(emo.sprites[kind].rect.x, want.rect.x) << kind;
        EXPECT_EQ(emo.sprites[kind].rect.y, want.rect.y) << kind;
    }
}

TEST_F(EmotionTest, ALaunchStartsOnTheEdgeAimedThroughThePledge) {
    Show(50);
    for (int n = 0; n < 40; ++n) {
        // The kind and place given here do not last: the new launch below draws both afresh.
        auto& emo = EmotionAt(0, {0, 0});
        emo.gameObject().SetActive(false);
        emo.gameObject().SetActive(true);  // enabled again: a new launch
        const Vector2 p = emo.transform().position().xy();
        EXPECT_TRUE(std::abs(std::abs(p.x) - 17) < 1e-3f || std::abs(std::abs(p.y) - 10) < 1e-3f)
            << p.x << ", " << p.y;
        EXPECT_NEAR(std::hypot(emo.dir.x, emo.dir.y), 1, 1e-5);
        const Vector2 toAim = PledgeAt() - p;
        // A cross product of zero puts the pledge on the line of flight, but it would also be zero
        // for an emotion flying away; the dot product below rules that out.
        EXPECT_NEAR(toAim.x * emo.dir.y - toAim.y * emo.dir.x, 0, 1e-3) << "through the pledge";
        EXPECT_GT(toAim.x * emo.dir.x + toAim.y * emo.dir.y, 0) << "towards it";
        EXPECT_EQ(emo.transform().localEulerAngles().x, 0) << "turned about z alone";
        EXPECT_EQ(emo.transform().localEulerAngles().y, 0);
        const float tilt = emo.transform().localEulerAngles().z;
        EXPECT_GE(tilt, -30);
        EXPECT_LE(tilt, 30);
        ASSERT_GE(emo.selfIndex, 0);
        ASSERT_LT(emo.selfIndex, static_cast<int>(emo.sprites.size()));
        EXPECT_EQ(emo.sprr->sprite.rect.x, emo.sprites[emo.selfIndex].rect.x);
        EXPECT_EQ(emo.sprr->sprite.rect.y, emo.sprites[emo.selfIndex].rect.y);
        // At level 50 with a speedAcce of 2 this is 2.5 for kind 0 and 2 for the others.
        EXPECT_FLOAT_EQ(emo.moveSpeed, Level_Swear_Emotion::SpeedFor(2, 50, emo.selfIndex));
        emo.BackPool();
    }
}

TEST_F(EmotionTest, FliesStraightAndReturnsToThePoolPastTheBounds) {
    struct Case {
        Vector2 from, dir;
    };
    Show(0);  // speed 1
    for (const Case& c : {Case{{17.95f, 0}, {1, 0}}, Case{{-17.95f, 3}, {-1, 0}},
                          Case{{2, 10.95f}, {0, 1}}, Case{{-2, -10.95f}, {0, -1}}}) {
        // At speed 1 a physics step of 0.02 s moves it 0.02. From 17.95, one or two steps reach at
        // most 17.99, still inside 18; the five steps of six frames would reach 18.05, so it is
        // gone by then.
        auto& emo = EmotionAt(1, c.from);
        emo.dir = {c.dir.x, c.dir.y, 0};
        emo.moveSpeed = 1;
        // Five physics steps fall in six frames: after two frames, one step or two.
        StepFrames(2);
        const Vector2 moved = emo.transform().position().xy() - c.from;
        const float steps = (moved.x * c.dir.x + moved.y * c.dir.y) / 0.02f;
        // A whole number of steps shows that it moves in physics steps and not by the frame's
        // time.
        EXPECT_NEAR(steps, std::round(steps), 1e-2);
        EXPECT_GE(steps, 0.99f);
        EXPECT_NEAR(moved.x * c.dir.y - moved.y * c.dir.x, 0, 1e-5) << "straight on";
        EXPECT_TRUE(emo.gameObject().activeSelf());
        StepFrames(4);
        EXPECT_FALSE(emo.gameObject().activeSelf()) << c.from.x << ", " << c.from.y;
        // Objects in the pool are parked at x = 100, far outside the room.
        EXPECT_EQ(emo.transform().position().x, 100);
    }
}

// The bounds themselves are still in flight; only past them does an emotion go back.
TEST_F(EmotionTest, OnTheBoundsItFliesOnAndJustPastThemItGoes) {
    struct Case {
        Vector2 at;
        bool flying;
    };
    Show(0);
    for (const Case& c :
         {Case{{18, 0}, true}, Case{{-18, 2}, true}, Case{{3, 11}, true}, Case{{-3, -11}, true},
          Case{{18.01f, 0}, false}, Case{{-18.01f, 0}, false}, Case{{0, 11.01f}, false},
          Case{{0, -11.01f}, false}}) {
        auto& emo = EmotionAt(1, c.at);
        // With no direction it stays where it was put, so the comparison with the bounds alone
        // decides.
        emo.dir = {0, 0, 0};
        StepFrames(2);
        EXPECT_EQ(emo.gameObject().activeSelf(), c.flying) << c.at.x << ", " << c.at.y;
        if (c.flying) emo.BackPool();
    }
}

TEST_F(EmotionTest, TouchingThePledgeCostsProgressAndEndsTheFlight) {
    Show(20);
    StepSeconds(0.6f);
    pledge().set_Progress(30);
    // The gap of 2 is closed by physics: at speed 5 it can cover 2.5 in the half second below.
    auto& emo = EmotionAt(3, PledgeAt() + Vector2{2, 0});
    emo.dir = {-1, 0, 0};
    emo.moveSpeed = 5;
    StepSeconds(0.5f);
    EXPECT_TRUE(log.Contains("coll emo :3"));
    // Level 20 gives a baseNum of 20 / 10 + 1 = 3, so kind 3 costs 5 + 2.5 and leaves 22.5.
    EXPECT_FLOAT_EQ(pledge().Progress(), 30 - 5 - (3 * 0.5f + 1));
    EXPECT_FALSE(emo.gameObject().activeSelf());
}

TEST_F(EmotionTest, SpliteBreaksTheSpriteIntoTwoLargeShards) {
    Show(20);
    auto& emo = EmotionAt(2, {1, 1});
    // The launch left it tilted; upright, the sprite's world bounds line up with the shards' box
    // measured below.
    emo.transform().set_localEulerAngles({0, 0, 0});
    StepFrame();
    const engine::SpriteBounds sprite = emo.sprr->worldBounds();
    const Vector2 centre = (sprite.min + sprite.max) * 0.5f;
    engine::GameObject& holder = emo.Splite();
    ASSERT_EQ(holder.childCount(), 2u);
    // Together the shards cover 2.4 by 0.8 from the middle of the sprite up and to the right.
    Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (size_t i = 0; i < holder.childCount(); ++i) {
        engine::GameObject& piece = *holder.GetChild(i);
        auto* renderer = piece.GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sharedMaterial()->mainTexture, emo.sprr->sprite.texture);
        // Vertices are taken to world space, so each piece's own place and turn count in the box.
        for (engine::Vector3 v : piece.GetComponent<engine::MeshFilter>()->mesh->vertices()) {
            const Vector2 at = piece.transform().TransformPoint(v).xy();
            low = {std::min(low.x, at.x), std::min(low.y, at.y)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        }
    }
    EXPECT_NEAR(low.x, centre.x, 1e-3);
    EXPECT_NEAR(low.y, centre.y, 1e-3);
    EXPECT_NEAR(high.x, centre.x + 2.4f, 1e-3);
    EXPECT_NEAR(high.y, centre.y + 0.8f, 1e-3);
}

// Over many launches every kind comes, from both sides of the room, tilted every way.
TEST_F(EmotionTest, LaunchesCoverEveryKindAndBothSides) {
    Show(50);
    std::set<int> kinds;
    int fromLeft = 0, fromRight = 0;
    float mostTilt = 0, leastTilt = 0;
    for (int n = 0; n < 200; ++n) {
        auto& emo = EmotionAt(0, {0, 0});
        emo.gameObject().SetActive(false);
        emo.gameObject().SetActive(true);
        kinds.insert(emo.selfIndex);
        (emo.dir.x > 0 ? fromLeft : fromRight) += 1;
        float tilt = emo.transform().localEulerAngles().z;
        // An angle may be read as 0 to 360: 340 stands for -20, and without this it would count as
        // the greatest tilt.
        if (tilt > 180) tilt -= 360;
        mostTilt = std::max(mostTilt, tilt);
        leastTilt = std::min(leastTilt, tilt);
        emo.BackPool();
    }
    EXPECT_EQ(kinds.size(), glimmer::kEmotionKinds.size());
    // The sides are drawn at random, so the test asks only for a quarter of the launches from
    // each.
    EXPECT_GT(fromLeft, 50);
    EXPECT_GT(fromRight, 50);
    // Each comes tilted its own way, across the whole range.
    EXPECT_GT(mostTilt, 20);
    EXPECT_LT(leastTilt, -20);
}

}  // namespace
