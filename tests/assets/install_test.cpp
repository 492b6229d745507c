// cmake --install puts the game, its assets, the desktop entry, the icon, the metainfo and the
// manual page where a desktop and Debian find them, and nothing of the build besides.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/assets/sprite_manifest.h"
#include "engine/base/image.h"
#include "engine/platform/image_files.h"
#include "support/file_text.h"
#include "support/run_process.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadText;

// Every test gets its own fresh install: SetUp runs cmake --install on the finished build into a
// temporary prefix, the test body inspects the tree that results, and TearDown deletes it. One
// test looks up expected files by path and checks what is in them, while the other walks the whole
// tree for names that belong to a build.
class Install : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's prefix.
        prefix_ = fs::temp_directory_path() / ("glimmer-install-" + std::to_string(::getpid()));
        fs::remove_all(prefix_);
        auto run = testing_support::RunProcess(
            GLIMMER_CMAKE, {"--install", GLIMMER_BUILD_DIR, "--prefix", prefix_.string()});
        // A fatal failure here skips the test body, so no test judges a half-made tree; TearDown
        // still runs.
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    void TearDown() override { fs::remove_all(prefix_); }
    fs::path prefix_;
};

TEST_F(Install, PutsTheGameItsAssetsDesktopEntryAndIconInTheUsualPlaces) {
    fs::path binary = prefix_ / "games" / "glimmer";
    struct stat info {};
    ASSERT_EQ(stat(binary.c_str(), &info), 0) << binary;
    EXPECT_TRUE(info.st_mode & S_IXUSR) << "the game is not executable";

    fs::path assets = prefix_ / "share" / "glimmer" / "assets";
    std::string manifestText = ReadText(assets / "sprites" / "manifest.txt");
    EXPECT_EQ(manifestText, ReadText(fs::path(GLIMMER_BINARY).parent_path() / "assets" / "sprites" /
                                     "manifest.txt"));
    engine::SpriteManifest manifest;
    std::string error;
    ASSERT_TRUE(engine::SpriteManifest::Parse(manifestText, manifest, error)) << error;
    // Frame paths are relative to the assets folder, not to the sprites folder that holds the
    // manifest.
    for (const auto& frame : manifest.frames)
        EXPECT_TRUE(fs::exists(assets / frame.file)) << frame.file;

    std::string desktop = ReadText(prefix_ / "share" / "applications" / "glimmer.desktop");
    ASSERT_TRUE(desktop.starts_with("[Desktop Entry]\n"));
    // The newlines on both sides make each key match as a whole line: "TryExec=glimmer" or
    // "Exec=glimmer --debug" would not pass for "Exec=glimmer".
    for (const char* line : {"\nType=Application\n", "\nName=微光\n", "\nExec=glimmer\n",
                             "\nIcon=glimmer\n", "\nCategories=Game;\n"}) {
        EXPECT_NE(desktop.find(line), std::string::npos) << "missing " << line;
    }

    engine::Image icon;
    fs::path iconPath =
        prefix_ / "share" / "icons" / "hicolor" / "256x256" / "apps" / "glimmer.png";
    ASSERT_TRUE(engine::LoadPng(iconPath.string(), icon, error)) << error;
    EXPECT_EQ(icon.width, 256);
    EXPECT_EQ(icon.height, 256);

    const std::string metainfo = ReadText(prefix_ / "share" / "metainfo" / "glimmer.metainfo.xml");
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">glimmer.desktop</launchable>"),
              std::string::npos);
    // file_size throws when the file is missing, so an absent document fails the test just as an
    // empty one does.
    for (const fs::path& doc :
         {fs::path("man") / "man6" / "glimmer.6.gz", fs::path("doc") / "glimmer" / "copyright",
          fs::path("doc") / "glimmer" / "changelog.gz"})
        EXPECT_GT(fs::file_size(prefix_ / "share" / doc), 0u) << doc;
}

TEST_F(Install, LeavesTheBuildBehind) {
    // The walk yields folders as well as files, which is how a CMakeFiles folder is caught.
    for (const auto& entry : fs::recursive_directory_iterator(prefix_)) {
        std::string name = entry.path().filename().string();
        EXPECT_NE(name, "CMakeFiles") << entry.path();
        EXPECT_FALSE(name.ends_with(".cmake") || name.ends_with(".o")) << entry.path();
        EXPECT_NE(name, "make_art") << entry.path();
    }
}

}  // namespace
