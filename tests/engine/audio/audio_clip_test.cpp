#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/allocation_counter.h"
#include "support/assets_folder.h"

namespace {

using engine::AudioClip;

// A sound played again in a new scene is neither looked for nor read again.
TEST(AudioClipTest, AClipLoadedAgainIsTheSameOneAndReadsNothing) {
    testing_support::AssetsFolder assets;
    assets.AddClip("drip", 0.5);
    std::shared_ptr<AudioClip> first = AudioClip::Load("drip");
    ASSERT_TRUE(first);
    std::shared_ptr<AudioClip> again;
    {
        testing_support::AllocationCounter counter;
        again = AudioClip::Load("drip");
        if (counter.counting()) {
            EXPECT_EQ(counter.allocations(), 0);
        }
    }
    EXPECT_EQ(again, first);
    EXPECT_NEAR(again->length(), 0.5, 1e-3);
}

// What was kept belongs to the assets folder it came from: another folder's clip of the same
// name is its own, and a clip missing there is not found from the one before.
TEST(AudioClipTest, AnotherAssetsFolderGivesItsOwnClips) {
    std::shared_ptr<AudioClip> short_;
    {
        testing_support::AssetsFolder assets;
        assets.AddClip("drip", 0.5);
        assets.AddClip("rain", 1);
        short_ = AudioClip::Load("drip");
        ASSERT_TRUE(AudioClip::Load("rain"));
    }
    testing_support::AssetsFolder other;
    other.AddClip("drip", 2);
    std::shared_ptr<AudioClip> long_ = AudioClip::Load("drip");
    ASSERT_TRUE(short_ && long_);
    EXPECT_NEAR(short_->length(), 0.5, 1e-3);
    EXPECT_NEAR(long_->length(), 2, 1e-3);
    EXPECT_FALSE(AudioClip::Load("rain"));
}

}  // namespace
