// The development keys, placed only when the program is asked for them (--dev): C draws the
// box casts, R reloads the scene.
#pragma once

namespace engine {
class Scene;
}

namespace glimmer {

class CastView;
class SceneReload;

struct DevObjects {
    CastView& casts;
    SceneReload& reload;
};

DevObjects BuildDevObjects(engine::Scene& scene);

}  // namespace glimmer
