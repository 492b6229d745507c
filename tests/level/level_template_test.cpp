// The looks a level template gives its room: ground variants mixed in per cell the same way on
// every build, the neighbour mask kept whatever the variant, and one far wall per level.
#include "level/level_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/render/render.h"
#include "support/engine_fixture.h"

namespace {

using glimmer::LevelFile;
using glimmer::LevelTiles;

std::shared_ptr<const engine::Tile> Named(const std::string& name) {
    return std::make_shared<engine::Tile>(engine::Tile{name, {}, engine::Color::White()});
}

// Plain tiles named ground.M, two variants each named ground.M.1 and ground.M.2, and three
// far walls told apart by their pixels per unit.
LevelTiles TilesWithLooks() {
    LevelTiles tiles = LevelTiles::Plain();
    for (int mask = 0; mask < 16; ++mask) {
        for (int v = 1; v <= 2; ++v) {
            tiles.groundVariants[mask].push_back(
                Named("ground." + std::to_string(mask) + "." + std::to_string(v)));
        }
    }
    for (int i = 0; i < 3; ++i) {
        engine::Sprite wall = engine::Sprite::Create(std::make_shared<engine::Image>(4, 4));
        wall.pixelsPerUnit = static_cast<float>(10 + i);
        tiles.farWalls.push_back(wall);
    }
    tiles.farWallOrder = -42;
    return tiles;
}

// The bottom half of the room solid but for a hole in the floor, a ledge above: the masks of
// a solid mass and its edges; spikes on the floor and on the ledge.
LevelFile HalfSolidRoom() {
    std::string text = "title: t\n\n";
    for (int r = 17; r >= 0; --r) {
        std::string row(32, '.');
        if (r < 9) row.assign(32, '#');
        if (r == 0) row[20] = '.';  // a hole in the floor: the cell above it has no ground below
        if (r == 12) row.replace(4, 10, std::string(10, '#'));
        if (r == 9) row[1] = 'S', row[30] = 'Y', row[7] = '^', row[8] = '^';
        if (r == 13) row[12] = '^';
        text += row + "\n";
    }
    std::string error;
    auto level = LevelFile::Parse(text, "half.txt", error);
    EXPECT_TRUE(level) << error;
    return level ? *level : LevelFile{};
}

class LevelTemplateTest : public testing_support::EngineTest {
  protected:
    // The names of the ground tiles of a built level, by cell.
    std::map<std::pair<int, int>, std::string> GroundNames(int index) {
        engine::GameObject& root = glimmer::BuildLevelTemplate(scene(), room, tiles, {}, index);
        auto* grid = root.FindChild("level")->GetComponent<engine::Tilemap>();
        std::map<std::pair<int, int>, std::string> names;
        for (int r = 0; r < 18; ++r) {
            for (int c = 0; c < 32; ++c) {
                if (const engine::Tile* t = grid->GetTile(c, r)) names[{c, r}] = t->name;
            }
        }
        return names;
    }

    LevelTiles tiles = TilesWithLooks();
    LevelFile room = HalfSolidRoom();
};

TEST_F(LevelTemplateTest, GroundVariantsKeepTheMaskAndRepeatForTheSameLevel) {
    auto first = GroundNames(7);
    ASSERT_EQ(first.size(), 32u * 9 + 10 - 1);
    EXPECT_EQ(GroundNames(7), first) << "the same level looks the same every time";
    EXPECT_NE(GroundNames(8), first) << "another level mixes its variants otherwise";

    std::map<std::string, int> uses;
    for (const auto& [cell, name] : first) {
        auto [c, r] = cell;
        auto solid = [&](int x, int y) {
            if (x < 0 || y < 0 || x > 31 || y > 17) return true;
            return room.At(x, y) == LevelFile::Cell::Ground;
        };
        int mask = (solid(c, r + 1) ? 1 : 0) | (solid(c + 1, r) ? 2 : 0) |
                   (solid(c, r - 1) ? 4 : 0) | (solid(c - 1, r) ? 8 : 0);
        std::string plain = "ground." + std::to_string(mask);
        EXPECT_TRUE(name == plain || name == plain + ".1" || name == plain + ".2")
            << "cell " << c << "," << r << " has " << name << ", its mask is " << mask;
        bool variant = std::count(name.begin(), name.end(), '.') == 2;
        ++uses[variant ? name.substr(name.rfind('.')) : ""];
    }
    // Over the 297 cells the plain look is the commonest, each variant an accent.
    const int plain = uses[""], cracked = uses[".1"], mossy = uses[".2"];
    EXPECT_EQ(plain + cracked + mossy, 297);
    EXPECT_GT(plain, 297 * 35 / 100);
    EXPECT_LT(plain, 297 * 65 / 100);
    EXPECT_GT(cracked, 297 / 8);
    EXPECT_GT(mossy, 297 / 8);
}

TEST_F(LevelTemplateTest, WithoutVariantsEveryCellIsThePlainTile) {
    tiles.groundVariants = {};
    for (const auto& [cell, name] : GroundNames(3)) {
        EXPECT_EQ(std::count(name.begin(), name.end(), '.'), 1) << name;
    }
}

TEST_F(LevelTemplateTest, OneFarWallPerLevelBehindTheRoom) {
    std::set<float> picked;
    std::set<bool> mirrored;
    for (int index = 1; index <= 40; ++index) {
        engine::GameObject& root = glimmer::BuildLevelTemplate(scene(), room, tiles, {}, index);
        engine::GameObject* far = root.FindChild("far");
        ASSERT_NE(far, nullptr);
        auto* sprite = far->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->sortingOrder, -42);
        picked.insert(sprite->sprite.pixelsPerUnit);
        mirrored.insert(sprite->flipX);
        // The same index picks the same wall again.
        engine::GameObject& again = glimmer::BuildLevelTemplate(scene(), room, tiles, {}, index);
        auto* same = again.FindChild("far")->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(same->sprite.pixelsPerUnit, sprite->sprite.pixelsPerUnit);
        EXPECT_EQ(same->flipX, sprite->flipX);
    }
    EXPECT_EQ(picked.size(), 3u) << "every wall is used";
    EXPECT_EQ(mirrored.size(), 2u) << "walls are seen both ways round";

