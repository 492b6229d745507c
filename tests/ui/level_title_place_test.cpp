// The level's caption over the real game scene: it stands where the room is empty under its
// words, and below the arrival caption at its largest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "interface_fixture.h"
#include "level/level_map.h"
#include "level/room_marks.h"
#include "support/spoken_language.h"

namespace {

class LevelTitlePlaceTest : public testing_support::InterfaceTest {
  protected:
    // The flat room with a ledge on the given rows (top first), across the middle columns
    // unless told.
    static std::string RoomWithLedge(int firstRow, int lastRow, int firstColumn = 8,
                                     int lastColumn = 23) {
        std::string rows;
        for (int r = 0; r < 15; ++r) {
            std::string row = "#" + std::string(30, '.') + "#";
            if (r >= firstRow && r <= lastRow) {
                for (int c = firstColumn; c <= lastColumn; ++c) row[static_cast<size_t>(c)] = '#';
            }
            rows += row + "\n";
        }
        std::string walk = "#" + std::string(30, '.') + "#";
        walk[3] = 'S';
        walk[28] = 'Y';
        rows += walk + "\n" + std::string(32, '#') + "\n" + std::string(32, '#') + "\n";
        return rows;
    }
    void WriteTitled(int index, const std::string& rows) {
        std::ofstream(assets.File("Levels/" + std::to_string(index) + ".txt"))
            << "title: 雨夜\ntitle.en: Rainy Night\nhint: 向右走，走到她身边。\n"
            << "hint.en: Walk right, all the way to her.\n"
            << rows;
    }
    // The caption's top on the canvas, in rows of the room.
    float CaptionRow() { return Object("LevelTitle").transform().localPosition().y / 60; }
};

TEST_F(LevelTitlePlaceTest, TheMarksAreTheRoomAsTheScreenShowsIt) {
    WriteLevel(1, testing_support::FlatLevel({10}));
    Launch(1);
    const glimmer::RoomMarks marks =
        glimmer::MarkedCells(*FindEvenInactive("Level")->GetComponent<glimmer::LevelMap>());
    EXPECT_TRUE(marks[17].all());  // the floor, at the foot of the screen
    EXPECT_TRUE(marks[16].all());
    EXPECT_TRUE(marks[15][3]);   // the hero's start
    EXPECT_TRUE(marks[15][28]);  // the beloved
    EXPECT_TRUE(marks[15][10]);  // a spike
    EXPECT_FALSE(marks[15][11]);
    for (int r = 0; r < 15; ++r) {
        EXPECT_TRUE(marks[static_cast<size_t>(r)][0]) << r;  // the walls
        EXPECT_TRUE(marks[static_cast<size_t>(r)][31]) << r;
        EXPECT_EQ(marks[static_cast<size_t>(r)].count(), 2u) << r;
    }
}

TEST_F(LevelTitlePlaceTest, TheCaptionStandsWhereTheRoomIsEmptyBelowTheArrival) {
    struct Case {
        int ledgeFrom, ledgeTo;
        float row;
    };
    // The arrival caption reaches down to 380 on the canvas at its largest: row 7 is the first
    // below it. A ledge across rows 7 to 9 sends the caption below it.
    for (const Case& c : {Case{-1, -1, 7}, Case{7, 9, 10}, Case{9, 10, 11}, Case{3, 5, 7}}) {
        SCOPED_TRACE(c.ledgeFrom);
        WriteTitled(1, RoomWithLedge(c.ledgeFrom, c.ledgeTo));
        glimmer::SaveData::Data().levelIndex = 1;
        ASSERT_TRUE(glimmer::SaveData::Save());
        ContinueFromMenu();
        EXPECT_FLOAT_EQ(CaptionRow(), c.row);
        const engine::ui::UiFrame arrival = engine::ui::UiFrame::Of(Object("Caption"));
        EXPECT_GE(CaptionRow() * 60, arrival.ToCanvas({0, arrival.rect.y}).y + 2 * 90);
    }
}

// English letters are far narrower than Chinese characters: the caption is measured as laid
// out, so a ledge off to the side of its words leaves it where it would stand in Chinese.
TEST_F(LevelTitlePlaceTest, EnglishWordsAreMeasuredAsTheyAreDrawn) {
    for (glimmer::Language language : glimmer::kLanguages) {
        SCOPED_TRACE(std::string(glimmer::Languages::Code(language)));
        testing_support::SpokenLanguage speaking(language);
        WriteTitled(1, RoomWithLedge(7, 9, 1, 6));
        glimmer::SaveData::Data().levelIndex = 1;
        ASSERT_TRUE(glimmer::SaveData::Save());
        ContinueFromMenu();
        EXPECT_FLOAT_EQ(CaptionRow(), 7);
    }
}

}  // namespace
