// How a waterfall looks: a thin strip, one unit tall about its origin and scaled to the fall's
// height, whose colours a vertex program animates each frame. Whole where it leaves the ledge,
// it breaks into streaks with gaps that slide down at the fall's speed and fades towards its
// foot, so that it reads as falling water and not as a wall.
#pragma once

#include <memory>
#include <span>

#include "engine/base/base.h"
#include "engine/render/render.h"

namespace glimmer {

// The scene's values fill it in (app/scene/data/environment.h).
struct FallLook {
    float width = 0;
    int rows = 1;  // along the strip: enough for several to each streak and gap
    engine::Color color{1, 1, 1, 1};
    float bandSpeed = 0;     // world units per second
    float bandsPerUnit = 1;  // streak-and-gap pairs along one unit of the fall
    float gap = 0;           // how much of each pair is gap, 0 (none) towards 1
    float lipLength = 0;     // whole, without gaps, this far below the lip
    float fadeLength = 1;    // below the lip it fades over this many units...
    float footAlpha = 1;     // ...to this much of its colour
    float swayAmplitude = 0;
};

// Brightest along its middle, clear at both sides; uv.x runs 0 to 1 across, uv.y 0 at the
// foot to 1 at the lip.
std::shared_ptr<engine::Mesh> FallMesh(const FallLook& look);

// Animates one fall's vertices (world positions, colours as the mesh gives them) at a time in
// seconds; the seed shifts its streaks, so that falls side by side are never in step.
void AnimateFall(const FallLook& look, float seed, float time, std::span<engine::Vertex> vertices);

}  // namespace glimmer
