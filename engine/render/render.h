// The renderer as the game sees it: camera, sprites, tile grids, meshes and materials,
// particles, the sprite animator, point and ambient lights, the frame renderer and the backend
// seam.
#pragma once

#include "engine/render/ambient_light.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/point_light.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_animator.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tilemap.h"
#include "engine/render/world_renderer.h"
