#include "app/scene/collision_layers.h"

#include <algorithm>

#include "app/scene/data/layers.h"

namespace glimmer {
namespace {

const scene_data::LayerRow* RowOf(int layer) {
    for (const auto& row : scene_data::kLayerRows) {
        if (row.layer == layer) return &row;
    }
    return nullptr;
}

bool Names(const scene_data::LayerRow& row, int layer) {
    return std::find(row.meets.begin(), row.meets.end(), layer) != row.meets.end();
}

}  // namespace

// A pair meets when either side's row names the other; a row is the whole truth of its layer,
// so it is set against every layer, not only those it names.
void SetCollisionLayers(engine::PhysicsWorld& physics) {
    for (const auto& row : scene_data::kLayerRows) {
        for (int layer = 0; layer < engine::PhysicsWorld::kLayerCount; ++layer) {
            const scene_data::LayerRow* other = RowOf(layer);
            const bool meets = Names(row, layer) || (other && Names(*other, row.layer));
            physics.SetLayerCollision(row.layer, layer, meets);
        }
    }
}

}  // namespace glimmer
