// The room's constants, shared by everything that walks a level.
#pragma once

namespace glimmer {

struct IntBox {
    int x, y, z;
    int sizeX, sizeY, sizeZ;
};

struct GameConfig {
    // The room in cells of one world unit: every level fills it and the camera frames it whole.
    static constexpr int mapWidth = 32;
    static constexpr int mapHeight = 18;
    static constexpr int maxLevelIndex = 122;
    // The room's cells, centred on the world origin, one layer.
    static constexpr IntBox allTilesBound{-mapWidth / 2, -mapHeight / 2, 0, mapWidth, mapHeight, 1};
};

}  // namespace glimmer
