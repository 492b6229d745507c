// The mesh baker: its two-quad mesh, the picture of the bounds at 100 pixels a unit with each
// texture where its quad lies, the "_V4" of each quad, and the file written whole each run.
#include "tools/creat_save_mesh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/data_directory.h"
#include "engine/platform/image_files.h"
#include "engine/render/render.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/temp_save_folder.h"

using glimmer::BakeTexture;
using glimmer::CreatSaveMesh;
using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kBlue{0, 0, 1, 1};
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};

BakeTexture Plain(const char* name, engine::Color color) {
    return {name, std::make_shared<engine::Image>(8, 8, color)};
}

// Four quarters: red top-left, green top-right, blue bottom-left, white bottom-right.
BakeTexture Quarters(const char* name) {
    auto image = std::make_shared<engine::Image>(2, 2);
    image->SetPixel(0, 0, kRed);
    image->SetPixel(1, 0, kGreen);
    image->SetPixel(0, 1, kBlue);
    image->SetPixel(1, 1, kWhite);
    return {name, image};
}

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CreatSaveMeshTest : public testing_support::EngineTest {
  protected:
    // Places the tool and runs its first frame.
    CreatSaveMesh& Run(BakeTexture first, BakeTexture second) {
        engine::GameObject& go = scene().CreateObject("Baker");
        go.AddComponent<engine::MeshFilter>();
        go.AddComponent<engine::MeshRenderer>();
        auto& tool = go.AddComponent<CreatSaveMesh>();
        tool.sp1 = std::move(first);
        tool.sp2 = std::move(second);
        tool.rendermat = std::make_shared<engine::Material>("rendermat");
        StepFrame();
        return tool;
    }
    engine::Image Picture() {
        engine::Image image;
        std::string error;
        EXPECT_TRUE(engine::LoadPng(path(), image, error)) << error;
        return image;
    }
    std::string path() const { return data.path() + "/savepng.png"; }

    testing_support::TempSaveFolder data;
};

TEST_F(CreatSaveMeshTest, BuildsTwoOverlappingQuadsEachWithItsTexture) {
    BakeTexture a = Plain("a", kRed), b = Plain("b", kBlue);
    CreatSaveMesh& tool = Run(a, b);
    ASSERT_TRUE(tool.mf && tool.mf->mesh);
    const engine::Mesh& mesh = *tool.mf->mesh;
    EXPECT_THAT(mesh.vertices(),
                ElementsAre(engine::Vector3(-0.5f, 0.5f), engine::Vector3(0.5f, 0.5f),
                            engine::Vector3(0.5f, -0.5f), engine::Vector3(-0.5f, -0.5f),
                            engine::Vector3(-1, 0), engine::Vector3(0, 0), engine::Vector3(0, -1),
                            engine::Vector3(-1, -1)));
    ASSERT_EQ(mesh.uv().size(), 8u);
    for (size_t quad = 0; quad < 2; ++quad) {
        EXPECT_EQ(mesh.uv()[4 * quad], engine::Vector2(0, 1));
        EXPECT_EQ(mesh.uv()[4 * quad + 1], engine::Vector2(1, 1));
        EXPECT_EQ(mesh.uv()[4 * quad + 2], engine::Vector2(1, 0));
        EXPECT_EQ(mesh.uv()[4 * quad + 3], engine::Vector2(0, 0));
    }
    ASSERT_EQ(mesh.subMeshCount(), 2);
    EXPECT_THAT(mesh.GetTriangles(0), ElementsAre(0, 1, 3, 2, 3, 1));
    EXPECT_THAT(mesh.GetTriangles(1), ElementsAre(4, 5, 7, 6, 7, 5));
    EXPECT_EQ(mesh.bounds().min, engine::Vector3(-1, -1, 0));
    EXPECT_EQ(mesh.bounds().max, engine::Vector3(0.5f, 0.5f, 0));
    ASSERT_EQ(tool.mr->sharedMaterials().size(), 2u);
    EXPECT_EQ(tool.mr->sharedMaterials()[0]->mainTexture, a.image);
    EXPECT_EQ(tool.mr->sharedMaterials()[1]->mainTexture, b.image);
}

TEST_F(CreatSaveMeshTest, LogsEachQuadsV4AndThePath) {
    testing_support::LogCapture log;
    Run(Plain("first", kRed), Plain("second", kBlue));
    EXPECT_THAT(log.Infos(),
                ElementsAre("w 1 h 1", "ox 0.5 oy 0.5", "first _V4 (1.5, 1.5, -0.5, -0.5)",
                            "w 1 h 1", "ox 0 oy 0", "second _V4 (1.5, 1.5, 0, 0)", path()));
}

TEST_F(CreatSaveMeshTest, ThePictureIsTheBoundsAtOneHundredPixelsAUnitInOnePng) {
    CreatSaveMesh& tool = Run(Plain("a", kRed), Plain("b", kBlue));
    EXPECT_EQ(tool.savedPath(), path());
    engine::Image picture = Picture();
    EXPECT_EQ(picture.width, 150);
    EXPECT_EQ(picture.height, 150);
    // One image: the signature first, the one end chunk last.
    std::vector<uint8_t> bytes = FileBytes(path());
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    ASSERT_GT(bytes.size(), 20u);
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.find("IEND"), bytes.size() - 8);
}

