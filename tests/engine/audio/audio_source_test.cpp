/*
 * Checks when an AudioSource starts and stops its voice, which volume and output it passes to the
 * backend, and what a copy takes over. MakeSource puts a source with a clip on a new scene object,
 * and a test then drives it by direct calls and by stepping frames. Results are read from the
 * source's isPlaying() and from audio.starts(), where the recording backend lists the starts in
 * call order. Asking the backend by voice also works after the source itself is gone.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/assets_folder.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/recording_audio_backend.h"

namespace {

using engine::AudioSource;
using testing_support::EngineTest;

class AudioSourceTest : public EngineTest {
  protected:
    AudioSourceTest() {
        // The clips have to exist before MakeSource loads them by name; the second argument is the
        // length in seconds.
        assets.AddClip("drip", 0.5);
        assets.AddClip("rain", 2);
    }
    // The source comes back silent, since nothing here calls Play. The scene holds the object, so
    // the reference is good only until that object is destroyed.
    AudioSource& MakeSource(const char* clip, bool loop = false) {
        auto& source = scene().CreateObject(clip).AddComponent<AudioSource>();
        source.set_clip(engine::AudioClip::Load(clip));
        source.set_loop(loop);
        return source;
    }

    testing_support::AssetsFolder assets;
    testing_support::RecordedAudio audio;
};

// Headless, a sound lasts its length in game time: 0.5 s is 30 frames at 60 fps.
TEST_F(AudioSourceTest, AOneShotPlaysForItsLengthInGameTime) {
    AudioSource& source = MakeSource("drip");
    source.Play();
    // 29 frames are about 0.483 s and the two that follow make 0.517 s, so the checks lie on
    // either side of the end at 0.5 s and do not depend on rounding at frame 30.
    StepFrames(29);
    EXPECT_TRUE(source.isPlaying());
    StepFrames(2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ALoopKeepsPlayingUntilStopped) {
    AudioSource& source = MakeSource("drip", true);
    source.Play();
    // 200 frames are about 3.3 s, more than six times the length of the clip.
    StepFrames(200);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    source.Stop();  // a second stop is harmless
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    AudioSource& source = MakeSource("drip");
    source.Play();
    StepFrames(20);
    source.Play();
    StepFrames(20);  // 40 frames after the first start, 20 after the second
    EXPECT_TRUE(source.isPlaying());
    // Playing again is a new start for the backend, not a seek in the old voice.
    EXPECT_EQ(audio.starts().size(), 2u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsAtTheFirstFrameAndOnReEnable) {
    AudioSource& music = MakeSource("rain", true);
    music.set_music(true);
    music.set_playOnAwake(true);
    EXPECT_FALSE(music.isPlaying());
    StepFrame();
    EXPECT_TRUE(music.isPlaying());
    ASSERT_EQ(audio.starts().size(), 1u);
    EXPECT_EQ(audio.starts()[0].output, engine::AudioBackend::Output::Music);
    music.gameObject().SetActive(false);
    EXPECT_FALSE(music.isPlaying());
    music.gameObject().SetActive(true);
    // Unlike the first start, which waited for a frame, the one on reactivation happens inside
    // SetActive: no frame is stepped in between.
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioSourceTest, DeactivationOrDestructionStopsTheSound) {
    AudioSource& a = MakeSource("drip", true);
    AudioSource& b = MakeSource("rain", true);
    a.Play();
    b.Play();
    // This stops the test if a start is missing, because the voices are read by index below: 0
    // belongs to a and 1 to b, in the order of the Play calls.
    ASSERT_EQ(audio.starts().size(), 2u);
    a.set_enabled(false);
    EXPECT_FALSE(audio.IsPlaying(audio.starts()[0].voice));
    // A destroyed source must not leave its loop going in the backend.
    scene().Destroy(b.gameObject());
    // After this step b must not be used any more, so the check goes through the voice recorded at
    // its start.
    StepFrame();
    EXPECT_FALSE(audio.IsPlaying(audio.starts()[1].voice));
}

TEST_F(AudioSourceTest, AnInactiveSourceDoesNotPlay) {
    AudioSource& source = MakeSource("drip");
    source.gameObject().SetActive(false);
    testing_support::LogCapture log;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(audio.starts().empty());
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(AudioSourceTest, NoClipNoSound) {
    auto& source = scene().CreateObject("empty").AddComponent<AudioSource>();
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(audio.starts().empty());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndGoesToTheStart) {
    struct Case {
        float given;
        float kept;
    };
    // Not a number has to become 0. It fails ordinary comparisons, so a clamp built from them
    // could let it through, and it is not equal even to itself.
    for (Case c : {Case{0.5f, 0.5f}, Case{-1, 0}, Case{2, 1}, Case{std::nanf(""), 0}}) {
        AudioSource& source = MakeSource("drip");
        source.set_volume(c.given);
        EXPECT_EQ(source.volume(), c.kept) << c.given;
        source.Play();
        // The sources of earlier passes stay in the scene and their starts in the list, so the
        // last entry is the one for this case.
        EXPECT_EQ(audio.starts().back().volume, c.kept) << c.given;
    }
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsButNotTheSound) {
    AudioSource& original = MakeSource("drip", true);
    original.set_volume(0.25f);
    original.Play();
    engine::GameObject& copy = scene().Instantiate(original.gameObject());
    auto* copied = copy.GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_EQ(copied->volume(), 0.25f);
    EXPECT_TRUE(copied->loop());
    EXPECT_EQ(copied->clip(), original.clip());
    // If the copy had taken over the original's voice, stopping the copy would silence the
    // original.
    copied->Stop();
    EXPECT_TRUE(original.isPlaying());
}

}  // namespace
