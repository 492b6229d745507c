/*
 * Works out an element's opacity by multiplying the group alphas from its object up to the root:
 * nested groups of 0.5 and 0.5 give 0.25.
 */
#include "engine/ui/fade_group.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace engine::ui {

void FadeGroup::set_alpha(float alpha) {
    // NaN is handled apart because std::clamp would pass it through.
    alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

float FadeGroup::OwnAlpha(const GameObject& object) {
    float alpha = 1;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        auto* group = dynamic_cast<FadeGroup*>(&object.GetComponentAt(i));
        if (group && group->enabled() && !group->destroyRequested()) alpha *= group->alpha();
    }
    return alpha;
}

float FadeGroup::AlphaAt(const GameObject& object) {
    float alpha = 1;
    for (const GameObject* o = &object; o; o = o->parent()) alpha *= OwnAlpha(*o);
    return alpha;
}

}  // namespace engine::ui
