#include "core/audio_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/save_data.h"
#include "engine/loop/headless_driver.h"
#include "engine/scene/game_object.h"
#include "support/assets_folder.h"
#include "support/log_capture.h"
#include "support/recording_audio_backend.h"
#include "support/save_folder.h"

namespace {

using engine::AudioSource;
using glimmer::AudioManager;
using glimmer::SaveData;

// The manager in a small scene: a music source, clips in an assets folder of its own, a save
// folder of its own, and a recording silent output.
class AudioManagerTest : public testing_support::SaveFolderTest {
  protected:
    // The lengths are in seconds, and the frame counts in the tests depend on them: at 60 frames a
    // second "jumps" ends after 18 frames and "clock" after 120.
    AudioManagerTest() {
        assets.AddClip("walk", 0.4);
        assets.AddClip("jumps", 0.3);
        assets.AddClip("clock", 2);
        assets.AddClip("bgm", 30);
    }

    // The music source sits on a child of the manager's object, so SourcesNamed, which looks at
    // root objects only, never counts it as an effect.
    AudioManager& MakeManager() {
        engine::GameObject& holder = driver.scene().CreateObject("AudioManager");
        auto& manager = holder.AddComponent<AudioManager>();
        auto& music = driver.scene().CreateObject("bgm", &holder).AddComponent<AudioSource>();
        music.set_clip(engine::AudioClip::Load("bgm"));
        music.set_music(true);
        music.set_loop(true);
        music.set_playOnAwake(true);
        // Has to be set before the frame below, because that frame puts the saved volume on this
        // source and also starts it through playOnAwake.
        manager.as_bgm = &music;
        driver.StepFrame();  // the first frame applies the saved volumes
        return manager;
    }

    // The effect sources live on top-level objects named after the effect.
    std::vector<AudioSource*> SourcesNamed(const std::string& name) {
        std::vector<AudioSource*> found;
        for (size_t i = 0; i < driver.scene().rootCount(); ++i) {
            engine::GameObject& root = driver.scene().GetRoot(i);
            if (root.name() == name) found.push_back(root.GetComponent<AudioSource>());
        }
        return found;
    }
    // Gives null both for no source and for several, so a non-null result also proves that the
    // name has exactly one source.
    AudioSource* SourceNamed(const std::string& name) {
        auto found = SourcesNamed(name);
        return found.size() == 1 ? found[0] : nullptr;
    }
    size_t StartsOf(const std::string& clip) const {
        size_t count = 0;
        // The comparison adds 1 for a start of this clip and 0 for another.
        for (const auto& start : audio.starts()) count += start.clip == clip;
        return count;
    }