TEST_F(CreatSaveMeshTest, EachQuadsTextureLiesWhereTheQuadLies) {
    Run(Plain("a", kRed), Plain("b", kBlue));
    engine::Image picture = Picture();
    // Pixels from the top-left; the bounds run from (-1, -1) to (0.5, 0.5).
    struct Spot {
        int x, y;
        engine::Color color;
    };
    const Spot spots[] = {
        {125, 25, kRed},  // the first quad alone (upper right)
        {60, 10, kRed},
        {145, 95, kRed},   // near its corners
        {25, 125, kBlue},  // the second quad alone (lower left)
        {5, 145, kBlue},
        {95, 55, kBlue},                   // near its corners
        {75, 75, kBlue},                   // both: the second is drawn last
        {25, 25, engine::Color::Clear()},  // neither
        {125, 125, engine::Color::Clear()},
    };
    for (const Spot& s : spots) {
        EXPECT_EQ(picture.GetPixel(s.x, s.y), s.color) << s.x << "," << s.y;
    }
}

TEST_F(CreatSaveMeshTest, EachTextureKeepsItsWayUp) {
    Run(Quarters("a"), Quarters("b"));
    engine::Image picture = Picture();
    // The first quad's quarters, but its lower-left one, which the second quad covers.
    EXPECT_EQ(picture.GetPixel(75, 25), kRed);
    EXPECT_EQ(picture.GetPixel(125, 25), kGreen);
    EXPECT_EQ(picture.GetPixel(125, 75), kWhite);
    // The second quad's four.
    EXPECT_EQ(picture.GetPixel(25, 75), kRed);
    EXPECT_EQ(picture.GetPixel(75, 75), kGreen);
    EXPECT_EQ(picture.GetPixel(25, 125), kBlue);
    EXPECT_EQ(picture.GetPixel(75, 125), kWhite);
}

TEST_F(CreatSaveMeshTest, ASecondRunLeavesOnlyItsOwnPicture) {
    // Far longer than any picture of the tool's: whatever is left of it would show.
    std::ofstream(path(), std::ios::binary) << std::string(200000, 'x');
    Run(Plain("a", kRed), Plain("b", kBlue));
    Run(Plain("c", kGreen), Plain("d", kWhite));
    engine::Image picture = Picture();
    EXPECT_EQ(picture.GetPixel(125, 25), kGreen);
    EXPECT_EQ(picture.GetPixel(25, 125), kWhite);
    std::vector<uint8_t> bytes = FileBytes(path());
    EXPECT_LT(bytes.size(), 200000u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("IEND"), bytes.size() - 8);
}

TEST_F(CreatSaveMeshTest, NoDataFolderIsAnErrorNotACrash) {
    // A folder cannot be made under a plain file.
    const std::string file = data.path() + "/plain";
    std::ofstream(file) << "x";
    engine::DataDirectory::SetOverride(file + "/data");
    testing_support::LogCapture log;
    CreatSaveMesh& tool = Run(Plain("a", kRed), Plain("b", kBlue));
    EXPECT_TRUE(tool.savedPath().empty());
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_FALSE(std::filesystem::exists(file + "/data/savepng.png"));
}

TEST(DrawTiledTest, MapsTheUnitSquareThroughV4AndLeavesTheRest) {
    engine::Image target(4, 4, kBlue);
    engine::Material mat;
    mat.mainTexture = std::make_shared<engine::Image>(1, 1, kRed);
    // The texture on the right half of the target only: s = 2 t - 1 in x, s = t in y.
    mat.SetVector("_V4", {2, 1, -1, 0});
    CreatSaveMesh::DrawTiled(mat, target);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(target.GetPixel(x, y), x < 2 ? kBlue : kRed) << x << "," << y;
        }
    }
}

TEST(DrawTiledTest, ASampleOnTheSquaresNearEdgesIsInsideAndOnItsFarEdgesOutside) {
    // Pixel centres at t = 0.25 and 0.75: s = 2 t - 0.5 gives exactly 0 and exactly 1.
    engine::Image target(2, 2, kBlue);
    engine::Material mat;
    mat.mainTexture = std::make_shared<engine::Image>(1, 1, kRed);
    mat.SetVector("_V4", {2, 2, -0.5f, -0.5f});
    CreatSaveMesh::DrawTiled(mat, target);
    // Row 1 is the bottom (t.y = 0.25, s.y = 0); column 0 has s.x = 0.
    EXPECT_EQ(target.GetPixel(0, 1), kRed);
    EXPECT_EQ(target.GetPixel(1, 1), kBlue);
    EXPECT_EQ(target.GetPixel(0, 0), kBlue);
}

TEST(DrawTiledTest, HalfTransparentTexturesBlendOverTheTarget) {
    engine::Image target(2, 2, engine::Color::Clear());
    engine::Material mat;
    mat.mainTexture = std::make_shared<engine::Image>(1, 1, engine::Color{1, 0, 0, 0.5f});
    mat.SetVector("_V4", {1, 1, 0, 0});
    CreatSaveMesh::DrawTiled(mat, target);
    const uint8_t* p = target.PixelAt(0, 0);
    EXPECT_EQ(p[0], 255);  // over nothing the colour stays whole
    EXPECT_NEAR(p[3], 128, 1);
}

}  // namespace