    tiles.farWalls.clear();
    engine::GameObject& bare = glimmer::BuildLevelTemplate(scene(), room, tiles, {}, 1);
    EXPECT_EQ(bare.FindChild("far"), nullptr);
}

TEST_F(LevelTemplateTest, EveryTrapCellAndNoOtherGetsTheGlintDrawnUnlitAtItsOrder) {
    tiles.trapGlint = Named("glint");
    tiles.trapGlintOrder = 7;
    engine::GameObject& root = glimmer::BuildLevelTemplate(scene(), room, tiles, {}, 1);
    engine::GameObject* child = root.FindChild("trip glint");
    ASSERT_NE(child, nullptr);
    auto* glint = child->GetComponent<engine::Tilemap>();
    auto* traps = root.FindChild("trip")->GetComponent<engine::Tilemap>();
    ASSERT_NE(glint, nullptr);
    EXPECT_EQ(glint->sortingOrder, 7);
    ASSERT_NE(glint->sharedMaterial(), nullptr);
    EXPECT_TRUE(glint->sharedMaterial()->unlit);
    EXPECT_EQ(glint->transform().position(), traps->transform().position());
    std::set<std::pair<int, int>> glinting, trapped;
    for (int r = 0; r < 18; ++r) {
        for (int c = 0; c < 32; ++c) {
            if (const engine::Tile* t = glint->GetTile(c, r)) {
                EXPECT_EQ(t->name, "glint");
                glinting.insert({c, r});
            }
            if (traps->HasTile(c, r)) trapped.insert({c, r});
        }
    }
    EXPECT_EQ(glinting, (std::set<std::pair<int, int>>{{7, 9}, {8, 9}, {12, 13}}));
    EXPECT_EQ(glinting, trapped);

    tiles.trapGlint = nullptr;
    engine::GameObject& bare = glimmer::BuildLevelTemplate(scene(), room, tiles, {}, 1);
    EXPECT_EQ(bare.FindChild("trip glint"), nullptr);
}

// A dark room keeps its spikes but gives them no glint, and brings its own night; a lit room
// leaves the night to its chapter.
TEST_F(LevelTemplateTest, ADarkRoomHasItsOwnNightAndNoGlint) {
    tiles.trapGlint = Named("glint");
    tiles.darkNight = {0.01f, 0.02f, 0.03f, 1};
    struct Case {
        const char* dark;
        bool glint;
        bool ownNight;
    };
    const Case cases[] = {{"1", false, true}, {"0", true, false}, {nullptr, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dark ? c.dark : "no key");
        LevelFile level = room;
        if (c.dark) level.header["dark"] = c.dark;
        engine::GameObject& root = glimmer::BuildLevelTemplate(scene(), level, tiles, {}, 1);
        EXPECT_EQ(root.FindChild("trip glint") != nullptr, c.glint);
        auto* traps = root.FindChild("trip")->GetComponent<engine::Tilemap>();
        EXPECT_TRUE(traps->HasTile(7, 9)) << "the spikes are there, dark or not";
        auto* night = root.GetComponent<engine::AmbientLight>();
        ASSERT_EQ(night != nullptr, c.ownNight);
        if (night) {
            EXPECT_EQ(night->color, tiles.darkNight);
        }
    }
}

TEST(CellHash, DiffersBetweenNeighboursAndLevels) {
    std::set<uint32_t> seen;
    for (int level : {1, 2, 122}) {
        for (int r = 0; r < 18; ++r) {
            for (int c = 0; c < 32; ++c) seen.insert(glimmer::CellHash(level, c, r));
        }
    }
    EXPECT_EQ(seen.size(), 3u * 576);
    EXPECT_EQ(glimmer::CellHash(5, 3, 4), glimmer::CellHash(5, 3, 4));
    EXPECT_NE(glimmer::CellHash(5, 3, 4), glimmer::CellHash(5, 4, 3));
}

}  // namespace
