// The rooms must not repeat one another: how much stone two rooms share, over the cells inside
// the outer ring, as intersection over union; and every chapter has rooms drawn for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "level/level_file.h"
#include "level/story.h"
#include "support/file_text.h"

namespace {

using glimmer::LevelFile;

// No two rooms share more than this much of their stone...
constexpr double kMostSharedByAPair = 0.65;
// ...and on average over every pair at most this (the rooms drawn by hand alone came to about
// that before any was generated).
constexpr double kMostSharedOnAverage = 0.15;

using Stone = std::set<std::pair<int, int>>;

Stone InnerStone(const LevelFile& level) {
    Stone stone;
    for (int r = 1; r < LevelFile::kHeight - 1; ++r) {
        for (int c = 1; c < LevelFile::kWidth - 1; ++c) {
            if (level.At(c, r) == LevelFile::Cell::Ground) stone.insert({c, r});
        }
    }
    return stone;
}

double Shared(const Stone& a, const Stone& b) {
    size_t both = 0;
    for (const auto& cell : a) both += b.count(cell);
    const size_t either = a.size() + b.size() - both;
    return either == 0 ? 1.0 : static_cast<double>(both) / static_cast<double>(either);
}

std::map<int, LevelFile> TheLevels() {
    std::map<int, LevelFile> levels;
    const auto folder = std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets/Levels";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".txt") continue;
        std::string error;
        auto level = LevelFile::Parse(testing_support::ReadText(entry.path()),
                                      entry.path().filename().string(), error);
        EXPECT_TRUE(level) << error;
        if (level) levels.emplace(std::stoi(entry.path().stem()), std::move(*level));
    }
    return levels;
}

TEST(SharedStone, CountsTheCellsBothRoomsHaveOverTheCellsEitherHas) {
    const Stone a{{1, 1}, {2, 1}, {3, 1}};
    const Stone b{{2, 1}, {3, 1}, {4, 1}, {5, 1}};
    EXPECT_DOUBLE_EQ(Shared(a, b), 2.0 / 5.0);
    EXPECT_DOUBLE_EQ(Shared(a, a), 1.0);
    EXPECT_DOUBLE_EQ(Shared(a, Stone{{9, 9}}), 0.0);
    EXPECT_DOUBLE_EQ(Shared({}, {}), 1.0) << "two empty rooms are the same room";

    // The outer ring is left out: two rooms of bare walls share nothing inside them.
    std::string text = "title: t\n\n";
    for (int r = 0; r < 18; ++r) {
        std::string row = r == 17 ? std::string(32, '#') : "#" + std::string(30, '.') + "#";
        if (r == 16) row[1] = 'S', row[30] = 'Y';
        text += row + "\n";
    }
    std::string error;
    auto bare = LevelFile::Parse(text, "bare.txt", error);
    ASSERT_TRUE(bare) << error;
    EXPECT_TRUE(InnerStone(*bare).empty());
}

TEST(RoomShapes, NoTwoRoomsShareMuchOfTheirStone) {
    const auto levels = TheLevels();
    ASSERT_GT(levels.size(), 1u);
    std::map<int, Stone> stone;
    for (const auto& [index, level] : levels) stone[index] = InnerStone(level);
    double sum = 0;
    size_t pairs = 0;
    for (auto a = stone.begin(); a != stone.end(); ++a) {
        for (auto b = std::next(a); b != stone.end(); ++b) {
            const double shared = Shared(a->second, b->second);
            EXPECT_LE(shared, kMostSharedByAPair)
                << "levels " << a->first << " and " << b->first << " are one shape";
            sum += shared;
            ++pairs;
        }
    }
    EXPECT_LE(sum / static_cast<double>(pairs), kMostSharedOnAverage);
}

// A room the generator made says so in its "made" line, one it sketched and a hand then
// changed in its "from" line; the others were drawn. A chapter runs from the level after one
// narration to the next.
TEST(RoomShapes, EveryChapterHasAtLeastFourRoomsDrawnForIt) {
    const auto levels = TheLevels();
    const auto& beats = glimmer::kNarrationLevels;
    for (size_t i = 0; i + 1 < beats.size(); ++i) {
        int drawn = 0, rooms = 0;
        for (int index = beats[i] + 1; index <= beats[i + 1]; ++index) {
            auto level = levels.find(index);
            if (level == levels.end()) continue;
            ++rooms;
            const auto& header = level->second.header;
            drawn += header.count("made") == 0 && header.count("from") == 0;
        }
        EXPECT_GE(drawn, std::min(4, rooms))
            << "the chapter of levels " << beats[i] + 1 << " to " << beats[i + 1];
    }
}

}  // namespace
