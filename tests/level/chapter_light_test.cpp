// The room's night by chapter: the chapters follow the narration levels, and every loaded
// level takes its chapter's ambient on the level root.
#include "level/chapter_light.h"

#include <gtest/gtest.h>

#include <array>

#include "app/scene/data/view.h"
#include "core/game_config.h"
#include "core/save_data.h"
#include "level/story.h"
#include "support/game_scene_fixture.h"

namespace {

using glimmer::Chapter;
using glimmer::ChapterOf;
using glimmer::scene_data::kChapters;

TEST(ChapterOf, ALevelBelongsToTheLastChapterStartingAtOrBeforeIt) {
    const Chapter chapters[] = {{1, {1, 0, 0, 1}}, {5, {0, 1, 0, 1}}, {9, {0, 0, 1, 1}}};
    struct Case {
        int level, chapter;
    };
    const Case cases[] = {{1, 0}, {4, 0}, {5, 1}, {8, 1}, {9, 2}, {500, 2}, {0, 0}, {-3, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ChapterOf(chapters, c.level), &chapters[c.chapter]) << "level " << c.level;
    }
    EXPECT_EQ(ChapterOf({}, 3), nullptr);
}

TEST(ChaptersBetween, EachChapterStartsAfterABeatInItsOwnNight) {
    const std::array<int, 4> beats{0, 3, 9, 20};
    const std::array<engine::Color, 3> nights{
        {{0.1f, 0.2f, 0.3f, 1}, {0.4f, 0.5f, 0.6f, 1}, {0.7f, 0.8f, 0.9f, 1}}};
    const auto chapters = glimmer::ChaptersBetween(beats, nights);
    const int firsts[] = {1, 4, 10};
    for (size_t i = 0; i < chapters.size(); ++i) {
        EXPECT_EQ(chapters[i].firstLevel, firsts[i]) << i;
        EXPECT_EQ(chapters[i].ambient, nights[i]) << i;
    }
    // The game's first chapter is lit by the room's own night.
    EXPECT_EQ(kChapters.front().ambient, glimmer::scene_data::kAmbientLight);
}

TEST(ChapterOf, TheGamesChaptersEndAtItsNarrationLevels) {
    // Every chapter closes with a story beat: its last level has a narration after it.
    const auto& narrated = glimmer::kNarrationLevels;
    auto hasNarration = [&](int level) {
        return std::find(narrated.begin(), narrated.end(), level) != narrated.end();
    };
    ASSERT_EQ(kChapters.front().firstLevel, 1);
    for (size_t i = 0; i < kChapters.size(); ++i) {
        int last = i + 1 < kChapters.size() ? kChapters[i + 1].firstLevel - 1
                                            : glimmer::GameConfig::maxLevelIndex;
        EXPECT_GE(last, kChapters[i].firstLevel) << "chapter " << i << " is empty";
        EXPECT_TRUE(hasNarration(last)) << "chapter " << i << " ends at level " << last;
    }
    // And no narration level lies inside a chapter but its last.
    for (int level : narrated) {
        if (level == 0) continue;
        const Chapter* chapter = ChapterOf(kChapters, level);
        const Chapter* next = ChapterOf(kChapters, level + 1);
        EXPECT_TRUE(next != chapter || level == glimmer::GameConfig::maxLevelIndex)
            << "narration after level " << level << " falls inside a chapter";
    }
    // Rooms of neighbouring chapters look different.
    for (size_t i = 1; i < kChapters.size(); ++i) {
        const engine::Color a = kChapters[i - 1].ambient, b = kChapters[i].ambient;
        EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.05f)
            << "chapters " << i - 1 << " and " << i;
    }
}

class ChapterLightTest : public testing_support::GameSceneTest {
  protected:
    engine::Color RoomNight() {
        auto* night = FindEvenInactive("Level")->GetComponent<engine::AmbientLight>();
        EXPECT_NE(night, nullptr);
        return night ? night->color : engine::Color{};
    }
};

TEST_F(ChapterLightTest, EachLoadedLevelTakesItsChaptersNight) {
    for (int level : {11, 12, 22, 23, 122}) WriteLevel(level, testing_support::FlatLevel());
    struct Case {
        int level;
        size_t chapter;
    };
    const Case cases[] = {{11, 0}, {12, 1}, {22, 1}, {23, 2}, {122, 9}};
    Launch(cases[0].level);
    for (const Case& c : cases) {
        glimmer::SaveData::Data().levelIndex = c.level;
        PassInterlude();
        const engine::Color want = kChapters[c.chapter].ambient;
        const engine::Color got = RoomNight();
        EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b)
            << "level " << c.level << " is not in chapter " << c.chapter;
    }
    // With no chapters given, a load leaves the night as it was.
    FindEvenInactive("Level")->GetComponent<glimmer::ChapterLight>()->chapters.clear();
    glimmer::SaveData::Data().levelIndex = 12;
    PassInterlude();
    EXPECT_EQ(RoomNight(), kChapters[9].ambient);
}

}  // namespace
