// The room's constants, shared by everything that walks a level.
#pragma once

namespace glimmer {

struct IntBox {
    int x, y, z;
    int sizeX, sizeY, sizeZ;
};

struct GameConfig {
    static constexpr int mapWidth = 32;
    static constexpr int mapHeight = 18;
    static constexpr int maxLevelIndex = 122;
    // The room's cells: x from -16 to 15, y from -9 to 8, one layer.
    static constexpr IntBox allTilesBound{-16, -9, 0, 32, 18, 1};
};

}  // namespace glimmer
