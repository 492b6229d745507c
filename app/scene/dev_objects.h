// The development keys and demos, placed only when the program is asked for them (--dev): C
// draws the box casts, F5 reloads the scene, a click or touch on a sprite shatters it.
#pragma once

namespace engine {
class Scene;
}

namespace glimmer {

class CastView;
class ClickShatter;
class SceneReload;

struct DevObjects {
    CastView& casts;
    SceneReload& reload;
    ClickShatter& shatter;
};

DevObjects BuildDevObjects(engine::Scene& scene);

}  // namespace glimmer
