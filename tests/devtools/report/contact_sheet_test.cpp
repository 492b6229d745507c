// The contact sheet: each room's picture where its place says, its number in the strip above.
#include "devtools/report/contact_sheet.h"

#include <gtest/gtest.h>

#include <vector>

#include "devtools/report/picture.h"

namespace {

using engine::Color;
using engine::Image;
using glimmer::report::LayOutSheet;
using glimmer::report::PlaceOnSheet;
using glimmer::report::Thumbnail;

// Five rooms in three columns fill one row and leave two for the next, so index 2 gives the
// sheet's width and index 4 its height.
TEST(LevelReportSheet, RoomsGoInRowsWithTheirNumbersAbove) {
    std::vector<Thumbnail> rooms;
    for (int i = 0; i < 5; ++i) {
        const float shade = 0.2f + 0.15f * static_cast<float>(i);
        // Each room has its own red, from 0.2 for the first to 0.8 for the last, so a picture in
        // the wrong place shows. Alpha is a half, yet the red must arrive unchanged and the sheet
        // opaque.
        rooms.push_back({10 + i, Image(30, 20, {shade, 0.1f, 0.5f, 0.5f})});
    }
    Image sheet = LayOutSheet(rooms, 3);
    ASSERT_FALSE(sheet.empty());
    auto last = PlaceOnSheet(4, 3, 30, 20);
    EXPECT_EQ(sheet.width, PlaceOnSheet(2, 3, 30, 20).x + 30 + 6) << "three across";
    EXPECT_EQ(sheet.height, last.y + 20 + 6) << "two rows";
    for (int i = 0; i < 5; ++i) {
        auto at = PlaceOnSheet(i, 3, 30, 20);
        const uint8_t* corner = sheet.PixelAt(at.x, at.y);
        const uint8_t* far = sheet.PixelAt(at.x + 29, at.y + 19);
        const uint8_t want = Color::ToByte(0.2f + 0.15f * static_cast<float>(i));
        EXPECT_EQ(corner[0], want) << "room " << i;
        EXPECT_EQ(far[0], want) << "room " << i;
        EXPECT_EQ(corner[3], 255) << "the sheet is opaque";
        // The strip above holds the number's bright blocks; the room's own pixels never are.
        int bright = 0;
        // Digits five blocks high take 15 rows at scale 3, and 6 more lie between them and the
        // picture: 21 in all.
        for (int y = at.y - 21; y < at.y; ++y) {
            for (int x = at.x; x < at.x + 30; ++x) bright += sheet.PixelAt(x, y)[1] > 200;
        }
        // One block at scale 3 is 9 pixels, so this asks for more than four blocks.
        EXPECT_GT(bright, 9 * 4) << "room " << i << " has no number";
    }
    EXPECT_TRUE(LayOutSheet({}, 3).empty());
}

// Bright pixels in the strip above a room, right of where its number ends.
int BrightAfterTheNumber(const Image& sheet, int i, int columns, int width, int height) {
    auto at = PlaceOnSheet(i, columns, width, height);
    int bright = 0;
    for (int y = at.y - 21; y < at.y; ++y) {
        // This holds only for rooms numbered 10 + i: two digits at scale 3 are 21 wide, so a
        // 40-wide room has columns 21 to 39 counted.
        for (int x = at.x + glimmer::report::NumberWidth(10 + i, 3); x < at.x + width; ++x)
            bright += sheet.PixelAt(x, y)[1] > 200;
    }
    return bright;
}

TEST(LevelReportSheet, ADarkRoomIsMarkedBesideItsNumberAndOnlyIt) {
    std::vector<Thumbnail> rooms;
    // All three pictures are equally dark, so the mark has to come from the flag and not from the
    // pixels.
    for (int i = 0; i < 3; ++i)
        rooms.push_back({10 + i, Image(40, 20, {0.1f, 0.1f, 0.1f, 1}), i == 1});
    Image sheet = LayOutSheet(rooms, 3);
    ASSERT_FALSE(sheet.empty());
    EXPECT_EQ(BrightAfterTheNumber(sheet, 0, 3, 40, 20), 0);
    EXPECT_GT(BrightAfterTheNumber(sheet, 1, 3, 40, 20), 12) << "the dark room has no mark";
    EXPECT_EQ(BrightAfterTheNumber(sheet, 2, 3, 40, 20), 0);
    // A hollow square: its middle is the sheet's.
    auto at = PlaceOnSheet(1, 3, 40, 20);
    const int side = glimmer::report::NumberHeight(3);
    // With a number 21 wide and a side of 15, this is 34 right of the picture's left edge and 14
    // above its top.
    const uint8_t* middle = sheet.PixelAt(at.x + glimmer::report::NumberWidth(11, 3) + 6 + side / 2,
                                          at.y - 6 - side + side / 2);
    EXPECT_LT(middle[1], 40);
}

TEST(LevelReportSheet, NoColumnsGiveNoSheet) {
    // There is a room to show, so the empty sheet comes from the column count alone.
    const std::vector<Thumbnail> one{{1, Image(4, 4, {0.5f, 0.5f, 0.5f, 1})}};
    EXPECT_TRUE(LayOutSheet(one, 0).empty());
}

}  // namespace
