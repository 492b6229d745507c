// Loading the art tool's sprite list: frames over their sheets, animations as states.
#include "engine/render/sprite_library.h"
#include "engine/platform/image_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace {

class SpriteLibraryTest : public ::testing::Test {
  protected:
    SpriteLibraryTest() {
        std::filesystem::create_directories(folder_ + "/sprites");
        engine::Image sheet(8, 4, {1, 0, 0, 1});
        std::string error;
        EXPECT_TRUE(engine::SavePng(folder_ + "/sprites/a.png", sheet, error)) << error;
    }
    void WriteManifest(const std::string& text) {
        std::ofstream(folder_ + "/sprites/manifest.txt") << text;
    }
    testing_support::TempFolder temp_{"glimmer-art"};
    const std::string folder_ = temp_.path().string();
};

TEST_F(SpriteLibraryTest, FramesShareTheirSheetAndAnimationsBecomeStates) {
    WriteManifest(
        "frame one sprites/a.png 0 0 4 4 0.5 0 4\n"
        "frame two sprites/a.png 4 0 4 4 0.5 0.5 100\n"
        "anim walk 12 once two one\n");
    engine::SpriteLibrary library;
    std::string error;
    ASSERT_TRUE(library.Load(folder_, error)) << error;
    const engine::Sprite* one = library.Find("one");
    const engine::Sprite* two = library.Find("two");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->texture, two->texture);
    EXPECT_EQ(two->rect.x, 4);
    EXPECT_FLOAT_EQ(one->pivot.y, 0);
    EXPECT_FLOAT_EQ(one->bounds().size().x, 1);
    EXPECT_EQ(library.Find("three"), nullptr);

    engine::AnimationState walk;
    ASSERT_TRUE(library.Animation("walk", walk));
    EXPECT_EQ(walk.name, "walk");
    EXPECT_FLOAT_EQ(walk.framesPerSecond, 12);
    EXPECT_FALSE(walk.loop);
    ASSERT_EQ(walk.frames.size(), 2u);
    EXPECT_EQ(walk.frames[0].rect.x, 4);
    EXPECT_FALSE(library.Animation("run", walk));
}

TEST_F(SpriteLibraryTest, MissingOrBrokenArtIsReportedAndLeavesNothing) {
    struct Case {
        const char* manifest;  // null: no manifest at all
        const char* mentions;
    };
    const Case cases[] = {
        {nullptr, "manifest.txt"},
        {"frame one sprites/none.png 0 0 4 4 0.5 0.5 100\n", "none.png"},
        {"frame wide sprites/a.png 6 0 4 4 0.5 0.5 100\n", "wide"},
        {"frame up sprites/../a.png 0 0 4 4 0.5 0.5 100\n", "manifest.txt"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(folder_ + "/sprites/manifest.txt");
        if (c.manifest) WriteManifest(c.manifest);
        engine::SpriteLibrary library;
        std::string error;
        EXPECT_FALSE(library.Load(folder_, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(library.frameCount(), 0u);
    }
}

TEST(SpriteLibraryArtTest, LoadsTheGamesOwnArt) {
    engine::SpriteLibrary library;
    std::string error;
    ASSERT_TRUE(library.Load(std::string(GLIMMER_BUILD_DIR) + "/assets", error)) << error;
    for (const char* frame : {"hero.idle.0", "tile.0", "rain.drop", "light.falloff"}) {
        EXPECT_NE(library.Find(frame), nullptr) << frame;
    }
    engine::AnimationState run;
    EXPECT_TRUE(library.Animation("hero.run", run));
    EXPECT_GT(run.frames.size(), 1u);
}

}  // namespace
