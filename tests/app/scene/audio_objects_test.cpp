/*
 * Builds the whole game scene against a recording audio backend and checks how the background
 * music starts. The fixture supplies a save folder, an assets folder and the recorder, and each
 * test then makes its own driver, builds the scene, steps it and reads the AudioManager instance
 * and the recorded starts. Clips and saved settings have to be in place before the scene is built.
 */
#include <gtest/gtest.h>

#include "app/game_scene.h"
#include "core/audio_manager.h"
#include "core/save_data.h"
#include "engine/loop/headless_driver.h"
#include "support/assets_folder.h"
#include "support/recording_audio_backend.h"
#include "support/save_folder.h"

namespace {

using glimmer::AudioManager;

class GameSceneAudioTest : public testing_support::SaveFolderTest {
  protected:
    // Holds no music until a test adds a clip, which is what the second test relies on.
    testing_support::AssetsFolder assets;
    testing_support::RecordedAudio audio;
};

TEST_F(GameSceneAudioTest, TheSceneStartsItsMusicLoopAtTheSavedVolume) {
    assets.AddClip("bgm", 30);
    glimmer::SaveData::Data().bgmVolume = 0.5f;
    engine::HeadlessDriver driver;
    driver.engine().LoadSceneNow([](engine::Scene& s) { glimmer::BuildGameScene(s, {}); });
    driver.StepFrame();
    AudioManager* manager = AudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->as_bgm);
    EXPECT_TRUE(manager->as_bgm->isPlaying());
    // Exactly one start: a second would mean the loop was begun twice.
    ASSERT_EQ(audio.starts().size(), 1u);
    EXPECT_EQ(audio.starts()[0].clip, "bgm");
    EXPECT_EQ(audio.starts()[0].output, engine::AudioBackend::Output::Music);
    EXPECT_TRUE(audio.starts()[0].loop);
    EXPECT_FLOAT_EQ(audio.starts()[0].volume, 0.5f);
}

TEST_F(GameSceneAudioTest, WithoutTheMusicFileTheSceneStillRuns) {
    engine::HeadlessDriver driver;
    driver.engine().LoadSceneNow([](engine::Scene& s) { glimmer::BuildGameScene(s, {}); });
    driver.StepFrames(3);
    ASSERT_NE(AudioManager::Instance(), nullptr);
    EXPECT_FALSE(AudioManager::Instance()->as_bgm->isPlaying());
    EXPECT_TRUE(audio.starts().empty());
}

}  // namespace