    testing_support::AssetsFolder assets;
    testing_support::RecordedAudio audio;
    // Last, so the scene's sources are gone before the output and the folders.
    engine::HeadlessDriver driver;
};

TEST_F(AudioManagerTest, WalkingEveryPhysicsStepKeepsOneLoopWithoutRestarts) {
    AudioManager& manager = MakeManager();
    // 3 s of a hero driven by the stick: the clip is 0.4 s, so a restart would show.
    auto& walker = driver.scene().CreateObject("hero");
    // Asks for the sound again on every physics step, as a held stick would, and finds the manager
    // through Instance() instead of a stored reference.
    struct Walker : engine::Behaviour {
        void FixedUpdate() override { AudioManager::Instance()->PlayAudio("walk", true); }
    };
    walker.AddComponent<Walker>();
    // 180 frames are 3 s, which is seven and a half lengths of the 0.4 s clip. One recorded start
    // therefore means that the source looped by itself.
    driver.StepFrames(180);
    ASSERT_EQ(SourcesNamed("walk").size(), 1u);
    EXPECT_TRUE(SourceNamed("walk")->isPlaying());
    EXPECT_TRUE(SourceNamed("walk")->loop());
    EXPECT_EQ(StartsOf("walk"), 1u);
    manager.Stop("walk");
    // Stop leaves the source object in the scene, since the lookup still finds it here, only
    // silent.
    EXPECT_FALSE(SourceNamed("walk")->isPlaying());
}

TEST_F(AudioManagerTest, AOneShotStillPlayingIsNotRestartedButIsOnceItEnded) {
    AudioManager& manager = MakeManager();
    manager.PlayAudio("jumps", false);
    driver.StepFrames(10);  // 0.17 of 0.3 s
    manager.PlayAudio("jumps", false);
    EXPECT_EQ(StartsOf("jumps"), 1u);
    // Together with the 10 frames above this makes 30, or 0.5 s, against a clip of 0.3 s.
    driver.StepFrames(20);  // past the end
    EXPECT_FALSE(SourceNamed("jumps")->isPlaying());
    manager.PlayAudio("jumps", false);
    EXPECT_EQ(StartsOf("jumps"), 2u);
    EXPECT_EQ(SourcesNamed("jumps").size(), 1u);
}

TEST_F(AudioManagerTest, TheLoopFlagOfAPlayingSoundIsKept) {
    AudioManager& manager = MakeManager();
    manager.PlayAudio("clock", false);
    // The clip is still playing, so this call changes nothing, not even the loop flag. The flag is
    // taken over only when a call really starts the sound, as the one after the chime's end does.
    manager.PlayAudio("clock", true);
    EXPECT_FALSE(SourceNamed("clock")->loop());
    driver.StepFrames(130);  // the 2 s chime has ended
    manager.PlayAudio("clock", true);
    EXPECT_TRUE(SourceNamed("clock")->loop());
    ASSERT_EQ(StartsOf("clock"), 2u);
    EXPECT_TRUE(audio.starts().back().loop);
}

TEST_F(AudioManagerTest, StopOfANameNeverPlayedDoesNothing) {
    AudioManager& manager = MakeManager();
    size_t roots = driver.scene().rootCount();
    // Capturing begins after the manager is set up, so only lines logged by the two Stop calls
    // would count.
    testing_support::LogCapture log;
    manager.Stop("walk");
    manager.Stop("no such sound");
    EXPECT_EQ(driver.scene().rootCount(), roots);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(StartsOf("walk"), 0u);
}

TEST_F(AudioManagerTest, AMissingClipIsIgnoredEveryTimeAndLookedUpAgain) {
    AudioManager& manager = MakeManager();
    size_t roots = driver.scene().rootCount();
    testing_support::LogCapture log;
    manager.PlayAudio("splash", false);
    manager.PlayAudio("splash", false);
    EXPECT_EQ(driver.scene().rootCount(), roots);
    EXPECT_TRUE(log.lines().empty());
    // Nothing was remembered: once the clip exists, the next call plays it.
    assets.AddClip("splash", 0.2);
    manager.PlayAudio("splash", false);
    ASSERT_NE(SourceNamed("splash"), nullptr);
    EXPECT_TRUE(SourceNamed("splash")->isPlaying());
}

// A prepared sound's play in the middle of a level makes no source and looks for no file:
// the clip was read when it was prepared.
TEST_F(AudioManagerTest, APreparedSoundPlaysWithoutLookingForItsClip) {
    AudioManager& manager = MakeManager();
    manager.Prepare("jumps");
    manager.Prepare("no such sound");
    AudioSource* prepared = SourceNamed("jumps");
    ASSERT_NE(prepared, nullptr);
    EXPECT_FALSE(prepared->isPlaying());
    EXPECT_EQ(StartsOf("jumps"), 0u);
    const size_t roots = driver.scene().rootCount();
    std::filesystem::remove(assets.File("jumps.wav"));
    manager.PlayAudio("jumps", false);
    EXPECT_EQ(StartsOf("jumps"), 1u);
    EXPECT_EQ(SourceNamed("jumps"), prepared);
    EXPECT_EQ(driver.scene().rootCount(), roots);
}

// Sounds are prepared as the scene is built, before the manager's first frame reads the
// record: they take its volume then too.
TEST_F(AudioManagerTest, SoundsPreparedBeforeTheFirstFrameTakeTheSavedVolume) {
    SaveData::Data().audVolume = 0.6f;
    SaveData::Save();
    auto& manager = driver.scene().CreateObject("AudioManager").AddComponent<AudioManager>();
    manager.Prepare("walk");
    driver.StepFrame();
    ASSERT_NE(SourceNamed("walk"), nullptr);
    EXPECT_FLOAT_EQ(SourceNamed("walk")->volume(), 0.6f);
    manager.PlayAudio("walk", true);
    ASSERT_FALSE(audio.starts().empty());
    EXPECT_FLOAT_EQ(audio.starts().back().volume, 0.6f);
}

TEST_F(AudioManagerTest, TheFirstFrameAppliesTheSavedVolumes) {
    SaveData::Data().bgmVolume = 0.4f;
    SaveData::Data().audVolume = 0.6f;
    // Written before the manager exists, because its first frame is what applies the saved values.
    SaveData::Save();
    AudioManager& manager = MakeManager();
    EXPECT_FLOAT_EQ(manager.as_bgm->volume(), 0.4f);
    // The music started after the volume was set, never at full volume.
    ASSERT_EQ(StartsOf("bgm"), 1u);
    // The volume is recorded at the moment of the start, so this would catch music that began loud
    // and was turned down later in the same frame, which the check on the source alone would miss.
    EXPECT_FLOAT_EQ(audio.starts().front().volume, 0.4f);
    manager.PlayAudio("clock", false);
    EXPECT_FLOAT_EQ(SourceNamed("clock")->volume(), 0.6f);
}

TEST_F(AudioManagerTest, EffectVolumeReachesOldSourcesAndNewOnesAndIsSaved) {
    AudioManager& manager = MakeManager();
    manager.PlayAudio("walk", true);
    manager.ChangeVolume_aud(0.25f);
    EXPECT_FLOAT_EQ(SourceNamed("walk")->volume(), 0.25f);
    manager.PlayAudio("clock", false);
    EXPECT_FLOAT_EQ(SourceNamed("clock")->volume(), 0.25f);
    EXPECT_FLOAT_EQ(manager.as_bgm->volume(), 1.0f);
    // Drops the values held in memory, so the reads below show what ChangeVolume_aud saved. The
    // music volume must still be 1, as the two settings are independent.
    SaveData::ForgetForTesting();
    EXPECT_FLOAT_EQ(SaveData::Data().audVolume, 0.25f);
    EXPECT_FLOAT_EQ(SaveData::Data().bgmVolume, 1.0f);
}

TEST_F(AudioManagerTest, MusicVolumeIsSetAndSaved) {
    AudioManager& manager = MakeManager();
    manager.PlayAudio("walk", true);
    manager.ChangeVolume_bgm(0.3f);
    EXPECT_FLOAT_EQ(manager.as_bgm->volume(), 0.3f);
    EXPECT_FLOAT_EQ(SourceNamed("walk")->volume(), 1.0f);
    SaveData::ForgetForTesting();
    EXPECT_FLOAT_EQ(SaveData::Data().bgmVolume, 0.3f);
    EXPECT_FLOAT_EQ(SaveData::Data().audVolume, 1.0f);
}

TEST_F(AudioManagerTest, ADestroyedEffectSourceIsMadeAnew) {
    AudioManager& manager = MakeManager();
    manager.PlayAudio("walk", true);
    driver.scene().Destroy(SourceNamed("walk")->gameObject());
    // Lets the destruction finish, so the manager has to notice that the source it made earlier is
    // gone and build another instead of playing through a dead one.
    driver.StepFrame();
    manager.PlayAudio("walk", true);
    ASSERT_NE(SourceNamed("walk"), nullptr);
    EXPECT_TRUE(SourceNamed("walk")->isPlaying());
}

TEST_F(AudioManagerTest, InstanceIsTheNewestLiveManager) {
    AudioManager& first = MakeManager();
    EXPECT_EQ(AudioManager::Instance(), &first);
    auto& second = driver.scene().CreateObject("other").AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::Instance(), &second);
    driver.scene().Destroy(second.gameObject());
    driver.StepFrame();
    // The first manager is still alive here, yet Instance() is null: destroying the newest one
    // does not bring an earlier one back.
    EXPECT_EQ(AudioManager::Instance(), nullptr);
}

}  // namespace
