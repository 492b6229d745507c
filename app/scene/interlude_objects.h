// The pledge interlude: the driver with the pledge (bar, mask, glow) and the emotion template.
#pragma once

namespace engine {
class Scene;
}

namespace glimmer {

class Level_Swear;
class Level_Swear_Pledge;
struct SceneArt;

struct InterludeObjects {
    Level_Swear& driver;
    Level_Swear_Pledge& pledge;
};

InterludeObjects BuildInterludeObjects(engine::Scene& scene, const SceneArt& art);

}  // namespace glimmer
