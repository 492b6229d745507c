// Where over the room a caption may stand: the band of whole rows, among those allowed, that
// hides the fewest marked cells of the room under the caption's width (none, where it can).
#pragma once

#include "level/room_marks.h"

namespace glimmer {

struct CaptionBand {
    int firstColumn, lastColumn;  // the columns the caption's words cover
    int rows;                     // how many rows it takes
    int highestRow, lowestRow;    // the first rows it may start on, top first
};

// The row the caption starts on: the highest band with nothing under it, else the one with the
// fewest cells under it (the higher of equals).
int CaptionTopRow(const RoomMarks& marks, const CaptionBand& band);

}  // namespace glimmer
