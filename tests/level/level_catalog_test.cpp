#include "level/level_catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LevelCatalog, DescribesTheLevelsMadeAsRuns) {
    struct Case {
        std::vector<int> levels;
        std::string text;
    };
    const Case cases[] = {
        {{}, "none"},
        {{4}, "4"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "1 to 10"},
        {{1, 2, 3, 5}, "1 to 3 and 5"},
        {{1, 3, 4, 7, 9, 10, 11}, "1, 3 to 4, 7 and 9 to 11"},
    };
    for (const Case& c : cases) EXPECT_EQ(glimmer::DescribeLevels(c.levels), c.text) << c.text;
}

TEST(LevelCatalog, ALevelIsAFileUnderLevels) {
    EXPECT_EQ(glimmer::LevelResourcePath(7), "Levels/7");
}

}  // namespace
