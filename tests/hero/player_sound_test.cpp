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

    Press(engine::Key::Right);
    driver().StepUntil([&] { return player().self_state == Player::PlayerState::die; }, 600);
    EXPECT_EQ(Starts("clock"), 1);
    for (const auto& start : audio.starts()) {
        if (start.clip == "clock") {
            EXPECT_FALSE(start.loop);  // one tick, not a loop
        }
    }
    EXPECT_FALSE(Playing("walk"));
}

}  // namespace
