#include "engine/platform/fonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/program.h"
#include "engine/ui/fonts.h"
#include "support/log_capture.h"

namespace {

namespace fs = std::filesystem;
using engine::FindCjkFont;
using engine::FontFile;

// A folder of its own per test, holding links to the fonts the test wants to offer.
class FontFolder {
  public:
    explicit FontFolder(const std::string& name) : path_(fs::path(::testing::TempDir()) / name) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~FontFolder() { fs::remove_all(path_); }
    void Offer(const std::string& fontFile) {
        fs::create_symlink(fontFile, path_ / fs::path(fontFile).filename());
    }
    std::string path() const { return path_.string(); }

  private:
    fs::path path_;
};

// The system's Chinese font, as the machine is set up.
std::string SystemChineseFont() {
    FontFile font;
    std::string error;
    EXPECT_TRUE(FindCjkFont(font, error)) << error;
    return font.path;
}

const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The font stays loaded for the process: when the whole suite runs in one process, a game
// scene test before these may have drawn a text already. CTest runs each in its own.
bool AFontIsLoaded() {
    return !engine::ui::Fonts::FontPath().empty();
}

TEST(FontDiscovery, FindsAChineseFontOnThisMachine) {
    std::string path = SystemChineseFont();
    EXPECT_TRUE(fs::exists(path)) << path;
}

TEST(FontDiscovery, LooksOnlyInTheFolderGivenAndFindsTheChineseFontThere) {
    FontFolder folder("fonts-chinese");
    std::string chinese = SystemChineseFont();
    folder.Offer(chinese);
    if (fs::exists(kLatinFont)) folder.Offer(kLatinFont);
    FontFile found;
    std::string error;
    ASSERT_TRUE(FindCjkFont(found, error, folder.path())) << error;
    EXPECT_EQ(fs::path(found.path).filename(), fs::path(chinese).filename());
}

// The advice names the program's own option only when the program has said how it is spelt.
TEST(FontDiscovery, SaysClearlyWhenNoFontHasChinese) {
    FontFolder empty("fonts-empty");
    FontFolder latin("fonts-latin");
    if (fs::exists(kLatinFont)) latin.Offer(kLatinFont);
    for (const char* option : {"", "with --font FILE"}) {
        engine::Program::Set({"", "", option});
        for (const FontFolder* folder : {&empty, &latin}) {
            FontFile found;
            std::string error;
            EXPECT_FALSE(FindCjkFont(found, error, folder->path()));
            EXPECT_NE(error.find("no font with Chinese characters"), std::string::npos) << error;
            EXPECT_EQ(error.find("--font") != std::string::npos, *option != 0) << error;
            EXPECT_TRUE(found.path.empty());
        }
    }
    engine::Program::Set({});
}

TEST(Fonts, AnOverrideWithoutChineseIsRefusedWithItsName) {
    if (AFontIsLoaded()) GTEST_SKIP() << "a font is already loaded in this process";
    if (!fs::exists(kLatinFont)) GTEST_SKIP() << "no Latin-only font here";
    testing_support::LogCapture log;
    engine::ui::Fonts::SetOverride(kLatinFont);
    std::string error;
    EXPECT_FALSE(engine::ui::Fonts::Load(error));
    EXPECT_NE(error.find(kLatinFont), std::string::npos) << error;
    EXPECT_NE(error.find("no Chinese characters"), std::string::npos) << error;
    EXPECT_TRUE(engine::ui::Fonts::FontPath().empty());
    EXPECT_TRUE(log.Contains(error));
    engine::ui::Fonts::SetOverride({});  // the tests after this one find the system's font
}

TEST(Fonts, AMissingOverrideFileIsRefused) {
    if (AFontIsLoaded()) GTEST_SKIP() << "a font is already loaded in this process";
    engine::ui::Fonts::SetOverride("/nonexistent/font.ttf");
    std::string error;
    EXPECT_FALSE(engine::ui::Fonts::Load(error));
    EXPECT_NE(error.find("cannot open the font /nonexistent/font.ttf"), std::string::npos) << error;
    engine::ui::Fonts::SetOverride({});
}

// The override is spelt otherwise than fontconfig would name the file, so the path in use shows
// which was taken; the file stays, since the font stays loaded for the process.
TEST(Fonts, AnOverrideThatHasChineseIsUsed) {
    if (AFontIsLoaded()) GTEST_SKIP() << "a font is already loaded in this process";
    fs::path chinese = SystemChineseFont();
    std::string spelt = (chinese.parent_path() / "." / chinese.filename()).string();
    engine::ui::Fonts::SetOverride(spelt);
    std::string error;
    ASSERT_TRUE(engine::ui::Fonts::Load(error)) << error;
    EXPECT_EQ(engine::ui::Fonts::FontPath(), spelt);
}

}  // namespace
