// GenericTools' helpers for facing left or right by the sign of the local x scale.
#include "core/generic_tools.h"
#include "engine/scene/scene.h"

namespace glimmer {

void GenericTools::TurnBack(engine::Transform& trs) {
    engine::Vector3 scale = trs.localScale();
    scale.x = -scale.x;
    trs.set_localScale(scale);
}

int GenericTools::ScaleToLRDir(const engine::Transform& trs) {
    return trs.localScale().x > 0 ? 1 : -1;
}

}  // namespace glimmer
