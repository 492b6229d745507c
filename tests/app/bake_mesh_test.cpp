// glimmer --bake-mesh TEX1 TEX2 through the program: the picture in the data folder, and clear
// refusals of a texture that is missing or is no picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/image_files.h"
#include "support/run_process.h"
#include "support/temp_folder.h"

namespace {

// Each test runs the real program on small pictures made in a temporary folder of its own, then
// judges it by exit code, output and the picture file, so the baking is covered from the command
// line through to the file on disk.
class BakeMeshTest : public testing::Test {
  protected:
    // Gives back the path even when saving fails: the failed expectation marks the test, which
    // still goes on. Each texture is a single flat colour, so any sample of it gives the same
    // value.
    std::string Texture(const std::string& name, engine::Color color) {
        const std::string path = folder_ + "/" + name;
        std::string error;
        EXPECT_TRUE(engine::SavePng(path, engine::Image(4, 4, color), error)) << error;
        return path;
    }
    testing_support::ProcessResult Bake(const std::string& first, const std::string& second) {
        return testing_support::RunProcess(
            GLIMMER_BINARY, {"--data-dir", folder_ + "/data", "--bake-mesh", first, second});
    }
    testing_support::TempFolder temp_{"glimmer-bake"};
    // Must stay below temp_: members are initialised in order of declaration, and this one reads
    // the folder's path.
    const std::string folder_ = temp_.path().string();
};

TEST_F(BakeMeshTest, WritesThePictureOfBothTexturesInTheDataFolder) {
    auto run = Bake(Texture("red.png", {1, 0, 0, 1}), Texture("blue.png", {0, 0, 1, 1}));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string picture = folder_ + "/data/savepng.png";
    EXPECT_NE(run.output.find(picture), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("red _V4 (1.5, 1.5, -0.5, -0.5)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("blue _V4 (1.5, 1.5, 0, 0)"), std::string::npos) << run.output;
    engine::Image image;
    std::string error;
    // Stops the test here if the picture cannot be loaded, since the pixel checks below need its
    // contents.
    ASSERT_TRUE(engine::LoadPng(picture, image, error)) << error;
    EXPECT_EQ(image.width, 150);
    EXPECT_EQ(image.height, 150);
    // Two points mirrored across the diagonal, each 25 pixels from its nearest edges: the first
    // texture shows at the right, the second at the left. Exchanged textures or a flipped picture
    // would fail.
    EXPECT_EQ(image.GetPixel(125, 25), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(image.GetPixel(25, 125), engine::Color(0, 0, 1, 1));
}

// The good texture comes first, so the second argument has to be checked too, and before any
// picture is written.
TEST_F(BakeMeshTest, AMissingTextureIsNamed) {
    const std::string missing = folder_ + "/nothing.png";
    auto run = Bake(Texture("red.png", {1, 0, 0, 1}), missing);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("there is no texture file '" + missing + "'"), std::string::npos)
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/data/savepng.png"));
}

TEST_F(BakeMeshTest, ATextureThatIsNoPictureIsNamedWithTheReason) {
    const std::string text = folder_ + "/notes.png";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // program starts.
    std::ofstream(text) << "not a picture";
    auto run = Bake(text, Texture("blue.png", {0, 0, 1, 1}));
    EXPECT_EQ(run.exitCode, 2);
    // Only the wording up to the colon is fixed; the reason after it may vary.
    EXPECT_NE(run.output.find("cannot read the texture '" + text + "' as a PNG picture: "),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/data/savepng.png"));
}

// The path exists, so a plain existence check would let it through; it has to get the same answer
// as a missing file.
TEST_F(BakeMeshTest, AFolderGivenAsATextureIsNoFile) {
    auto run = Bake(folder_, Texture("blue.png", {0, 0, 1, 1}));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("there is no texture file '" + folder_ + "'"), std::string::npos)
        << run.output;
}

}  // namespace
