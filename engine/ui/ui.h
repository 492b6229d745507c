// The UI as the game sees it: canvases, rect layout, texts, images, fade groups, mesh
// modifiers (the shadow among them), controls (buttons, sliders, toggles), the input
// dispatcher, the font choice and the renderer the world renderer calls on top of the world.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mesh_builder.h"
#include "engine/ui/mesh_modifier.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/shadow.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_settings.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_vertex.h"
