/*
 * Builds a level's template: a root with child grids that hold the tiles and, for ground and
 * traps, the collision cells. One pass over the file's cells fills them, each kind of cell writing
 * to its own grid. A ground cell's tile follows from its four neighbours through GroundMask and
 * from CellHash, with no random source, so the same file, tiles and index give the same room.
 * LevelMap looks up "level", "flower" and "trip" by these names in each copy, so the names must
 * agree in both places.
 */
#include "level/level_template.h"

#include <memory>
#include <string>

#include "core/game_config.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"

namespace glimmer {
namespace {

using Cell = LevelFile::Cell;

engine::GameObject& Grid(engine::Scene& scene, engine::GameObject& root, const char* name) {
    engine::GameObject& grid = scene.CreateObject(name, &root);
    // Cell (0, 0) of every grid is the room's bottom-left corner.
    grid.transform().set_localPosition({static_cast<float>(GameConfig::allTilesBound.x),
                                        static_cast<float>(GameConfig::allTilesBound.y), 0});
    return grid;
}

// Sums the bits of the four neighbours into 0 to 15, an index into the sixteen ground tiles. For
// cell (0, 0) with ground to its right and none above, the left and lower neighbours lie outside
// and count too: 2 + 4 + 8 = 14.
int GroundMask(const LevelFile& level, int c, int r) {
    auto ground = [&](int x, int y) {
        // Beyond the room counts as ground, so the room's rim shows no edges.
        if (x < 0 || y < 0 || x >= LevelFile::kWidth || y >= LevelFile::kHeight) return true;
        // Reached only with both coordinates inside the room, so At is not asked for column -1 or
        // a row past the top.
        return level.At(x, y) == Cell::Ground;
    };
    return (ground(c, r + 1) ? 1 : 0) | (ground(c + 1, r) ? 2 : 0) | (ground(c, r - 1) ? 4 : 0) |
           (ground(c - 1, r) ? 8 : 0);
}

// Drawn once into the template, so every load of the level shows the same wall.
void AddFarWall(engine::Scene& scene, engine::GameObject& root, const LevelTiles& tiles,
                int index) {
    // Also keeps the modulo below from dividing by zero.
    if (tiles.farWalls.empty()) return;
    // No room cell is (-1, -1), so the wall has a hash input of its own. The whole number picks
    // the picture and bit 16 the mirroring: with three pictures, 65540 leaves remainder 2, the
    // third picture, and its bit 16 is set, so it is flipped.
    uint32_t pick = CellHash(index, -1, -1);
    auto& far = scene.CreateObject("far", &root).AddComponent<engine::SpriteRenderer>();
    far.sprite = tiles.farWalls[pick % tiles.farWalls.size()];
    far.flipX = (pick >> 16) & 1;
    far.sortingOrder = tiles.farWallOrder;
}

// Its own grid, as the glint is drawn after the light map and the spikes under it.
engine::Tilemap* AddTrapGlint(engine::Scene& scene, engine::GameObject& root,
                              const LevelTiles& tiles) {
    if (!tiles.trapGlint) return nullptr;
    auto& glint = Grid(scene, root, "trip glint").AddComponent<engine::Tilemap>();
    // A material made for this grid alone, so that unlit does not spread to the spikes or the
    // ground.
    auto material = std::make_shared<engine::Material>("trap glint");
    material->unlit = true;
    glint.set_sharedMaterial(std::move(material));
    glint.sortingOrder = tiles.trapGlintOrder;
    return &glint;
}

}  // namespace

engine::GameObject& BuildLevelTemplate(engine::Scene& scene, const LevelFile& level,
                                       const LevelTiles& tiles, const LevelLayers& layers,
                                       int index) {
    engine::GameObject& root = scene.CreateTemplate("Level " + std::to_string(index));
    // Its own night goes with the copy, after the chapter's in scene order, so it counts.
    if (level.Dark()) root.AddComponent<engine::AmbientLight>().color = tiles.darkNight;
    AddFarWall(scene, root, tiles, index);

    engine::GameObject& ground = Grid(scene, root, "level");
    ground.set_layer(layers.ground);
    auto& groundMap = ground.AddComponent<engine::Tilemap>();
    auto& groundCells = ground.AddComponent<engine::TileGridCollider>();
    // The same width and height as the loop below, so each SetSolid there falls inside the
    // collider.
    groundCells.Resize(LevelFile::kWidth, LevelFile::kHeight);

    engine::GameObject& flower = Grid(scene, root, "flower");
    auto& flowerMap = flower.AddComponent<engine::Tilemap>();
    flowerMap.set_enabled(false);  // markers are data, not pictures

    engine::GameObject& trip = Grid(scene, root, "trip");
    trip.set_tag("Trap");
    trip.set_layer(layers.trap);
    auto& tripMap = trip.AddComponent<engine::Tilemap>();
    auto& tripCells = trip.AddComponent<engine::TileGridCollider>();
    tripCells.Resize(LevelFile::kWidth, LevelFile::kHeight);
    tripCells.isTrigger = true;
    // A dark room's spikes give back nothing: they show only where a light falls on them.
    engine::Tilemap* glintMap = level.Dark() ? nullptr : AddTrapGlint(scene, root, tiles);

    for (int r = 0; r < LevelFile::kHeight; ++r) {
        for (int c = 0; c < LevelFile::kWidth; ++c) {
            switch (level.At(c, r)) {
                case Cell::Ground:
                    groundMap.SetTile(
                        c, r, tiles.GroundFor(GroundMask(level, c, r), CellHash(index, c, r)));
                    groundCells.SetSolid(c, r, true);
                    break;
                case Cell::Trap:
                    tripMap.SetTile(c, r, tiles.trap);
                    tripCells.SetSolid(c, r, true);
                    // Null in a dark room, and also when the tile set has no glint.
                    if (glintMap) glintMap->SetTile(c, r, tiles.trapGlint);
                    break;
                // Markers get a tile but no solid or trigger cell, so they take no part in
                // collisions.
                case Cell::Spawn:
                    flowerMap.SetTile(c, r, tiles.spawnMarker);
                    break;
                case Cell::Beloved:
                    flowerMap.SetTile(c, r, tiles.belovedMarker);
                    break;
                case Cell::Empty:
                    break;
            }
        }
    }
    return root;
}

// The level takes the upper 32 bits, the column bits 16 to 31 and the row bits 0 to 15: level 2,
// column 3, row 4 packs to 0x0000000200030004. The unsigned 16-bit casts turn -1 into 0xffff;
// without them its sign bits would spread over the level.
uint32_t CellHash(int level, int c, int r) {
    // splitmix-style finaliser over the three numbers packed into one word.
    uint64_t x = (static_cast<uint64_t>(static_cast<uint32_t>(level)) << 32) ^
                 (static_cast<uint64_t>(static_cast<uint16_t>(c)) << 16) ^ static_cast<uint16_t>(r);
    // Level 0, cell (0, 0) packs to zero, which the shifts and multiplications below would leave
    // at zero.
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    // Folds high bits into the low half, the only half that is returned.
    x ^= x >> 31;
    return static_cast<uint32_t>(x);
}

// Slots 0 and 1 both mean the plain tile, and each variant has one slot after them. With three
// variants there are five slots: hash 11 gives slot 1, the plain tile, and hash 12 gives slot 2,
// the first variant. Without variants the modulus is 2, so the plain tile comes out. The mask must
// be 0 to 15, and the returned reference points into this tile set.
const std::shared_ptr<const engine::Tile>& LevelTiles::GroundFor(int mask,
                                                                 uint32_t cellHash) const {
    const auto& variants = groundVariants[static_cast<size_t>(mask)];
    uint32_t slot = cellHash % static_cast<uint32_t>(variants.size() + 2);
    return slot < 2 ? ground[static_cast<size_t>(mask)] : variants[slot - 2];
}

// Variants, glint and far walls stay empty, so a level built from these tiles has plain ground, no
// glint and no far wall.
LevelTiles LevelTiles::Plain() {
    LevelTiles tiles;
    for (size_t mask = 0; mask < tiles.ground.size(); ++mask) {
        tiles.ground[mask] = std::make_shared<engine::Tile>(
            engine::Tile{"ground." + std::to_string(mask), {}, engine::Color::White()});
    }
    tiles.trap = std::make_shared<engine::Tile>(engine::Tile{"trap", {}, engine::Color::White()});
    tiles.spawnMarker =
        std::make_shared<engine::Tile>(engine::Tile{"spawn", {}, engine::Color::White()});
    tiles.belovedMarker =
        std::make_shared<engine::Tile>(engine::Tile{"beloved", {}, engine::Color::White()});
    return tiles;
}

}  // namespace glimmer
