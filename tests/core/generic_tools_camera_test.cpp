/*
 * Checks the camera and picture helpers of GenericTools. The camera test compares view extents
 * with hand-worked numbers; the picture test writes a PNG to a temporary folder, reads it back as
 * a sprite, then asks for one that does not exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "core/generic_tools.h"
#include "engine/base/image.h"
#include "engine/platform/image_files.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "support/log_capture.h"

using glimmer::GenericTools;

namespace {

TEST(GenericToolsCameraTest, ExtentsOfTheRoomCamera) {
    engine::Camera room;
    room.Frame({32, 18});
    EXPECT_FLOAT_EQ(GenericTools::HalfWidth(room), 16);
    // A view of 32 by 18 has half extents 16 and 9. RightUp gives these with z 0, FullScreen gives
    // the whole size with z 1.
    EXPECT_EQ(GenericTools::RightUp(room), engine::Vector3(16, 9, 0));
    EXPECT_EQ(GenericTools::FullScreen(room), engine::Vector3(32, 18, 1));
    engine::Camera square{{0, 0}, 2, 1};
    EXPECT_EQ(GenericTools::FullScreen(square), engine::Vector3(4, 4, 1));
}

TEST(GenericToolsCameraTest, ReadSpriteTakesTheWholePictureAndSaysWhenItIsMissing) {
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "glimmer-read-sprite";
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(engine::SavePng((dir / "moon.png").string(),
                                engine::Image(40, 20, engine::Color::White()), error))
        << error;

    testing_support::LogCapture log;
    // The path has no extension although the file is moon.png: ReadSprite adds it, while its log
    // line and its error quote the path as given.
    engine::Sprite sprite = GenericTools::ReadSprite((dir / "moon").string());
    ASSERT_TRUE(sprite.valid());
    EXPECT_EQ(sprite.rect.width, 40);
    EXPECT_EQ(sprite.rect.height, 20);
    EXPECT_EQ(sprite.pivot, engine::Vector2(0.5f, 0.5f));
    EXPECT_TRUE(log.Contains("read success " + (dir / "moon").string()));

    try {
        GenericTools::ReadSprite((dir / "sun").string());
        // Reached only if nothing was thrown. FAIL records the failure and returns; it does not
        // throw, so the catch below cannot swallow it.
        FAIL() << "a missing picture must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "read file no path:" + (dir / "sun").string());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
