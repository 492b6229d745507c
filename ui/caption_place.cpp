/*
 * Tries each allowed starting row from the top down, counts the marked cells the band would cover,
 * and stops early at the first count of zero.
 */
#include "ui/caption_place.h"

#include <algorithm>

namespace glimmer {

int CaptionTopRow(const RoomMarks& marks, const CaptionBand& band) {
    const int lastRow = GameConfig::mapHeight - 1, lastColumn = GameConfig::mapWidth - 1;
    const int c0 = std::clamp(band.firstColumn, 0, lastColumn);
    const int c1 = std::clamp(band.lastColumn, c0, lastColumn);
    int best = band.highestRow, fewest = -1;
    for (int top = band.highestRow; top <= band.lowestRow; ++top) {
        int hidden = 0;
        // Rows off the grid count as nothing hidden: 3 rows starting at -1 count rows 0 and 1
        // only.
        for (int r = std::max(top, 0); r < top + band.rows && r <= lastRow; ++r) {
            for (int c = c0; c <= c1; ++c)
                hidden += marks[static_cast<size_t>(r)][static_cast<size_t>(c)];
        }
        if (fewest < 0 || hidden < fewest) {
            fewest = hidden;
            best = top;
        }
        if (hidden == 0) break;
    }
    return best;
}

}  // namespace glimmer
