// The splash particle systems every water body plays from: scene objects under the water
// manager, pooled so that ripples under the rain make no new objects once the pool has grown
// to the rain's peak.
#pragma once

#include "core/generic_pool.h"
#include "engine/render/render.h"

namespace glimmer {

using SplashPool = GenericPool<engine::ParticleSystem*>;

}  // namespace glimmer
