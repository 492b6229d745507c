/*
 * Checks the pledge through a showing: the speeds it starts with, the bar that shows its progress,
 * and what a contact with an emotion costs it. Show resets the pledge from the level and the speed
 * setting, and set_Progress followed by MaskSize puts the bar at a chosen width. CollEmo then
 * takes the loss, narrows the bar, starts the penalty of the emotion's kind and leaves two groups
 * of shards under the driver. Stepping frames plays the penalty and the shards out, both over
 * about a second. Many tests call CollEmo directly, so that the moment and place of the contact
 * are exact.
 */
#include "pledge/level_swear_pledge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/loop/loop.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "interlude_fixture.h"

namespace {

using engine::Vector2;
using glimmer::Level_Swear_Pledge;

// Adds two helpers for the shards: Group looks up a group by name and gives null once it is gone,
// which the tests use to tell that the shards have ended; WorldArea adds up the triangles' areas.
class PledgeTest : public testing_support::InterludeTest {
  protected:
    // The pledge's shard groups in flight, children of the driver.
    engine::GameObject* Group(const std::string& name) {
        return swear().gameObject().FindChild(name);
    }
    static double WorldArea(const engine::GameObject& group) {
        double area = 0;
        for (size_t i = 0; i < group.childCount(); ++i) {
            const engine::GameObject& piece = *group.GetChild(i);
            // Each piece is read as a single triangle, its first three vertices.
            const auto& v = piece.GetComponent<engine::MeshFilter>()->mesh->vertices();
            Vector2 a = piece.transform().TransformPoint(v[0]).xy();
            Vector2 b = piece.transform().TransformPoint(v[1]).xy();
            Vector2 c = piece.transform().TransformPoint(v[2]).xy();
            // Half the cross product of two sides is the triangle's area; the sign depends on the
            // winding, so it is dropped before adding.
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        return area;
    }
};

// The setting multiplies both speeds but not baseNum: the move speed is (10 - level / 15) times
// it, the fill speed (100 / level + 2) times it, and baseNum is level / 10 + 1. Level 30 at
// setting 2 gives 16, 10.67 * 2 = 21.33 and 4.
TEST_F(PledgeTest, EachShowingResetsSpeedsByLevelAndSetting) {
    struct Case {
        int level;
        float pledgeSpeed, moveSpeed, progressSpeed, baseNum;
    };
    for (const Case& c :
         {Case{10, 1, 10 - 10.0f / 15, 12, 2}, Case{1, 1, 10 - 1.0f / 15, 102, 1.1f},
          Case{30, 2, 16, (100.0f / 30 + 2) * 2, 4},
          Case{122, 0.5f, (10 - 122.0f / 15) / 2, (100.0f / 122 + 2) / 2, 13.2f}}) {
        // Moved away and partly filled first, so that a showing that forgot to reset either would
        // be noticed.
        pledgeObject().transform().set_localPosition({5, 5, 0});
        pledge().set_Progress(40);
        Show(c.level, c.pledgeSpeed);
        EXPECT_TRUE(pledgeObject().activeSelf());
        EXPECT_NEAR(pledge().moveSpeed, c.moveSpeed, 1e-4) << c.level;
        EXPECT_EQ(pledge().originMoveSpeed, pledge().moveSpeed) << c.level;
        EXPECT_NEAR(pledge().progressSpeed, c.progressSpeed, 1e-4) << c.level;
        // The origin speeds are what the penalties bring the pledge back to, so they must follow
        // each reset.
        EXPECT_EQ(pledge().originProgressSpeed, pledge().progressSpeed) << c.level;
        EXPECT_NEAR(pledge().baseNum, c.baseNum, 1e-5) << c.level;
        EXPECT_EQ(pledge().Progress(), 0) << c.level;
        EXPECT_EQ(PledgeAt().x, -0.35f) << c.level;
        EXPECT_EQ(PledgeAt().y, 0) << c.level;
        End();
    }
}

TEST_F(PledgeTest, TheGlowGrowsInHalfASecondAndTheMaskFollowsTheProgress) {
    Show(10);
    EXPECT_EQ(pledge().selfLightSize, 0);
    StepSeconds(0.25f);
    EXPECT_NEAR(pledge().selfLightSize, 0.35f, 0.02f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(pledge().selfLightSize, 0.7f);

    pledge().set_Progress(50);
    pledge().MaskSize();
    // The mask is 0.7 + 0.047 * progress wide: 0.7 at nothing, 3.05 at 50, 5.4 at 100.
    EXPECT_NEAR(pledge().maskTrs->transform().localScale().x, 3.05f, 1e-5);
    // The body is shifted by half of what the mask lacks of its full width: (5.4 - 3.05) / 2 =
    // 1.175.
    EXPECT_NEAR(pledge().body->transform().localPosition().x, 1.175f, 1e-5);
    // What is drawn of the bar: 3.05 units centred on the pledge, nothing beyond.
    StepFrame();
    const auto* bar = pledge().body->GetComponent<engine::SpriteRenderer>();
    const engine::SpriteBounds drawn = bar->worldBounds();
    EXPECT_NEAR(drawn.min.x, PledgeAt().x - 1.525f, 0.011f);
    EXPECT_NEAR(drawn.max.x, PledgeAt().x + 1.525f, 0.011f);
    // Emotions meet the bar wherever it shows.
    const auto* box = pledgeObject().GetComponent<engine::BoxCollider>();
    // The collider follows the mask's width, but stops at 1 when the mask goes down to 0.7.
    EXPECT_NEAR(box->size.x, 3.05f, 0.011f);
    pledge().set_Progress(0);
    pledge().MaskSize();
    StepFrame();
    EXPECT_FLOAT_EQ(box->size.x, 1) << "never narrower than its least";
}

TEST_F(PledgeTest, HoldingFillsAtTheLevelsSpeedEvenPinnedAtTheEdge) {
    Show(1);  // no emotions at level 1
    Press(engine::Key::Right);
    Press(engine::Key::Up);
    // At a speed of about 9.93 this is time enough to reach both edges from the middle.
    StepSeconds(2.5f);
    // Pinned where the whole bar, its unfilled track too, still stands in the room.
    const float edge = pledge().rectW;
    StepFrame();
    const engine::SpriteBounds track =
        pledgeObject().FindChild("Track")->GetComponent<engine::SpriteRenderer>()->worldBounds();
    EXPECT_NEAR(track.max.x, 16, 0.01f);
    // The centre stops short of the room's edge at 16 by half the track's width.
    EXPECT_LT(edge, 14);
    EXPECT_EQ(PledgeAt().x, edge);
    EXPECT_EQ(PledgeAt().y, 8);
    // Moving alone fills nothing; the bar grows only once Space is held.
    EXPECT_EQ(pledge().Progress(), 0);
    Press(engine::Key::Space);
    StepFrames(30);  // 25 physics steps
    EXPECT_EQ(PledgeAt().x, edge);
    // 25 steps at 102 a second come to 51; the slack of 4.08 is two steps, for where the steps
    // fall among the frames.
    EXPECT_NEAR(pledge().Progress(), 25 * 0.02f * 102, 2 * 102 * 0.02f);
    EXPECT_GT(pledge().Progress(), 0);
    // Full in about a second; the interlude then ends in that step.
    testing_support::ProgressJournal journal;
    // About 49 are left, less than half a second's filling.
    StepSeconds(0.6f);
    EXPECT_FALSE(pledgeObject().activeSelf());
    ASSERT_FALSE(journal.values.empty());
    // A step adds 2.04, so 49 steps make 99.96 and the 50th goes past 100; listeners must still be
    // told exactly 100.
    EXPECT_EQ(journal.values.back(), 100);
}

// The fill speed contains 100 / level, which has no finite value at level 0. The first held step
// must end the interlude, yet neither the signal nor the bar may show anything but a full, finite
// 100.
TEST_F(PledgeTest, AtLevelZeroTheFirstHeldStepEndsItShowingFull) {
    testing_support::ProgressJournal journal;
    Show(0);
    StepSeconds(0.6f);
    // Without the key nothing fills, even at that speed.
    EXPECT_TRUE(pledgeObject().activeSelf());
    Press(engine::Key::Space);
    StepFrame();
    // Only five physics steps fall in six frames, so one frame may have none; two have at least
    // one.
    StepFrame();
    EXPECT_FALSE(pledgeObject().activeSelf());
    EXPECT_EQ(pledge().Progress(), 100);
    for (float v : journal.values) EXPECT_TRUE(std::isfinite(v)) << v;
    EXPECT_EQ(journal.values.back(), 100);
    EXPECT_FLOAT_EQ(pledge().maskTrs->transform().localScale().x, 5.4f);
    EXPECT_FLOAT_EQ(pledge().body->transform().localPosition().x, 0);
}

// Sorrow, kind 3, costs 5 + baseNum / 2 + 1. At level 10 baseNum is 2, so 50 drops by 7 to 43.
// Kind 4 lies past the table and costs the plain five.
TEST_F(PledgeTest, EveryContactCostsFiveAndSorrowTheLevelsShareMore) {
    struct Case {
        int kind;
        float after;
    };
    Show(10);
    for (const Case& c : {Case{0, 45}, Case{1, 45}, Case{2, 45}, Case{3, 43}, Case{4, 45}}) {
        pledge().set_Progress(50);
        auto& emo = EmotionAt(c.kind, PledgeAt() + Vector2{3, 0});
        log.Clear();
        pledge().CollEmo(emo);
        EXPECT_FLOAT_EQ(pledge().Progress(), c.after) << "kind " << c.kind;
        EXPECT_TRUE(log.Contains("coll emo :" + std::to_string(c.kind)));
        EXPECT_FALSE(emo.gameObject().activeSelf()) << "back in the pool";
        EXPECT_EQ(emo.transform().position().x, 100);
    }
}

TEST_F(PledgeTest, AContactAtThreeStopsAtZeroAndShattersAStripOfThree) {
    Show(10);
    StepSeconds(0.6f);  // full glow
    pledge().set_Progress(3);
    pledge().MaskSize();
    auto& emo = EmotionAt(3, PledgeAt() + Vector2{1, 0.5f});
    // A hundred pixels of the sprite make one world unit.
    const float th = static_cast<float>(emo.sprr->sprite.rect.height) / 100;
    const float tw = static_cast<float>(emo.sprr->sprite.rect.width) / 100;
    pledge().CollEmo(emo);
    // The loss is cut to what is there, and the strip that breaks off must match the cut loss: 3 *
    // 0.047 = 0.141 wide.
    EXPECT_EQ(pledge().Progress(), 0);
    engine::GameObject* bar = Group("Body pieces");
    engine::GameObject* shards = Group(emo.gameObject().name() + " pieces");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(shards, nullptr);
    // The strip's sides lie on the 0.001 grid: within 0.002 of its width.
    EXPECT_NEAR(WorldArea(*bar), 3 * 4.7 / 100 * th, 0.002 * th) << "a loss of 3, not of 5 or 8";
    // The emotion breaks up whole, whatever the pledge had left to lose.
    EXPECT_NEAR(WorldArea(*shards), tw * th, 1e-2);
    // CollEmo brings the mask up to date itself, here down to its least width.
    EXPECT_FLOAT_EQ(pledge().maskTrs->transform().localScale().x, 0.7f);
}

TEST_F(PledgeTest, ShardsCloseInOnTheEmotionFadeAndGoWithinASecond) {
    Show(10);
    StepSeconds(0.6f);
    pledge().set_Progress(60);
    pledge().MaskSize();
    // The shards are drawn towards this point, where the emotion was struck, and not towards the
    // pledge.
    const Vector2 c = PledgeAt() + Vector2{1.5f, 0.3f};
    auto& emo = EmotionAt(1, c);
    pledge().CollEmo(emo);
    engine::GameObject* bar = Group("Body pieces");
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->childCount(), 0u);
    std::vector<float> start;
    for (size_t i = 0; i < bar->childCount(); ++i) {
        start.push_back((bar->GetChild(i)->transform().position().xy() - c).Length());
    }
    StepSeconds(0.5f);
    for (size_t i = 0; i < bar->childCount(); ++i) {
        const float d = (bar->GetChild(i)->transform().position().xy() - c).Length();
        // Halfway through the second a shard stands at half its first distance.
        EXPECT_NEAR(d, 0.5f * start[i], 0.05f * start[i] + 1e-3f) << i;
    }
    const auto& mat = bar->GetChild(0)->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    // The fade is 1 - t * t, about 0.75 by now.
    EXPECT_LT(mat->color.a, 0.9f);
    StepSeconds(0.6f);
    EXPECT_EQ(Group("Body pieces"), nullptr);
    EXPECT_EQ(Group(emo.gameObject().name() + " pieces"), nullptr);
}

TEST_F(PledgeTest, AKnockPushesThePledgeAwayByTheGapInASecond) {
    Show(10);
    const Vector2 before = PledgeAt();
    auto& emo = EmotionAt(0, before + Vector2{2, 1});
    pledge().CollEmo(emo);
    StepSeconds(1.1f);
    // The push goes straight away from the emotion, as far as the emotion was off: 2 to the right
    // and 1 up move the pledge 2 left and 1 down.
    EXPECT_NEAR(PledgeAt().x, before.x - 2, 0.1f);
    EXPECT_NEAR(PledgeAt().y, before.y - 1, 0.1f);
    // The handle is cleared when the push has run out.
    EXPECT_FALSE(pledge().cor1);
}

// The penalties run on the shared host, not on the pledge: hidden, it still recovers.
TEST_F(PledgeTest, APenaltyGoesOnWhileThePledgeIsHidden) {
    Show(10);
    const float full = pledge().originMoveSpeed;
    pledge().CollEmo(EmotionAt(1, PledgeAt() + Vector2{3, 3}));
    End();
    // Without this the recovery below would prove nothing about a hidden pledge.
    ASSERT_FALSE(pledgeObject().activeSelf());
    StepSeconds(0.5f);
    // The speed climbs evenly from half to full, so half a second in it is at three quarters.
    EXPECT_NEAR(pledge().moveSpeed, full * 0.75f, full * 0.02f);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(pledge().moveSpeed, full);
    EXPECT_FALSE(pledge().cor2);
}

// Kinds 1 and 2 halve a speed and bring it back over a second; a second contact within that
// second starts again from half.
TEST_F(PledgeTest, ASecondSlowDownWithinASecondStartsAgainFromHalf) {
    struct Case {
        int kind;
        float Level_Swear_Pledge::*speed;
        float Level_Swear_Pledge::*origin;
    };
    // Pointers to members let one loop check both kinds: 1 slows the movement, 2 the filling.
    for (const Case& c :
         {Case{1, &Level_Swear_Pledge::moveSpeed, &Level_Swear_Pledge::originMoveSpeed},
          Case{2, &Level_Swear_Pledge::progressSpeed, &Level_Swear_Pledge::originProgressSpeed}}) {
        Show(10);
        Level_Swear_Pledge& p = pledge();
        const float full = p.*c.origin;
        p.CollEmo(EmotionAt(c.kind, PledgeAt() + Vector2{3, 3}));
        EXPECT_FLOAT_EQ(p.*c.speed, full / 2) << c.kind;
        StepSeconds(0.5f);
        EXPECT_NEAR(p.*c.speed, full * 0.75f, full * 0.02f) << c.kind;
        p.CollEmo(EmotionAt(c.kind, PledgeAt() + Vector2{3, 3}));
        EXPECT_FLOAT_EQ(p.*c.speed, full / 2) << c.kind;
        StepSeconds(0.6f);  // past the first one's second
        // 0.6 s after the second contact the speed is 0.5 + 0.5 * 0.6 = 0.8 of full. Had the first
        // recovery gone on, it would have reached full by now, 1.1 s after it began.
        EXPECT_NEAR(p.*c.speed, full * 0.8f, full * 0.02f) << c.kind << ": the first was stopped";
        StepSeconds(0.5f);
        EXPECT_FLOAT_EQ(p.*c.speed, full) << c.kind;
        End();
    }
}

// The loss of a deep contact at level 100 (5 + 11 / 2 + 1 = 11.5) is a strip 0.5405 wide at
// the bar's right end, as high as the emotion's sprite and centred on the pledge's y. The
// swirl has already turned each shard about the emotion by a frame's share, keeping its
// distance, so their places before it are found by turning them back.
TEST_F(PledgeTest, TheLostStripLiesAtTheBarsRightEndCentredOnThePledge) {
    Show(100);
    StepSeconds(0.6f);
    pledge().set_Progress(60);
    pledge().MaskSize();
    const float M = pledge().maskTrs->transform().localScale().x;
    // 0.7 + 60 * 0.047 = 3.52, the width before the loss, from which the strip's place is worked
    // out below.
    ASSERT_NEAR(M, 0.7f + 60 * 0.047f, 1e-5);
    pledgeObject().transform().set_position({-2, 1.5f, 0});
    // The emotion is 0.6 higher than the pledge, so the last check can tell a strip centred on the
    // pledge from one centred on the emotion.
    const Vector2 c{-1.2f, 2.1f};
    auto& emo = EmotionAt(3, c);
    const float th = static_cast<float>(emo.sprr->sprite.rect.height) / 100;
    pledge().CollEmo(emo);
    ASSERT_NEAR(pledge().Progress(), 60 - 11.5f, 1e-4);
    const float m = 0.7f + pledge().Progress() * 0.047f;
    EXPECT_NEAR(pledge().maskTrs->transform().localScale().x, m, 1e-5);
    // The bar narrows in width alone; its height and depth stay.
    EXPECT_EQ(pledge().maskTrs->transform().localScale().y, 1);
    EXPECT_EQ(pledge().maskTrs->transform().localScale().z, 1);

    engine::GameObject* bar = Group("Body pieces");
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->childCount(), 1u);
    const float dt = engine::Time::deltaTime();
    const float u = 11.5f * 4.7f / 100;
    double area = 0, x = 0, y = 0;
    for (size_t i = 0; i < bar->childCount(); ++i) {
        const engine::GameObject& piece = *bar->GetChild(i);
        // Shard i turns 360 + 30 i degrees a second, so in a frame of 1/60 s the first has turned
        // 6 degrees and the second 6.5. The minus undoes it.
        const float back = -dt * (360 + 30 * static_cast<float>(i)) * 3.14159265f / 180;
        const Vector2 v = piece.transform().position().xy() - c;
        const Vector2 at = c + Vector2{v.x * std::cos(back) - v.y * std::sin(back),
                                       v.x * std::sin(back) + v.y * std::cos(back)};
        const auto& vs = piece.GetComponent<engine::MeshFilter>()->mesh->vertices();
        // Turning and moving keep an area, so the mesh's own vertices will do here.
        const double a = std::abs((vs[1].x - vs[0].x) * (vs[2].y - vs[0].y) -
                                  (vs[2].x - vs[0].x) * (vs[1].y - vs[0].y)) /
                         2;
        area += a;
        // Weighting each piece's position by its area gives the strip's centre, which holds
        // because a piece's position is the centroid of its triangle.
        x += a * at.x;
        y += a * at.y;
    }
    EXPECT_NEAR(area, u * th, 0.003);
    // The right end is at -2 + 3.52 / 2 = -0.24, and the strip's middle lies half its width,
    // 0.270, further in: about -0.510.
    EXPECT_NEAR(x / area, -2 + M / 2 - u / 2, 0.003);
    EXPECT_NEAR(y / area, 1.5f, 0.003);
}

// Each frame of the second: the emotion's shards turn a quarter turn a second about where it
// struck, close in to nine tenths and sit on a ring of sin(t pi) / 10; the bar's shard i turns
// (360 + 30 i) degrees a second at (1 - t) of its first distance; both fade as 1 - t^2.
TEST_F(PledgeTest, TheShardsSwirlFrameByFrame) {
    Show(10);
    StepSeconds(0.6f);
    pledge().set_Progress(60);
    pledge().MaskSize();
    const Vector2 c = PledgeAt() + Vector2{1.5f, 0.3f};
    auto& emo = EmotionAt(2, c);
    const float emoAlpha = emo.sprr->color.a;
    // Taken just before the contact, in the same frame, so that t below runs on the shards' own
    // clock.
    const double start = engine::Time::timeAsDouble();
    pledge().CollEmo(emo);
    engine::GameObject* bar = Group("Body pieces");
    engine::GameObject* shards = Group(emo.gameObject().name() + " pieces");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(shards, nullptr);
    ASSERT_GT(bar->childCount(), 1u);
    ASSERT_GT(shards->childCount(), 1u);
    // Copies the positions, because they are compared with those of the frame after.
    auto places = [](const engine::GameObject& group) {
        std::vector<Vector2> out;
        for (size_t i = 0; i < group.childCount(); ++i) {
            out.push_back(group.GetChild(i)->transform().position().xy());
        }
        return out;
    };
    auto turned = [](Vector2 v, float degrees) {
        const float r = degrees * 3.14159265f / 180;
        return Vector2{v.x * std::cos(r) - v.y * std::sin(r),
                       v.x * std::sin(r) + v.y * std::cos(r)};
    };
    std::vector<float> first;
    for (const Vector2 p : places(*bar)) first.push_back((p - c).Length());
    std::vector<Vector2> emoWas = places(*shards), barWas = places(*bar);
    // Twelve frames are about 0.2 s, well before the groups are removed.
    for (int frame = 0; frame < 12; ++frame) {
        StepFrame();
        const float t = engine::Time::SecondsSince(start);
        const float dt = engine::Time::deltaTime();
        const float s = std::sin(t * 3.14159265f);
        const std::vector<Vector2> emoNow = places(*shards), barNow = places(*bar);
        for (size_t i = 0; i < emoNow.size(); ++i) {
            const Vector2 v = turned(emoWas[i] - c, dt * 90);
            // Each place follows from the one the frame before. The nine tenths is applied once a
            // frame and not scaled by dt, so the path depends on the frames and has to be checked
            // one by one.
            const Vector2 expected = c + v * 0.9f + v / v.Length() * (0.1f * s);
            EXPECT_NEAR(emoNow[i].x, expected.x, 1e-4) << frame << " emotion shard " << i;
            EXPECT_NEAR(emoNow[i].y, expected.y, 1e-4) << frame << " emotion shard " << i;
        }
        for (size_t i = 0; i < barNow.size(); ++i) {
            const Vector2 v = turned(barWas[i] - c, dt * (360 + 30 * static_cast<float>(i)));
            // Only the direction comes from the last frame; the distance is worked out from the
            // first one, so it does not drift. At t = 0.2 a shard that began 2 away is at 1.6.
            const Vector2 expected = c + v / v.Length() * ((1 - t) * first[i]);
            EXPECT_NEAR(barNow[i].x, expected.x, 1e-4) << frame << " bar shard " << i;
            EXPECT_NEAR(barNow[i].y, expected.y, 1e-4) << frame << " bar shard " << i;
        }
        const auto& barMat =
            bar->GetChild(0)->GetComponent<engine::MeshRenderer>()->sharedMaterial();
        const auto& emoMat =
            shards->GetChild(0)->GetComponent<engine::MeshRenderer>()->sharedMaterial();
        EXPECT_NEAR(barMat->color.a, 1 - t * t, 1e-5) << frame;
        // The emotion's shards fade from the alpha its sprite had when struck, not from 1.
        EXPECT_NEAR(emoMat->color.a, emoAlpha * (1 - t * t), 1e-5) << frame;
        // The next frame's expected places start from these, so they are carried over only after
        // all the checks.
        emoWas = emoNow;
        barWas = barNow;
    }
}

}  // namespace
