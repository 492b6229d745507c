// The rules the difficulty curve keeps: it rises from chapter to chapter and breathes, calmer
// after each narration and at every fifth room; and the scores the report keeps to check it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devtools/report/level_figures.h"
#include "level/story.h"
#include "support/file_text.h"

namespace {

using glimmer::report::CurveBreak;
using glimmer::report::CurveBreaks;
using glimmer::report::LevelScore;

// Twelve rooms in three chapters (1, 6 and 11 first), calm where the curve breathes: 5, 6, 10
// and 11.
std::vector<LevelScore> Breathing() {
    const double scores[] = {2, 3, 3, 4, 2, 2, 6, 7, 7, 4, 4, 9};
    std::vector<LevelScore> out;
    for (int i = 0; i < 12; ++i) out.push_back({i + 1, scores[i], true});
    return out;
}

std::string Broken(const std::vector<LevelScore>& levels) {
    const int chapters[] = {1, 6, 11};
    std::string out;
    for (const CurveBreak& b : CurveBreaks(levels, chapters))
        out += std::to_string(b.level) + " " + b.rule + "\n";
    return out;
}

TEST(CurveShapeTest, NamesTheRoomsThatBreakTheCurvesShape) {
    struct Case {
        const char* name;
        int level;
        double score;
        std::string says;  // empty: the curve keeps its shape
    };
    const Case cases[] = {
        {"as it is", 1, 2, ""},
        {"a fifth room as hard as its neighbours", 5, 3.2,
         "5 a fifth room: 3.2, not under 80% of the 3.8 around it\n"},
        {"a fifth room just calm enough", 5, 3.0, ""},
        {"the room after a narration as hard as the ones before it", 6, 2.7,
         "6 after a narration: 2.7, not under 80% of the 3.0 around it\n"},
        {"a chapter easier than the one before", 12, 5,
         "11 its chapter's mean 4.5 is below the one before's 5.2\n"},
        {"the tenth room as hard as its neighbours", 10, 6.5,
         "10 a fifth room: 6.5, not under 80% of the 6.8 around it\n"},
        {"a chapter as hard as the one before", 12, 6.4, ""},
        {"a room without a way counts for nothing", 10, 0, ""},
    };
    for (const Case& c : cases) {
        std::vector<LevelScore> levels = Breathing();
        levels[static_cast<size_t>(c.level - 1)].score = c.score;
        if (c.score == 0) levels[static_cast<size_t>(c.level - 1)].solved = false;
        EXPECT_EQ(Broken(levels), c.says) << c.name;
    }
}

// The ending as a chapter of its one room: calm after its narration is all it can be asked,
// for it cannot be under 80% of the rooms before it and above their chapter's mean at once.
TEST(CurveShapeTest, AChapterOfOneRoomOnlyBreathes) {
    const int chapters[] = {1, 6, 12};
    struct Case {
        double last;
        std::string says;
    };
    const Case cases[] = {
        {4.0, ""},  // below the 5.7 of the chapter before, and calm after 7, 7, 4 and 8
        {5.5, "12 after a narration: 5.5, not under 80% of the 6.5 around it\n"},
    };
    for (const Case& c : cases) {
        std::vector<LevelScore> levels = Breathing();
        levels[10].score = 8;
        levels[11].score = c.last;
        std::string out;
        for (const CurveBreak& b : CurveBreaks(levels, chapters))
            out += std::to_string(b.level) + " " + b.rule + "\n";
        EXPECT_EQ(out, c.says) << c.last;
    }
}

// Two rooms are a chapter still: its mean counts both, and it must rise.
TEST(CurveShapeTest, AChapterOfTwoRoomsIsHeldToTheRise) {
    const int chapters[] = {1, 6, 8};
    std::vector<LevelScore> levels = Breathing();
    levels[6].score = 1;
    std::string out;
    for (const CurveBreak& b : CurveBreaks(levels, chapters))
        out += std::to_string(b.level) + " " + b.rule + "\n";
    EXPECT_NE(out.find("6 its chapter's mean 1.5 is below the one before's 2.8\n"),
              std::string::npos)
        << out;
}

TEST(CurveShapeTest, TheKeptScoresReadBackAndOtherLinesAreRefused) {
    std::vector<LevelScore> levels = Breathing();
    levels[3].solved = false;
    std::vector<LevelScore> back;
    ASSERT_TRUE(glimmer::report::ParseScores(glimmer::report::ScoresText(levels), back));
    ASSERT_EQ(back.size(), levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(back[i].level, levels[i].level);
        EXPECT_EQ(back[i].solved, levels[i].solved);
        EXPECT_DOUBLE_EQ(back[i].score, levels[i].solved ? levels[i].score : 0);
    }
    for (const char* line : {"12 4.5\n", "\t4.5\n", "12x\t4.5\n", "12\t4.5x\n", "12\t\n"}) {
        EXPECT_FALSE(glimmer::report::ParseScores(line, back)) << line;
    }
}

// The game's own curve, as the report last measured it (docs/levels/scores.tsv).
TEST(CurveShapeTest, TheGamesCurveRisesAndBreathes) {
    std::vector<LevelScore> levels;
    ASSERT_TRUE(glimmer::report::ParseScores(
        testing_support::ReadText(std::filesystem::path(GLIMMER_SOURCE_DIR) /
                                  "docs/levels/scores.tsv"),
        levels));
    ASSERT_FALSE(levels.empty());
    std::vector<int> chapterStarts;
    for (size_t i = 0; i + 1 < glimmer::kNarrationLevels.size(); ++i)
        chapterStarts.push_back(glimmer::kNarrationLevels[i] + 1);
    std::string broken;
    for (const CurveBreak& b : CurveBreaks(levels, chapterStarts))
        broken += std::to_string(b.level) + ": " + b.rule + "\n";
    EXPECT_EQ(broken, "");
}

}  // namespace
