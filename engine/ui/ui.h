// The UI as the game sees it: canvases, rect layout, texts, images, fade groups, mesh
// modifiers, the font choice and the renderer the world renderer calls on top of the world.
#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mesh_builder.h"
#include "engine/ui/mesh_modifier.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_vertex.h"
