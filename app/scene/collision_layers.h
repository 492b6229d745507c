// Sets the physics world's layer matrix from the game's one table of layers.
#pragma once

#include "engine/physics/physics.h"

namespace glimmer {

void SetCollisionLayers(engine::PhysicsWorld& physics);

}  // namespace glimmer
