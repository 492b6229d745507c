/*
 * Checks how engine::Resources finds the assets root, which resource names it accepts, and how a
 * name and a kind become a path or the file's contents. LocateRoot and IsSafePath get tables of
 * plain arguments, while the fixture tests write real files and look them up with Find, LoadText
 * and LoadBytes. Logging is part of the contract: a resource that is not there stays silent, but a
 * path out of the folder or a missing override is an error. The override is static state, so the
 * test that sets it clears it again.
 */
#include "engine/assets/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/assets_folder.h"
#include "support/log_capture.h"

namespace {

using engine::ResourceKind;
using engine::Resources;
using testing_support::AssetsFolder;
namespace fs = std::filesystem;

// An ofstream does not create folders, so the parents come first. The stream is a temporary and
// closes at the end of its statement, so the text is on disk before the caller looks for it.
void Touch(const fs::path& path, const std::string& text = "x") {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Install layouts: which folders exist decides where the assets are found.
TEST(ResourcesLocateRoot, SearchOrder) {
    struct Case {
        const char* label;
        bool beside;
        bool prefix;
        // Asking for an override and having its folder are separate flags, because an override
        // that names a missing folder must give "" even when both other folders exist.
        bool withOverride;
        bool overrideExists;
        const char* expected;  // relative to the temporary base; "" for none
    };
    const Case cases[] = {
        {"beside the binary", true, false, false, false, "bin/assets"},
        {"install prefix", false, true, false, false, "share/glimmer/assets"},
        {"beside wins over the prefix", true, true, false, false, "bin/assets"},
        {"override wins", true, true, true, true, "custom"},
        {"a missing override is not replaced by another folder", true, true, true, false, ""},
        {"nothing anywhere", false, false, false, false, ""},
    };
    for (const Case& c : cases) {
        // Each case needs a base of its own: bin/assets left over from the first case would win
        // over the prefix in the second.
        AssetsFolder scratch;  // only for a temporary base folder
        fs::path base = fs::path(scratch.base()) / "layout";
        fs::create_directories(base / "bin");
        if (c.beside) fs::create_directories(base / "bin/assets");
        if (c.prefix) fs::create_directories(base / "share/glimmer/assets");
        if (c.overrideExists) fs::create_directories(base / "custom");
        std::string overrideDir = c.withOverride ? (base / "custom").string() : "";
        // The comparison is between strings, so the expected path is put in normal form first. The
        // empty case is kept apart because joining base with "" would give base with a trailing
        // slash, not "".
        std::string expected = *c.expected ? (base / c.expected).lexically_normal().string() : "";
        // The binary's folder goes in as base/bin/ with its slash, and the install prefix is found
        // next to it, at base/share/glimmer/assets.
        EXPECT_EQ(Resources::LocateRoot(overrideDir, (base / "bin/").string(), "glimmer"), expected)
            << c.label;
    }
}

TEST(ResourcesSafePath, OnlyPlainRelativeNamesPass) {
    struct Case {
        std::string path;
        bool safe;
    };
    // Names are refused by their form, not by where they lead: "Levels/.." stays inside the folder
    // and still fails. The last name is given its length of 9, 4 for "walk", 1 for the zero byte
    // and 4 for "../x"; without the length the string would end at the zero byte and be the
    // accepted name "walk".
    const Case cases[] = {
        {"walk", true},        {"Levels/7", true},
        {"map/3", true},       {"..", false},
        {"../secret", false},  {"Levels/../../secret", false},
        {"Levels/..", false},  {"/etc/passwd", false},
        {"", false},           {"./walk", false},
        {"a//b", false},       {"Levels/", false},
        {"..\\secret", false}, {std::string("walk\0../x", 9), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Resources::IsSafePath(c.path), c.safe) << c.path;
}

// Find and the loaders take no root argument, so these tests rely on the AssetsFolder member being
// the current root while they run.
class ResourcesTest : public ::testing::Test {
  protected:
    AssetsFolder assets;
};

TEST_F(ResourcesTest, FindTriesTheExtensionsOfTheKind) {
    Touch(assets.File("walk.wav"));
    Touch(assets.File("rain.ogg"));
    Touch(assets.File("both.wav"));
    Touch(assets.File("both.ogg"));
    Touch(assets.File("Levels/7.txt"));
    Touch(assets.File("hero.png"));
    EXPECT_EQ(Resources::Find("walk", ResourceKind::Clip), assets.root() + "/walk.wav");
    EXPECT_EQ(Resources::Find("rain", ResourceKind::Clip), assets.root() + "/rain.ogg");
    // With both files present the .wav is taken, so the order of the extensions matters and not
    // just their set.
    EXPECT_EQ(Resources::Find("both", ResourceKind::Clip), assets.root() + "/both.wav");
    EXPECT_EQ(Resources::Find("Levels/7", ResourceKind::Text), assets.root() + "/Levels/7.txt");
    EXPECT_EQ(Resources::Find("hero", ResourceKind::Image), assets.root() + "/hero.png");
    // The kind decides: a clip is no text, and a name with its extension is not a resource path.
    EXPECT_EQ(Resources::Find("walk", ResourceKind::Text), std::nullopt);
    EXPECT_EQ(Resources::Find("walk.wav", ResourceKind::Clip), std::nullopt);
}

TEST_F(ResourcesTest, MissingIsMissing) {
    fs::create_directories(assets.root() + "/Levels/8.txt");  // a folder is not a resource
    testing_support::LogCapture log;
    EXPECT_EQ(Resources::Find("Levels/9", ResourceKind::Text), std::nullopt);
    EXPECT_EQ(Resources::Find("Levels/8", ResourceKind::Text), std::nullopt);
    EXPECT_EQ(Resources::LoadText("nowhere/at/all"), std::nullopt);
    EXPECT_EQ(Resources::LoadBytes("walk", ResourceKind::Clip), std::nullopt);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourcesTest, LoadsTextAndBytes) {
    Touch(assets.File("map/3.txt"), "雨 1.5 2\n");
    EXPECT_EQ(Resources::LoadText("map/3"), "雨 1.5 2\n");
    Touch(assets.File("clock.ogg"), "OggS");
    // The four bytes are no playable clip, yet they come back as they are: loading does not look
    // at the format.
    auto bytes = Resources::LoadBytes("clock", ResourceKind::Clip);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "OggS");
}

TEST_F(ResourcesTest, PathsNeverLeaveTheAssetsFolder) {
    // Both targets are real files outside the root, so the nullopt results below come from a
    // refusal and not from a missing file.
    Touch(fs::path(assets.base()) / "secret.txt", "kept out");
    Touch(fs::path(assets.base()) / "outside/x.txt", "kept out");
    testing_support::LogCapture log;
    EXPECT_EQ(Resources::LoadText("../secret"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("map/../../outside/x"), std::nullopt);
    EXPECT_EQ(Resources::LoadText(assets.base() + "/secret"), std::nullopt);
    // One error for each of the three refused paths.
    EXPECT_EQ(log.Errors().size(), 3u);
}

TEST(ResourcesRoot, AMissingOverrideIsReportedOnceAndFindsNothing) {
    // Capturing starts before the override is set, so the error is counted whether it is logged at
    // that call or at the first lookup.
    testing_support::LogCapture log;
    Resources::SetOverride("/nonexistent/glimmer/assets");
    EXPECT_EQ(Resources::Root(), "");
    EXPECT_EQ(Resources::Find("walk", ResourceKind::Clip), std::nullopt);
    EXPECT_EQ(Resources::Find("jumps", ResourceKind::Clip), std::nullopt);
    // Root() and two Find calls have all met the missing folder by now, and still there is a
    // single error.
    EXPECT_EQ(log.Errors().size(), 1u);
    Resources::SetOverride({});
}

}  // namespace
