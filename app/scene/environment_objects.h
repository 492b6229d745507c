// The environment: the water manager with its body, waterfall and splash templates, and the
// rain, both under the level root so that they hide with it between levels.
#pragma once

#include <functional>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace glimmer {

class Rain;
class WaterMgr;
struct SceneArt;

struct EnvironmentObjects {
    WaterMgr& water;
    Rain& rain;
    // Water shines of itself, but not in a dark room: there only a light shows it. Takes the
    // water made from then on.
    std::function<void(bool dark)> followRoomLight;
};

EnvironmentObjects BuildEnvironmentObjects(engine::Scene& scene, const SceneArt& art,
                                           engine::GameObject& levelRoot);

}  // namespace glimmer
