// The play screen's two buttons: small and quiet in the top left, out of the half that jumps,
// and the room cells they cover as the levels' checks read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/scene/interface_objects.h"
#include "hero/player.h"
#include "level/level_file.h"
#include "support/file_text.h"
#include "ui/interface_fixture.h"

namespace {

using glimmer::Player;

class PlayButtonsTest : public testing_support::InterfaceTest {
  protected:
    engine::ui::UiRect CanvasRect(const std::string& name) {
        const engine::ui::UiFrame f = engine::ui::UiFrame::Of(Object(name));
        const engine::Vector2 a = f.ToCanvas({f.rect.x, f.rect.y});
        const engine::Vector2 b = f.ToCanvas({f.rect.x + f.rect.width, f.rect.y + f.rect.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
};

TEST_F(PlayButtonsTest, BothStandSmallInTheTopLeftAndCoverTheCellsTheySay) {
    Launch(1);
    const auto cells = glimmer::PlayButtonCells();
    ASSERT_EQ(cells.size(), 2u);
    const char* names[] = {"MenuButton", "CornerButton"};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_TRUE(Shown(names[i]));
        const engine::ui::UiRect r = CanvasRect(names[i]);
        EXPECT_LT(r.x + r.width, 960) << "in the left half, which does not jump";
        EXPECT_LE(r.width * r.height, 160 * 80) << "icon-sized";
        // A cell is 60 canvas units; the rectangle lies within the cells given, touching each.
        EXPECT_EQ(cells[i].firstColumn, static_cast<int>(r.x / 60));
        EXPECT_EQ(cells[i].lastColumn, static_cast<int>(std::ceil((r.x + r.width) / 60)) - 1);
        EXPECT_EQ(cells[i].firstRow, static_cast<int>(r.y / 60));
        EXPECT_EQ(cells[i].lastRow, static_cast<int>(std::ceil((r.y + r.height) / 60)) - 1);
        EXPECT_LE(cells[i].lastColumn, 4);
        EXPECT_LE(cells[i].lastRow, 1);
    }
}

TEST_F(PlayButtonsTest, TheyAreFaintUntilPressed) {
    Launch(1);
    auto* face = Object("CornerButton").GetComponent<engine::ui::Image>();
    EXPECT_LT(face->color().a, 0.4f);
    const engine::Vector2 at = CentreOf("MenuButton");
    const engine::Vector2 screen{at.x, 1080 - at.y};
    auto* menuFace = Object("MenuButton").GetComponent<engine::ui::Image>();
    engine().input().Queue(engine::InputEvent::OfTouch(
        engine::InputEvent::Kind::TouchDown, {engine::PointerId::kScriptDevice, 7}, screen));
    StepFrame();
    EXPECT_GT(menuFace->color().a, 0.9f);
    engine().input().Queue(engine::InputEvent::OfTouch(
        engine::InputEvent::Kind::TouchCancel, {engine::PointerId::kScriptDevice, 7}, screen));
    StepFrame();
}

// A hero who wakes under a button, or a beloved who stands there, is hidden by it and cannot be
// reached by a finger that means the room.
TEST(PlayButtonCellsTest, NoLevelWakesTheHeroOrPutsTheBelovedUnderAButton) {
    using glimmer::LevelFile;
    const auto covered = glimmer::PlayButtonCells();
    ASSERT_FALSE(covered.empty());
    const std::filesystem::path levels =
        std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets/Levels";
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(levels)) {
        if (entry.path().extension() != ".txt") continue;
        const std::string name = entry.path().filename().string();
        std::string error;
        auto level = LevelFile::Parse(testing_support::ReadText(entry.path()), name, error);
        ASSERT_TRUE(level) << error;
        ++read;
        for (const glimmer::RoomCellRect& rect : covered) {
            for (int row = rect.firstRow; row <= rect.lastRow; ++row) {
                for (int column = rect.firstColumn; column <= rect.lastColumn; ++column) {
                    // The buttons count rows from the top, the level file from the bottom.
                    const LevelFile::Cell cell = level->At(column, LevelFile::kHeight - 1 - row);
                    EXPECT_NE(cell, LevelFile::Cell::Spawn)
                        << name << ": the hero wakes under a button at column " << column
                        << ", row " << row << " from the top";
                    EXPECT_NE(cell, LevelFile::Cell::Beloved)
                        << name << ": the beloved stands under a button at column " << column
                        << ", row " << row << " from the top";
                }
            }
        }
    }
    EXPECT_GT(read, 0) << "no level read from " << levels;
}

// A tap on "下一次" gives up this life and is no jump.
TEST_F(PlayButtonsTest, GivingUpALifeByTouchIsNeverAJump) {
    Launch(1);
    StepFrames(5);
    bool jumped = false, died = false;
    const engine::Vector2 at = CentreOf("CornerButton");
    const engine::Vector2 screen{at.x, 1080 - at.y};
    engine().input().Queue(engine::InputEvent::OfTouch(
        engine::InputEvent::Kind::TouchDown, {engine::PointerId::kScriptDevice, 7}, screen));
    for (int i = 0; i < 3; ++i) {
        StepFrame();
        jumped = jumped || player()._JumpState() == Player::JumpState::jumping;
    }
    engine().input().Queue(engine::InputEvent::OfTouch(
        engine::InputEvent::Kind::TouchUp, {engine::PointerId::kScriptDevice, 7}, screen));
    for (int i = 0; i < 10; ++i) {
        StepFrame();
        jumped = jumped || player()._JumpState() == Player::JumpState::jumping;
        died = died || player().self_state == Player::PlayerState::die;
    }
    EXPECT_TRUE(died);
    EXPECT_FALSE(jumped);
}

}  // namespace
