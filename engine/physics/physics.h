// Physics as the game sees it: box and tile-grid colliders, box casts and trigger contacts.
#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
