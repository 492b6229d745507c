// Loading the art tool's sprite list: frames over their sheets, animations as states.
#include "engine/render/sprite_library.h"
#include "engine/platform/image_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "support/temp_folder.h"

namespace {

// Checks how a sprite list and its pictures become sprites and animation states, and what is
// reported when either is bad. The fixture's constructor puts one 8 x 4 sheet in a temporary
// folder; a test then writes a manifest beside it and hands the folder to Load or Check, so the
// files must be on disk before those calls. The failing cases rewrite or remove the files in a
// loop, with a new library each time so that nothing carries over. The last test reads the art in
// the build folder instead.
class SpriteLibraryTest : public ::testing::Test {
  protected:
    SpriteLibraryTest() {
        std::filesystem::create_directories(folder_ + "/sprites");
        engine::Image sheet(8, 4, {1, 0, 0, 1});
        std::string error;
        EXPECT_TRUE(engine::SavePng(folder_ + "/sprites/a.png", sheet, error)) << error;
    }
    void WriteManifest(const std::string& text) {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // a test loads it; opening it also drops any earlier manifest.
        std::ofstream(folder_ + "/sprites/manifest.txt") << text;
    }
    // Must stay above folder_: members are initialised in the order they are declared, and folder_
    // reads this one's path.
    testing_support::TempFolder temp_{"glimmer-art"};
    const std::string folder_ = temp_.path().string();
};

TEST_F(SpriteLibraryTest, FramesShareTheirSheetAndAnimationsBecomeStates) {
    // After the sheet come x, y, width and height in pixels, the pivot, then pixels per unit; an
    // animation gives its frame rate, whether it loops, and its frames in playing order.
    WriteManifest(
        "frame one sprites/a.png 0 0 4 4 0.5 0 4\n"
        "frame two sprites/a.png 4 0 4 4 0.5 0.5 100\n"
        "anim walk 12 once two one\n");
    engine::SpriteLibrary library;
    std::string error;
    ASSERT_TRUE(library.Load(folder_, error)) << error;
    const engine::Sprite* one = library.Find("one");
    const engine::Sprite* two = library.Find("two");
    // Stops the test here, as the lines below read through both pointers.
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->texture, two->texture);
    EXPECT_EQ(two->rect.x, 4);
    EXPECT_FLOAT_EQ(one->pivot.y, 0);
    // 4 pixels wide at 4 pixels per unit makes 1 unit.
    EXPECT_FLOAT_EQ(one->bounds().size().x, 1);
    EXPECT_EQ(library.Find("three"), nullptr);

    engine::AnimationState walk;
    ASSERT_TRUE(library.Animation("walk", walk));
    EXPECT_EQ(walk.name, "walk");
    EXPECT_FLOAT_EQ(walk.framesPerSecond, 12);
    EXPECT_FALSE(walk.loop);
    ASSERT_EQ(walk.frames.size(), 2u);
    // The list names "two" first, and that frame starts at x 4, so the order of the list is kept.
    EXPECT_EQ(walk.frames[0].rect.x, 4);
    EXPECT_FALSE(library.Animation("run", walk));
}

