// The hero's sounds follow his motion: footsteps only while driven with ground below, a lift
// and a landing for each jump, the clock at death.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/game_scene_fixture.h"
#include "support/recording_audio_backend.h"

using glimmer::Player;

namespace {

class PlayerSoundTest : public testing_support::GameSceneTest {
  protected:
    PlayerSoundTest() {
        for (const char* clip : {"walk", "jumps", "jumpe", "clock"}) assets.AddClip(clip, 0.3);
        WriteLevel(1, testing_support::FlatLevel({20}));
    }
    ~PlayerSoundTest() override { ShutDownEngine(); }

    int Starts(const std::string& clip) const {
        return static_cast<int>(std::count_if(audio.starts().begin(), audio.starts().end(),
                                              [&](const auto& s) { return s.clip == clip; }));
    }
    bool Playing(const std::string& clip) const {
        for (auto it = audio.starts().rbegin(); it != audio.starts().rend(); ++it) {
            if (it->clip == clip) return audio.IsPlaying(it->voice);
        }
        return false;
    }

    testing_support::RecordedAudio audio;
};

TEST_F(PlayerSoundTest, FootstepsJumpsLandingsAndTheClock) {
    Launch(1);
    EXPECT_EQ(Starts("walk"), 0);
    Press(engine::Key::Right);
    StepFrames(30);
    EXPECT_EQ(Starts("walk"), 1);  // one looping sound, never restarted
    EXPECT_TRUE(Playing("walk"));

    // Each jump lands once.
    int landings = Starts("jumpe");
    Press(engine::Key::Space);
    driver().StepUntil([&] { return player().js == Player::JumpState::fall; }, 120);
    EXPECT_EQ(Starts("jumps"), 1);
    EXPECT_FALSE(Playing("walk"));  // no ground below
    Release(engine::Key::Space);
    driver().StepUntil([&] { return player().js == Player::JumpState::idle; }, 120);
    StepFrame();
    EXPECT_EQ(Starts("jumpe"), landings + 1);
    EXPECT_TRUE(Playing("walk"));

    Release(engine::Key::Right);
    StepFrames(3);
    EXPECT_FALSE(Playing("walk"));  // standing still

    // The interlude's end ticked once already, as the level began.
    const int ticks = Starts("clock");
    Press(engine::Key::Right);
    driver().StepUntil([&] { return player().self_state == Player::PlayerState::die; }, 600);
    EXPECT_EQ(Starts("clock"), ticks + 1);
    for (const auto& start : audio.starts()) {
        if (start.clip == "clock") {
            EXPECT_FALSE(start.loop);  // one tick, not a loop
        }
    }
    EXPECT_FALSE(Playing("walk"));
}

// Each change of the jump state sets at most its own animation trigger and sound: a spawn's
// reset to idle lands nothing, and only a fall from standing sets "fall".
TEST_F(PlayerSoundTest, EachJumpStateChangeSetsOnlyItsOwnTriggerAndSound) {
    using JS = Player::JumpState;
    struct Case {
        JS from, to;
        const char* trigger;  // nullptr: none
    };
    const Case cases[] = {
        {JS::idle, JS::jumping, "jumps"}, {JS::fall, JS::idle, "jumpe"},
        {JS::idle, JS::fall, "fall"},     {JS::none, JS::idle, nullptr},
        {JS::jumping, JS::fall, nullptr}, {JS::fall, JS::jumpending, nullptr},
        {JS::idle, JS::none, nullptr},    {JS::jumpending, JS::idle, nullptr},
    };
    Launch(1);
    StepFrames(5);
    engine::SpriteAnimator& anim = *player().self_anim;
    for (const Case& c : cases) {
        for (const char* t : {"jumps", "jumpe", "fall"}) anim.ResetTrigger(t);
        const int lifts = Starts("jumps"), landings = Starts("jumpe");
        player().whenJumpStateChange.Call(c.from, c.to);
        const std::string label = std::to_string(static_cast<int>(c.from)) + " -> " +
                                  std::to_string(static_cast<int>(c.to));
        for (const char* t : {"jumps", "jumpe", "fall"}) {
            const bool expected = c.trigger && std::string(c.trigger) == t;
            EXPECT_EQ(anim.IsTriggerSet(t), expected) << label << " trigger " << t;
        }
        EXPECT_EQ(Starts("jumps") - lifts, c.trigger && std::string(c.trigger) == "jumps") << label;
        EXPECT_EQ(Starts("jumpe") - landings, c.trigger && std::string(c.trigger) == "jumpe")
            << label;
    }
}

}  // namespace
