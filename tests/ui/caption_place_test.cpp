// Where a caption stands over the room: the highest band of rows with nothing under its words.
#include "ui/caption_place.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using glimmer::CaptionBand;
using glimmer::CaptionTopRow;
using glimmer::RoomMarks;

struct Cell {
    int row, column;
};

RoomMarks With(const std::vector<Cell>& cells) {
    RoomMarks marks{};
    for (const Cell& c : cells)
        marks[static_cast<size_t>(c.row)].set(static_cast<size_t>(c.column));
    return marks;
}

TEST(CaptionPlaceTest, TheHighestBandWithNothingUnderTheWordsElseTheLeastHidden) {
    const CaptionBand band{10, 21, 4, 7, 14};
    struct Case {
        const char* name;
        std::vector<Cell> marked;
        int top;
    };
    std::vector<Cell> everyRow;
    for (int r = 0; r < 18; ++r) everyRow.push_back({r, 15});
    std::vector<Cell> busy = everyRow;  // and a pillar in the upper rows
    for (int r = 7; r <= 12; ++r) busy.push_back({r, 12});
    const Case cases[] = {
        {"an empty room", {}, 7},
        {"marks beside the words do not count", {{7, 9}, {8, 22}, {9, 0}}, 7},
        {"stone under the first band", {{8, 12}}, 9},
        {"a ledge low down", {{13, 20}}, 7},
        {"the last band free", {{7, 15}, {10, 15}, {13, 15}}, 14},
        {"nothing free: the fewest hidden, the higher of equals", everyRow, 7},
        {"nothing free: fewer lower down", busy, 13},
        {"above the highest row does not count", {{6, 15}, {0, 15}}, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CaptionTopRow(With(c.marked), band), c.top) << c.name;
    }
}

TEST(CaptionPlaceTest, ColumnsAndRowsOutsideTheRoomAreHeldToIt) {
    RoomMarks full{};
    for (auto& row : full) row.set();
    full[14].reset();
    full[15].reset();
    // Wider than the room and reaching past its foot: still the band that hides the least.
    EXPECT_EQ(CaptionTopRow(full, {-5, 40, 2, 0, 17}), 14);
    EXPECT_EQ(CaptionTopRow(RoomMarks{}, {3, 1, 4, 5, 5}), 5);
    // The room's last column and first row count like any other.
    RoomMarks edge{};
    for (int r = 0; r < 14; ++r) edge[static_cast<size_t>(r)].set(31);
    EXPECT_EQ(CaptionTopRow(edge, {20, 40, 4, 0, 14}), 14);
    EXPECT_EQ(CaptionTopRow(With({{0, 15}}), {10, 20, 3, 0, 2}), 1);
}

}  // namespace
