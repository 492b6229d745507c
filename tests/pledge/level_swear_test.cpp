/*
 * Checks an interlude's driver through simulated time: how often emotions are sent at each level,
 * how they return from the pool, and what ending or leaving clears. Show opens an interlude at a
 * level, StepSeconds and StepFrames let it run, and End or a triggered sign closes it. The checks
 * then read allEmos, which holds pooled emotions as well as flying ones, and the count of clock
 * ticks.
 */
#include "pledge/level_swear.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "interlude_fixture.h"

namespace {

using glimmer::Level_Swear;

class InterludeDriverTest : public testing_support::InterludeTest {
  protected:
    int InFlight() {
        // Sums the active flags, because an emotion back in the pool stays in allEmos and the
        // list's size would count it too.
        int n = 0;
        for (engine::GameObject* emo : swear().allEmos) n += emo->activeSelf();
        return n;
    }
};

TEST(LevelSwear, SpawnIntervalFallsEveryTenLevels) {
    struct Case {
        int level;
        float seconds;
    };
    // The cases fit 10 seconds divided by one more than the whole tens in the level: 29 has two
    // tens, giving 10 / 3, and 122 has twelve, giving 10 / 13.
    for (const Case& c : {Case{0, 10}, Case{9, 10}, Case{10, 5}, Case{29, 10.0f / 3},
                          Case{35, 2.5f}, Case{122, 10.0f / 13}}) {
        EXPECT_FLOAT_EQ(Level_Swear::CreatSpeedFor(c.level), c.seconds) << c.level;
    }
}

TEST_F(InterludeDriverTest, TheFirstEmotionComesAtOnceAndTheNextAtTheLevelsRhythm) {
    struct Case {
        int level;
        float interval;
    };
    // The second showing takes its emotions back from the pool.
    for (const Case& c : {Case{35, 2.5f}, Case{0, 10}}) {
        Show(c.level);
        EXPECT_FLOAT_EQ(swear().creatSpeed, c.interval);
        EXPECT_EQ(InFlight(), 1) << c.level;
        StepSeconds(c.interval - 0.1f);
        EXPECT_EQ(InFlight(), 1) << c.level;
        // Goes from 0.1 seconds before the interval to 0.1 after it, so the second emotion must
        // fall due in this step.
        StepSeconds(0.2f);
        EXPECT_EQ(InFlight(), 2) << c.level;
        End();
        EXPECT_EQ(InFlight(), 0) << c.level;
    }
    EXPECT_EQ(swear().allEmos.size(), 2u);
}

TEST_F(InterludeDriverTest, LevelOneShowsThePledgeAndNoEmotion) {
    Show(1);
    StepSeconds(30);
    EXPECT_TRUE(pledgeObject().activeSelf());
    EXPECT_TRUE(swear().allEmos.empty());
}

// The normal end and going back to the menu clear the same things.
TEST_F(InterludeDriverTest, BackMenuClearsLikeTheEnd) {
    for (glimmer::GenericSign sign :
         {glimmer::GenericSign::level_swear_end, glimmer::GenericSign::backMenu}) {
        Show(35);
        StepSeconds(5.1f);
        pledge().CollEmo(EmotionAt(2, PledgeAt() + engine::Vector2{1, 0}));
        StepFrames(3);
        // The pieces must exist here, or finding none at the end would prove nothing.
        ASSERT_NE(swear().gameObject().FindChild("Body pieces"), nullptr);
        const int ticks = ClockTicks();
        glimmer::GenericMsg<>::Trigger(sign);
        EXPECT_FALSE(pledgeObject().activeSelf());
        for (size_t i = 0; i < swear().gameObject().childCount(); ++i) {
            EXPECT_FALSE(swear().gameObject().GetChild(i)->activeSelf())
                << swear().gameObject().GetChild(i)->name();
        }
        for (engine::GameObject* emo : swear().allEmos) {
            EXPECT_EQ(emo->transform().position().x, 100);
        }
        EXPECT_EQ(ClockTicks(), ticks + 1);
        // Nothing more is sent.
        const size_t made = swear().allEmos.size();
        // Longer than two intervals of 2.5 seconds, so a spawner left running would show up as a
        // new entry or as a pooled emotion made active again.
        StepSeconds(6);
        EXPECT_EQ(swear().allEmos.size(), made);
        for (engine::GameObject* emo : swear().allEmos) EXPECT_FALSE(emo->activeSelf());
        EXPECT_EQ(swear().gameObject().FindChild("Body pieces"), nullptr) << "gone in time";
    }
}

TEST_F(InterludeDriverTest, ShowingTwiceKeepsOneSpawnerThatTheEndStops) {
    Show(35);
    StepFrames(2);
    Show(35);  // the first spawner gives way
    EXPECT_EQ(InFlight(), 2);
    // Just past one interval: a surviving first spawner would have made it four.
    StepSeconds(2.6f);
    EXPECT_EQ(InFlight(), 3) << "one more, not two";
    End();
    StepSeconds(6);
    EXPECT_EQ(InFlight(), 0);
}

TEST_F(InterludeDriverTest, EndingTwiceTicksAgainOnlyOnceTheTickHasEnded) {
    Show(35);
    StepFrames(2);
    End();
    End();
    EXPECT_EQ(ClockTicks(), 1);
    auto clock = engine::AudioClip::Load("clock");
    ASSERT_NE(clock, nullptr);
    // Stops 0.2 seconds short of the clip's end; the later 0.4 carries it past.
    StepSeconds(clock->length() - 0.2f);
    End();
    EXPECT_EQ(ClockTicks(), 1) << "still playing";
    StepSeconds(0.4f);
    End();
    EXPECT_EQ(ClockTicks(), 2);
    EXPECT_FALSE(pledgeObject().activeSelf());
}

TEST_F(InterludeDriverTest, PooledEmotionsAreReusedAndRelaunchedOnTheEdge) {
    Show(35);
    StepFrames(2);
    End();
    ASSERT_EQ(swear().allEmos.size(), 1u);
    Show(35);
    ASSERT_EQ(swear().allEmos.size(), 1u) << "taken from the pool, not made";
    engine::GameObject& emo = *swear().allEmos[0];
    EXPECT_TRUE(emo.activeSelf());
    // Read before any frame is stepped, so this is still the launch point.
    const engine::Vector3 p = emo.transform().position();
    EXPECT_TRUE(std::abs(std::abs(p.x) - 17) < 1e-3f || std::abs(std::abs(p.y) - 10) < 1e-3f)
        << p.x << ", " << p.y;
}

}  // namespace
