// The pledge interlude: the driver with the pledge (bar, mask, glow) and the emotion template,
// and, when asked for, the hurt marks with their template.
#pragma once

namespace engine {
class Scene;
}

namespace glimmer {

class Level_Swear;
class Level_Swear_Pledge;
class HurtMarks;
struct SceneArt;

struct InterludeObjects {
    Level_Swear& driver;
    Level_Swear_Pledge& pledge;
    // Null unless the hurt marks were asked for.
    HurtMarks* hurtMarks = nullptr;
};

InterludeObjects BuildInterludeObjects(engine::Scene& scene, const SceneArt& art,
                                       bool hurtMarks = false);

}  // namespace glimmer