TEST_F(SpriteLibraryTest, MissingOrBrokenArtIsReportedAndLeavesNothing) {
    struct Case {
        const char* manifest;  // null: no manifest at all
        const char* mentions;
    };
    // "wide" ends at 6 + 4 = 10 on a sheet 8 wide. "far" starts at the largest 32-bit int, where x
    // + width would overflow if added as ints. For "up" the message must name the manifest and not
    // the picture, so the path itself is refused.
    const Case cases[] = {
        {nullptr, "manifest.txt"},
        {"frame one sprites/none.png 0 0 4 4 0.5 0.5 100\n", "none.png"},
        {"frame wide sprites/a.png 6 0 4 4 0.5 0.5 100\n", "wide"},
        {"frame far sprites/a.png 2147483647 0 1 4 0.5 0.5 100\n", "far"},
        {"frame up sprites/../a.png 0 0 4 4 0.5 0.5 100\n", "manifest.txt"},
    };
    for (const Case& c : cases) {
        // The null case needs the manifest truly absent; removing a file that isn't there is no
        // error.
        std::filesystem::remove(folder_ + "/sprites/manifest.txt");
        if (c.manifest) WriteManifest(c.manifest);
        engine::SpriteLibrary library;
        std::string error;
        EXPECT_FALSE(library.Load(folder_, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(library.frameCount(), 0u);
    }
}

// Check finds, without decoding, each fault that would leave Load empty; Load agrees.
TEST_F(SpriteLibraryTest, CheckRefusesEverySheetLoadWouldFailOnNamingTheFile) {
    const std::string sheet = folder_ + "/sprites/a.png";
    std::ifstream in(sheet, std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), {}};
    const std::string hugeHeader = [&] {
        std::string h = whole;
        // In a PNG the width and height follow the 8-byte signature and the 8 bytes of chunk
        // length and type, as two big-endian 4-byte numbers: 0x5aa0 is 23200. The length 8 is
        // passed because the literal holds zero bytes. The header's checksum is left as it was,
        // yet the size is what must be reported.
        h.replace(16, 8, std::string("\0\0\x5a\xa0\0\0\x5a\xa0", 8));  // 23200 x 23200
        return h;
    }();
    const std::string oneFrame = "frame one sprites/a.png 0 0 4 4 0.5 0.5 100\n";
    struct Case {
        const char* label;
        std::string manifest;
        std::optional<std::string> sheetBytes;  // nullopt: no sheet file
        std::string says;                       // empty: accepted
    };
    const std::vector<Case> cases = {
        {"whole", oneFrame, whole, ""},
        {"no sheet", oneFrame, std::nullopt, "no sprite sheet " + sheet + " (frame one)"},
        {"an empty sheet", oneFrame, "", sheet + " cannot be read: not a PNG file"},
        {"a sheet cut short", oneFrame, whole.substr(0, whole.size() / 2), "cut short"},
        {"a sheet too large", oneFrame, hugeHeader, "the picture is 23200 x 23200 pixels"},
        {"a frame outside", "frame tall sprites/a.png 0 1 4 4 0.5 0.5 100\n", whole,
         "frame tall lies outside sprites/a.png"},
        {"no frame", "# nothing\n", whole, "the sprite list names no frame"},
        {"a broken list", "frame x\n", whole, "sprite manifest line 1"},
    };
    for (const Case& c : cases) {
        WriteManifest(c.manifest);
        // Otherwise the sheet of the case before would still be there for "no sheet".
        std::filesystem::remove(sheet);
        if (c.sheetBytes) std::ofstream(sheet, std::ios::binary) << *c.sheetBytes;
        engine::SpriteManifest manifest;
        std::string checked, loaded;
        const bool ok = engine::SpriteLibrary::Check(folder_, manifest, checked);
        EXPECT_EQ(ok, c.says.empty()) << c.label << ": " << checked;
        // Searching for an empty text succeeds at position 0, so the accepted case passes here and
        // is judged by the line above.
        EXPECT_NE(checked.find(c.says), std::string::npos) << c.label << ": " << checked;
        if (ok) {
            EXPECT_NE(manifest.FindFrame("one"), nullptr) << c.label;
        }
        engine::SpriteLibrary library;
        // Load runs on the same files and must reach the same verdict as Check, though its wording
        // is not compared.
        EXPECT_EQ(library.Load(folder_, loaded), ok) << c.label << ": " << loaded;
    }
}

TEST(SpriteLibraryArtTest, LoadsTheGamesOwnArt) {
    engine::SpriteLibrary library;
    engine::SpriteManifest manifest;
    std::string error;
    // Check goes first so that bad art stops the test with its message before Load is tried.
    ASSERT_TRUE(
        engine::SpriteLibrary::Check(std::string(GLIMMER_BUILD_DIR) + "/assets", manifest, error))
        << error;
    ASSERT_TRUE(library.Load(std::string(GLIMMER_BUILD_DIR) + "/assets", error)) << error;
    for (const char* frame : {"hero.idle.0", "tile.0", "rain.drop", "light.falloff"}) {
        EXPECT_NE(library.Find(frame), nullptr) << frame;
    }
    engine::AnimationState run;
    EXPECT_TRUE(library.Animation("hero.run", run));
    EXPECT_GT(run.frames.size(), 1u);
}

}  // namespace
